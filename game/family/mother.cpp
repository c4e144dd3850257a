/*
 * Runs the mother's day as a loop of draw, walk, arrive and act. RandomAction picks a weighted
 * activity, DoAction walks her to its anchor, OnReachTarget starts the matching routine, and each
 * everyday routine ends by drawing again. currentActivity ties the steps together: arrival, path
 * failure and clean-up all decide by it, so it has to be set before she starts to walk. Pranks
 * enter through EnterPrank, reuse the same arrival switch and report their end with
 * InvokePrankDone. A routine that is stopped early never reaches its closing lines, so ResetAction
 * undoes what it left behind.
 */
#include "game/family/mother.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animals/parrot.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/string_const.hpp"
#include "game/family/father.hpp"
#include "game/family/prank_effects.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/bathroom/toilet.hpp"
#include "game/props/house/swing_chair.hpp"
#include "game/props/house/television.hpp"
#include "game/props/pranks/cage.hpp"
#include "game/props/pranks/microwave_oven.hpp"
#include "game/props/seats/sit_pos.hpp"
#include "game/props/toys/basketball.hpp"

namespace game {

LW_REGISTER_COMPONENT(Mother);

// The values are matched to FamilyVoices by position, so their order matters; the scream fills two
// of the slots.
const FamilyVoices Mother::kVoices = {
    StringConst::SOUND_WOMAN_HIT,  StringConst::SOUND_ANGRY_FEMALE, StringConst::SOUND_GRANNY_ANGRY,
    StringConst::SOUND_WIFE_SCREAM, StringConst::SOUND_WOMAN_STAND,  StringConst::SOUND_WIFE_SCREAM,
    true,                           "mother_rage"};

namespace {
// Upper limit of her wait for a ball in use; after it she draws another activity.
constexpr double kBallWaitSeconds = 5.0;
constexpr double kTalkSeconds = 20.0;
constexpr size_t kTalksLeftOut = 2;  // the reduced table ends before Talking1 and Talking2
// Half of her angry routine. The rake, cassette and microwave pranks wait the same time, so they
// report their end just as the angry sound plays.
constexpr double kAngryHalfSeconds = 0.8;
constexpr float kRakeFlipSeconds = 0.2f;
constexpr float kRakeBackSeconds = 0.5f;
constexpr float kStarsInFront = 0.2f;  // m before her hips

// The two talk activities differ only in the pair of spots used, so clean-up and waiting treat
// them as one.
bool IsTalk(NPCActivity a) { return a == NPCActivity::Talking1 || a == NPCActivity::Talking2; }
}  // namespace

void Mother::Describe(engine::Fields<Mother>& f) {
  f("father", &Mother::father)("basketBallRef", &Mother::basketBallRef)("placeCoffeePos", &Mother::placeCoffeePos)(
      "swingChairs", &Mother::swingChairs)("basketball", &Mother::basketball)("sofaChair", &Mother::sofaChair)(
      "rake", &Mother::rake)("parrot", &Mother::parrot)("microwaveOven", &Mother::microwaveOven);
}

void Mother::RegisterMethods(engine::MethodBuilder<Mother>& m) {
  // PrankAction starts IERake, IEBird and IEBurnKitchen by these strings, so a renamed routine
  // must be renamed here and in OnReachTarget as well.
  m.Method("DropBasketball", &Mother::DropBasketball)
      .Routine("IEIdle", &Mother::IEIdle)
      .Routine("IEWatchTV", &Mother::IEWatchTV)
      .Routine("IETalking", &Mother::IETalking)
      .Method("StepOnRake", &Mother::StepOnRake)
      .Method("GoToCage", &Mother::GoToCage)
      .Method("BurnKitchen", &Mother::BurnKitchen)
      .Method("WatchCassette", &Mother::WatchCassette)
      .Method("UseMicrowaveOven", &Mother::UseMicrowaveOven)
      .Routine("IERake", &Mother::IERake)
      .Routine("IEBird", &Mother::IEBird)
      .Routine("IEBurnKitchen", &Mother::IEBurnKitchen);
}

MotherAnimation* Mother::motherAnimation() {
  return &family::CachedAs(_motherAnimation, npcAnimation, "Mother's animation driver is a MotherAnimation set on the scene");
}

MotherPosition* Mother::motherPos() {
  return &family::CachedAs(_motherPos, pos, "Mother's anchors are a MotherPosition set on the scene");
}

// The first draw comes after the base start and the first-frame set-up. IEPlayBasketball hides the
// ball and does not show it again itself; the animation driver's callback set here does that
// through DropBasketball.
void Mother::Start() {
  NPC::Start();
  family::FirstFrame(*this);
  RandomAction();
  motherAnimation()->OnDropBasketball = [this] { DropBasketball(); };
}

void Mother::InitActivitySelector() {
  using A = NPCActivity;
  // The weights add up to 66, so Idle comes up about 15 times in 66 and the two talks together 10
  // in 66. The talks must stay the last two entries, because the reduced table is cut from the end
  // by kTalksLeftOut.
  nPCActivityPickUp = MakeActivityTable({{A::Idle, 15}, {A::PlayBasketball, 5}, {A::WatchTV, 5}, {A::PlaySwing, 5},
                                         {A::UsePhone, 5}, {A::LookAtBird, 5}, {A::DrinkCoffee, 5}, {A::EatBread, 5},
                                         {A::Yoga, 5}, {A::HaveShit, 1}, {A::Talking1, 5}, {A::Talking2, 5}});
  nPCActivitySelector = WeightedSelector(nPCActivityPickUp);
}

void Mother::InitActivitySelectorWithExcept() {
  // Derived from the full table, so InitActivitySelector has to run first. Without the talks the
  // weights add up to 56.
  nPCActivityPickUpWithExcept = ReducedTable(nPCActivityPickUp, kTalksLeftOut);
  nPCActivitySelectorWithExcept = WeightedSelector(nPCActivityPickUpWithExcept);
}

void Mother::ToggleTivi(bool state, int channel) {
  // Channel 1 is her ordinary viewing and 2 the cassette; switching off sends 0. With no Observer
  // instance nothing is sent.
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::ToggleTivi, ToggleTVData{state, channel});
}

// ResetAction calls this on nearly every reset, so the flag keeps an unrelated reset from
// switching off a television that is not playing the cassette. It is cleared before the message
// goes out, so a second call does nothing.
void Mother::EndCassette() {
  if (!cassetteOnTV_) return;
  cassetteOnTV_ = false;
  ToggleTivi(false, 0);
}

// ---- The draw ----

void Mother::RandomAction() {
  NPC::RandomAction();
  Father* partner = father.Get();
  // The second argument true leaves the talks out of the draw. That is the case when she has no
  // partner or he cannot be called, so DoAction can count on him once a talk is drawn.
  family::Draw(*this, !partner || partner->CannotCallToAction());
  DoAction();
}

void Mother::RandomActionExceptTalking() {
  // Stopping comes before the reset, because ResetAction starts IEResetState, which a later stop
  // would end before it releases Father.
  StopAllRoutines();
  ResetState();
  family::Draw(*this, true);
  DoAction();
}

// Only sets her walking; the activity itself begins in OnReachTarget.
void Mother::DoAction() {
  MotherPosition& p = *motherPos();
  using A = NPCActivity;
  switch (currentActivity) {
    case A::Idle:
      // One of several anchors is chosen here, and arrival uses randomActionID to settle her on
      // that same one.
      WalkToOneOf(p.enjoyPaintingPos, "enjoyPaintingPos");
      break;
    case A::PlayBasketball: WalkTo(p.playBasketballPos, "playBasketballPos"); break;
    case A::WatchTV: WalkTo(p.watchTVPos, "watchTVPos"); break;
    case A::PlaySwing: WalkTo(p.swingPos, "swingPos"); break;
    case A::UsePhone: WalkTo(p.usePhonePos, "usePhonePos"); break;
    case A::LookAtBird: WalkTo(p.lookAtBirdPos, "lookAtBirdPos"); break;
    case A::DrinkCoffee: WalkTo(p.drinkCoffeePos, "drinkCoffeePos"); break;
    case A::EatBread: WalkTo(p.eatPos, "eatPos"); break;
    case A::Yoga: WalkTo(p.yogaPos, "yogaPos"); break;
    case A::HaveShit: WalkTo(p.shitPos, "shitPos"); break;
    case A::Talking1:
    case A::Talking2: {
      // Both partners must get the same pair of spots: Talking1 sends her to talkWithAnotherPos1
      // and Father to spot 1, Talking2 uses 2 for both.
      const bool first = currentActivity == A::Talking1;
      WalkTo(first ? p.talkWithAnotherPos1 : p.talkWithAnotherPos2, "talkWithAnotherPos");
      Father* partner = father.Get();
      LW_ASSERT(partner, "Mother's partner in the talks is set on the scene");
      partner->MoveToTalkToMother(first ? 1 : 2);
      break;
    }
    // Prank and chase states are given their destination elsewhere, so nothing is done for them
    // here.
    default: break;
  }
}

void Mother::OnHasNoPath() {
  // She cannot reach her talking spot: Father, waiting at his, goes back to his routine.
  Father* partner = father.Get();
  // Father is released only while he is still in a talk; otherwise the call would cut into
  // whatever he has since begun.
  if (IsTalk(currentActivity) && partner && IsTalk(partner->currentActivity)) partner->Talking(false);
  RandomAction();
}

void Mother::MoveTo(glm::vec3 position) {
  // The swing and her angry routine leave the agent off, and it must be on before it can take a
  // destination.
  SetActiveAgent(true);
  NPC::MoveTo(position);
  motherAnimation()->Move(true);
}

// ---- Arrivals ----

void Mother::OnReachTarget() {
  // The walk is closed first, then the state set before it decides what starts. Cases that find
  // their prop taken draw again instead of waiting, except for the ball, which has a short wait of
  // its own.
  NPC::OnReachTarget();
  motherAnimation()->Move(false);
  MotherPosition& p = *motherPos();
  using A = NPCActivity;
  switch (currentActivity) {
    case A::Idle:
      SetPosSmooth(family::AnchorAt(p.enjoyPaintingPos, static_cast<size_t>(randomActionID), "enjoyPaintingPos"));
      StartRoutine(IEIdle());
      break;
    case A::PlayBasketball: Snap(p.playBasketballPos, "playBasketballPos"); StartRoutine(IEWaitForBasketBallFree()); break;
    case A::WatchTV:
      // Someone may have taken the sofa while she was walking. The television is left alone in
      // that case, since she has not switched it on.
      if (SitPos* sofa = sofaChair.Get(); sofa && sofa->InUse) {
        RandomAction();
      } else {
        Snap(p.watchTVPos, "watchTVPos");
        StartRoutine(IEWatchTV());
        ToggleTivi(true, 1);
      }
      break;
    case A::PlaySwing:
      if (SwingChair* chair = family::SitOnFreeSwing(*this, swingChairs)) {
        // Remembered so that ReleaseFromSwing can free this very chair, whether the swing ends
        // normally or is interrupted.
        currentSwingChair = engine::Ref<SwingChair>(chair);
        StartRoutine(IEPlaySwing());
      } else {
        Snap(p.swingPos, "swingPos");
        RandomAction();
      }
      break;
    case A::UsePhone: Snap(p.usePhonePos, "usePhonePos"); StartRoutine(IEUsePhone()); break;
    case A::LookAtBird: Snap(p.lookAtBirdPos, "lookAtBirdPos"); StartRoutine(IELookAtBird()); break;
    // She drinks where she eats her bread.
    case A::DrinkCoffee: Snap(p.eatPos, "eatPos"); StartRoutine(IEDrinkCoffee()); break;
    case A::EatBread: Snap(p.eatPos, "eatPos"); StartRoutine(IEEating()); break;
    case A::Yoga: Snap(p.yogaPos, "yogaPos"); StartRoutine(IEPlayYoga()); break;
    case A::HaveShit:
      // False means the visit could not start, so she moves on to another activity.
      if (!family::ArriveAtToilet(*this)) RandomAction();
      break;
    case A::Talking1:
    case A::Talking2:
      Snap(currentActivity == A::Talking1 ? p.talkWithAnotherPos1 : p.talkWithAnotherPos2, "talkWithAnotherPos");
      // Set before the wait begins; IEWaitForFather takes it back if he turns out not to be
      // coming.
      isAtTalkingPos = true;
      motherAnimation()->LookAround(true);
      StartRoutine(IEWaitForFather());
      break;
    case A::ChasePlayer: family::ChaseArrival(*this); break;
    // In the paired prank anchors, index 0 is where she is placed and index 1 where she walks to,
    // so arrival settles her on index 1.
    case A::Rake: PrankAction(family::AnchorAt(p.rakePos, 1, "rakePos"), "IERake"); break;
    case A::Cage: PrankAction(family::AnchorAt(p.cagePos, 1, "cagePos"), "IEBird"); break;
    case A::BurnKitchen: PrankAction(family::AnchorAt(p.burnKitchenPos, 1, "burnKitchenPos"), "IEBurnKitchen"); break;
    case A::WatchCassette: Snap(p.watchTVPos, "watchTVPos"); StartRoutine(IEWatchCassette()); break;
    // Second leg of the cassette prank: IEWatchCassette changed the state before sending her
    // running to the sofa.
    case A::RunCassette: StartRoutine(IEAfterRunCassette()); break;
    case A::UseMicrowaveOven: StartRoutine(IEUseMicrowaveOven()); break;
    default: break;
  }
}

// ---- Routines ----

engine::Routine Mother::IEIdle() {
  motherAnimation()->LookAround(true);
  co_await engine::Seconds{5};
  motherAnimation()->LookAround(false);
  RandomAction();
}

engine::Routine Mother::IELookAtBird() {
  motherAnimation()->LookAround(true);
  co_await engine::Seconds{10};
  motherAnimation()->LookAround(false);
  RandomAction();
}

engine::Routine Mother::IEUsePhone() {
  motherAnimation()->UsePhone();
  co_await engine::Seconds{8};
  motherAnimation()->Release();
  RandomAction();
}

engine::Routine Mother::IEEating() {
  // Clears a release still pending from an earlier activity, which could otherwise end this
  // animation as it begins.
  motherAnimation()->ResetReleaseTrigger();
  motherAnimation()->HaveBreakfast();
  co_await engine::Seconds{10};
  motherAnimation()->Release();
  RandomAction();
}

engine::Routine Mother::IEPlayYoga() {
  motherAnimation()->Yoga();
  co_await engine::Seconds{10};
  motherAnimation()->Release();
  RandomAction();
}

engine::Routine Mother::IEPlaySwing() {
  motherAnimation()->Swing();
  // While she sits, the agent must not steer her body; it is switched on again only after she has
  // left the chair.
  if (engine::nav::NavMeshAgent* a = agent()) a->SetEnabled(false);
  co_await engine::Seconds{10};
  motherAnimation()->Release();
  ReleaseFromSwing();
  SetActiveAgent(true);
  RandomAction();
}

// Shared by the normal end of the swing and by ResetAction, so both free the chair in the same
// way.
void Mother::ReleaseFromSwing() { family::LeaveSwing(*this, currentSwingChair); }

engine::Routine Mother::IEWatchTV() {
  // The seat stays marked for the whole 15 seconds. The reference is read again after the wait, as
  // the sofa may be gone by then.
  if (SitPos* sofa = sofaChair.Get()) sofa->InUse = true;
  motherAnimation()->ResetReleaseTrigger();
  motherAnimation()->WatchTV();
  co_await engine::Seconds{15};
  if (SitPos* sofa = sofaChair.Get()) sofa->InUse = false;
  ToggleTivi(false, 0);
  motherAnimation()->Release();
  RandomAction();
}

engine::Routine Mother::IEDrinkCoffee() {
  motherAnimation()->ResetReleaseTrigger();
  motherAnimation()->HoldCoffeeCup();
  co_await engine::Seconds{2};
  motherAnimation()->Action();
  // Heals 2 at 2, 4 and 6 seconds, 6 in all, and the routine ends at 8 seconds. An interruption
  // keeps the sips already taken: stopped at 5 seconds, she has gained 4.
  for (int sip = 0; sip < 3; ++sip) {
    AddHP(2);
    co_await engine::Seconds{2};
  }
  motherAnimation()->Release();
  RandomAction();
}

engine::Routine Mother::IEWaitForBasketBallFree() {
  const double start = gameObject().world().time().time;
  // Looks once a frame until the ball is free, is gone, or 5 seconds have passed.
  while (basketball.Get() && basketball.Get()->InUse && gameObject().world().time().time - start < kBallWaitSeconds)
    co_await engine::NextFrame{};
  // The loop does not tell why it ended, so the ball is tested again: still in use means the time
  // ran out. A missing ball passes, and she plays the animation without it.
  if (Basketball* ball = basketball.Get(); ball && ball->InUse) {
    RandomAction();
    co_return;
  }
  co_await IEPlayBasketball();
}

engine::Routine Mother::IEPlayBasketball() {
  // The ball in the scene is hidden while she acts with one in her hands; DropBasketball brings it
  // back at the throw.
  if (Basketball* ball = basketball.Get()) ball->gameObject().SetActive(false);
  motherAnimation()->HoldBasketball();
  co_await engine::Seconds{3};
  motherAnimation()->Action();
  co_await engine::Seconds{3};
  RandomAction();
}

void Mother::DropBasketball() {
  Basketball* ball = basketball.Get();
  if (!ball) return;
  // The ball is shown and placed before it is dropped, so the fall starts from the reference
  // point. Without that point it falls from where it was hidden.
  ball->gameObject().SetActive(true);
  if (engine::Transform* at = basketBallRef.Get()) {
    ball->transform().SetPosition(at->position());
    ball->transform().SetRotation(at->rotation());
  }
  ball->DropByMother();
}

// ---- The talk ----

engine::Routine Mother::IEWaitForFather() {
  while (true) {
    Father* partner = father.Get();
    // Both conditions are needed: the flag alone does not show that he is in a talk at this
    // moment.
    if (partner && partner->isAtTalkingPos && IsTalk(partner->currentActivity)) break;
    // He was turned away before reaching his spot (a fire, a prank, a path that ends short):
    // she stops waiting and does something else.
    if (!partner || !IsTalk(partner->currentActivity)) {
      engine::Log().info("{}: {} cannot come to the talk", gameObject().name(), partner ? partner->gameObject().name() : "nobody");
      motherAnimation()->LookAround(false);
      isAtTalkingPos = false;
      // Draws directly without the talks, since RandomAction could pick a talk again straight
      // away. DoAction must follow, as the draw alone does not move her.
      family::Draw(*this, true);
      DoAction();
      co_return;
    }
    co_await engine::NextFrame{};
  }
  motherAnimation()->LookAround(false);
  co_await IETalking();
}

engine::Routine Mother::IETalking() {
  // She runs the talk for both: his animation, hers and the sound start and stop here. He is
  // looked up again after the 20 seconds because the first pointer may no longer hold.
  Father* partner = father.Get();
  engine::Log().info("talk {}: with {}", gameObject().name(), partner ? partner->gameObject().name() : "nobody");
  motherAnimation()->Talking(true);
  if (partner) partner->Talking(true);
  playerAudio->PlayAudio(StringConst::SOUND_PARENT_TALKING, true);
  co_await engine::Seconds{kTalkSeconds};
  playerAudio->StopAudio();
  if (Father* f = father.Get()) f->Talking(false);
  motherAnimation()->Talking(false);
  RandomAction();
}

// The activity comes in as an argument because currentActivity may already be another by the end
// of the frame. Father's state is read only after that wait, so he is released only if he is still
// talking.
engine::Routine Mother::IEResetState(NPCActivity activity) {
  co_await engine::EndOfFrame{};
  Father* partner = father.Get();
  if (IsTalk(activity) && partner && IsTalk(partner->currentActivity)) partner->Talking(false);
}

// ---- Clean-up ----

void Mother::ResetAction() {
  NPC::ResetAction();
  using A = NPCActivity;
  // Repeats the closing steps of the interrupted activity. It must run while currentActivity still
  // names that activity, so callers set the new state after the reset.
  switch (currentActivity) {
    case A::PlaySwing: ReleaseFromSwing(); break;
    case A::Talking1:
    case A::Talking2: playerAudio->StopAudio(); break;
    case A::WatchTV:
      ToggleTivi(false, 0);
      if (SitPos* sofa = sofaChair.Get()) sofa->InUse = false;
      break;
    case A::HaveShit:
      playerAudio->StopAudio();
      if (Toilet* t = toilet.Get()) t->InUse = false;
      break;
    default: break;
  }
  // A cassette prank cut short leaves the television as its end does: off.
  if (!cassetteEnding_) EndCassette();
  // Passes the old activity by value, before the caller overwrites it.
  StartRoutine(IEResetState(currentActivity));
}

void Mother::ResetAnimation() {
  NPC::ResetAnimation();
  MotherAnimation* anim = motherAnimation();
  anim->LookAround(false);
  if (IsTalk(currentActivity)) anim->Talking(false);
  // PlaySwing is set from the draw on, but the chair only at arrival, so the second test tells
  // sitting from merely walking there.
  if (currentActivity == NPCActivity::PlaySwing && currentSwingChair.Get()) anim->Release();
}

// ---- The voice handed to the base reactions ----

// Her own angry routine: she reacts, then sounds angry facing the player, 1.6 s in all.
engine::Routine Mother::IEAngry(Action OnDone) {
  // The reset needs the interrupted activity, so it comes before BeHitted is set. An empty OnDone
  // is allowed; the pranks pass one and do their own closing.
  ResetState();
  SetActivity(NPCActivity::BeHitted);
  SetActiveAgent(false);
  motherAnimation()->Reaction();
  co_await engine::Seconds{kAngryHalfSeconds};
  family::PlayOneShot(StringConst::SOUND_ANGRY_FEMALE);
  RotateToPlayer();
  co_await engine::Seconds{kAngryHalfSeconds};
  if (OnDone) OnDone();
}
engine::Routine Mother::IEHaveShit() {
  // The phone animation is played throughout the base routine, and the next draw is made here once
  // that has finished.
  motherAnimation()->UsePhone();
  co_await NPC::IEHaveShit();
  motherAnimation()->Release();
  RandomAction();
}

// ---- Prank entries ----

void Mother::EnterPrank(NPCActivity state, engine::Transform& start, engine::Transform& target) {
  // Whatever she was doing is closed first. The state is set before MoveTo so that an arrival or a
  // failed path already finds the prank's state.
  BeforePrank();
  SetPos(start, true);
  SetActivity(state);
  MoveTo(target.position());
}

void Mother::StepOnRake() {
  MotherPosition& p = *motherPos();
  EnterPrank(NPCActivity::Rake, family::AnchorAt(p.rakePos, 0, "rakePos"), family::AnchorAt(p.rakePos, 1, "rakePos"));
}

void Mother::GoToCage() {
  MotherPosition& p = *motherPos();
  EnterPrank(NPCActivity::Cage, family::AnchorAt(p.cagePos, 0, "cagePos"), family::AnchorAt(p.cagePos, 1, "cagePos"));
}

void Mother::BurnKitchen() {
  MotherPosition& p = *motherPos();
  EnterPrank(NPCActivity::BurnKitchen, family::AnchorAt(p.burnKitchenPos, 0, "burnKitchenPos"),
             family::AnchorAt(p.burnKitchenPos, 1, "burnKitchenPos"));
}

void Mother::WatchCassette() {
  MotherPosition& p = *motherPos();
  // Uses two separate anchors in place of a pair; the target is the same spot she watches ordinary
  // television from.
  EnterPrank(NPCActivity::WatchCassette, family::AnchorOf(p.walkIntoTVPos, "walkIntoTVPos"), family::AnchorOf(p.watchTVPos, "watchTVPos"));
}

void Mother::UseMicrowaveOven() {
  MotherPosition& p = *motherPos();
  EnterPrank(NPCActivity::UseMicrowaveOven, family::AnchorAt(p.microwaveOvenPos, 0, "microwaveOvenPos"),
             family::AnchorAt(p.microwaveOvenPos, 1, "microwaveOvenPos"));
}

// ---- Prank routines ----

engine::Routine Mother::IERake() {
  engine::Transform* handle = rake.Get();
  if (handle) engine::tween::Rotate(*handle, {0.f, 0.f, -100.f}, kRakeFlipSeconds);
  // Waits exactly as long as the handle takes to swing up, so the smash, her cry and the stars
  // come when it hits.
  co_await engine::Seconds{kRakeFlipSeconds};
  engine::Log().info("prank {}: the rake hits her", name());
  family::PlayOneShot(StringConst::SOUND_RAKE_SMASH);
  PlayAudio(StringConst::SOUND_WOMAN_HIT);
  motherAnimation()->Rake();
  Spawner::Take(&Spawner::starHitEffectPool,
                family::BonePosition(*this, "Hips") + transform().forward() * kStarsInFront);
  if (engine::Transform* h = rake.Get()) engine::tween::Rotate(*h, {0.f, 0.f, 0.f}, kRakeBackSeconds);
  co_await engine::Seconds{3};
  motherAnimation()->Release();
  // The angry routine runs beside this one. The prank is reported done 0.8 seconds into it, about
  // 4 seconds after the start (0.2 + 3 + 0.8), while she is still angry for another 0.8.
  StartRoutine(IEAngry({}));
  prankClosing = true;
  co_await engine::Seconds{kAngryHalfSeconds};
  InvokePrankDone();
}

// The scream follows the attack after 1 second, bird and cage are put back at 3, and the prank
// ends at 4.5. No angry routine is started here.
engine::Routine Mother::IEBird() {
  engine::Log().info("prank {}: the parrot attacks her", name());
  family::PlayOneShot(StringConst::SOUND_BIRD_ATTACK);
  motherAnimation()->BirdAttack();
  Parrot* bird = parrot.Get();
  LW_ASSERT(bird, "Mother's cage prank has its parrot set on the scene");
  bird->AttackGranny();
  co_await engine::Seconds{1};
  family::PlayOneShot(StringConst::SOUND_WIFE_SCREAM);
  co_await engine::Seconds{2};
  if (Parrot* back = parrot.Get()) back->ReTurnBackPlace();
  motherAnimation()->CloseCage();
  if (Cage* c = cage.Get()) c->ResetPrankObject();
  co_await engine::Seconds{1.5};
  InvokePrankDone();
}

// The callback must run before the loop, because the first test already expects Father to be
// extinguishing; otherwise her panic would end at once. The wait has no time limit of its own and
// ends as soon as that test fails.
engine::Routine Mother::IEBurnKitchen() {
  engine::Log().info("prank {}: panics at the burning stove", name());
  family::PlayOneShot(StringConst::SOUND_WIFE_SCREAM);
  motherAnimation()->Panic();
  // The stove sends Father, who is extinguishing from that moment.
  if (OnMoveToBurnKitchenPos.get()) OnMoveToBurnKitchenPos.get()();
  while (family::StillExtinguishing(father.Get(), NPCActivity::BurnKitchen)) co_await engine::NextFrame{};
  motherAnimation()->Release();
  InvokePrankDone();
}

engine::Routine Mother::IEWatchCassette() {
  motherAnimation()->WatchTV();
  co_await engine::Seconds{1};
  ToggleTivi(true, 2);
  // From here on an interruption has to switch the television off; before this point there is
  // nothing to undo.
  cassetteOnTV_ = true;
  engine::Log().info("prank {}: the cassette scares her", name());
  family::PlayOneShot(StringConst::SOUND_JUMPSCARE);
  motherAnimation()->Panic();
  family::PlayOneShot(StringConst::SOUND_MOTHER_SCREAM);
  co_await engine::Seconds{1};
  // Set before the walk so that arrival continues with IEAfterRunCassette. This routine ends
  // without reporting the prank done; the second part does that.
  SetActivity(NPCActivity::RunCassette);
  motherAnimation()->Run();
  SetSpeed(runSpeed);
  WalkTo(motherPos()->sofaPos, "sofaPos");
}

engine::Routine Mother::IEAfterRunCassette() {
  // Ends the running speed set for the dash to the sofa. The prank is reported done 5 seconds
  // after arrival (4.2 + 0.8), and the television goes off after that.
  ResetSpeed();
  motherAnimation()->Action();
  family::PlayOneShot(StringConst::SOUND_PUNCH[1]);
  Spawner::Take(&Spawner::starHitEffectPool, family::BonePosition(*this, "LeftUpperLeg"));
  co_await engine::Seconds{4.2};
  // Her angry routine begins with the reset of an interruption; the prank goes on through it.
  cassetteEnding_ = true;
  StartRoutine(IEAngry({}));
  // The flag covers only the start of the angry routine, whose opening reset runs inside that
  // call. An interruption in the following 0.8 seconds switches the television off as usual.
  cassetteEnding_ = false;
  prankClosing = true;
  co_await engine::Seconds{kAngryHalfSeconds};
  InvokePrankDone();
  EndCassette();
}

engine::Routine Mother::IEUseMicrowaveOven() {
  MicrowaveOven* oven = microwaveOven.Get();
  LW_ASSERT(oven, "Mother's microwave prank has its oven set on the scene");
  oven->OpenDoor();
  co_await engine::Seconds{1};
  // The oven is looked up again, since it may have gone during the second the door stood open.
  // From the door to the report the prank lasts 4.8 seconds (1 + 3 + 0.8).
  if (MicrowaveOven* o = microwaveOven.Get()) o->Explode();
  engine::Log().info("prank {}: the egg bursts in the microwave", name());
  family::PlayOneShot(StringConst::SOUND_WIFE_SCREAM);
  motherAnimation()->Panic();
  co_await engine::Seconds{3};
  StartRoutine(IEAngry({}));
  prankClosing = true;
  co_await engine::Seconds{kAngryHalfSeconds};
  InvokePrankDone();
}

}  // namespace game

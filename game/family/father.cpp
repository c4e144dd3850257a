/*
 * Runs Father as a loop: RandomAction picks an activity and sends him walking, OnReachTarget
 * starts the routine for it, and that routine normally ends in RandomAction again. Flames reported
 * over the Observer are kept in listFlameOven and go before the ordinary draw. The pranks place
 * him at the first anchor of a pair, send him to the second and report their end with
 * InvokePrankDone. currentActivity ties these parts together, so it must be set before a walk
 * starts, and the clean-up must run while it still names the activity being left.
 */
#include "game/family/father.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/characters/animals/animal.hpp"
#include "game/characters/npc_ragdoll.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/string_const.hpp"
#include "game/family/mother.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/bathroom/toilet.hpp"
#include "game/props/fire/flame_oven.hpp"
#include "game/props/house/computer.hpp"
#include "game/props/house/swing_chair.hpp"
#include "game/props/seats/sit_pos.hpp"

namespace game {

LW_REGISTER_COMPONENT(Father);

// The values are positional and follow the order of FamilyVoices. One sound serves angry, chase
// and knockOut, and the false makes the knock-out a one-shot instead of playing on his voice.
const FamilyVoices Father::kVoices = {
    StringConst::SOUND_MAN_HIT,       StringConst::SOUND_GRANDPA_ANGRY, StringConst::SOUND_GRANDPA_ANGRY,
    StringConst::SOUND_GRANDPA_SCREAM, StringConst::SOUND_MAN_STAND,     StringConst::SOUND_GRANDPA_ANGRY,
    false,                             "father_rage"};

namespace {
constexpr float kFireStoppingDistance = 1.f;  // m short of a flame
constexpr double kSpraySeconds = 1.2;
constexpr int kSwimLaps = 5;
// The two waits of 0.18 s in IESwim add up to this time, so the three values have to change
// together.
constexpr float kJumpArcSeconds = 0.36f;
constexpr float kJumpArcHeight = 0.36f;
}  // namespace

void Father::Describe(engine::Fields<Father>& f) {
  f("swingChairs", &Father::swingChairs)("waterSplashEffectPool", &Father::waterSplashEffectPool)("dog", &Father::dog)(
      "mother", &Father::mother)("computer", &Father::computer)("sofaChair", &Father::sofaChair)(
      "seeSawradius", &Father::seeSawradius);
}

// PrankAction is given IEPeel and IEFireExtPrank as text in OnReachTarget, so the spelling there
// and here must stay the same.
void Father::RegisterMethods(engine::MethodBuilder<Father>& m) {
  m.Routine("IEIdle", &Father::IEIdle)
      .Routine("IELivestream", &Father::IELivestream)
      .Routine("IEPlaySwing", &Father::IEPlaySwing)
      .Routine("IESwim", &Father::IESwim)
      .Routine("IEUseComputer", &Father::IEUseComputer)
      .Routine("IEUseCoffeeMachine", &Father::IEUseCoffeeMachine)
      .Routine("IESleep", &Father::IESleep)
      .Routine("IEFireExting", &Father::IEFireExting)
      .Routine("IEPeel", &Father::IEPeel)
      .Routine("IELookAroundBone", &Father::IELookAroundBone)
      .Routine("IEFireExtPrank", &Father::IEFireExtPrank);
}

FatherAnimation* Father::fatherAnimation() {
  return &family::CachedAs(_fatherAnimation, npcAnimation, "Father's animation driver is a FatherAnimation set on the scene");
}

FatherPosition* Father::fatherPos() {
  return &family::CachedAs(_fatherPos, pos, "Father's anchors are a FatherPosition set on the scene");
}

void Father::Start() {
  NPC::Start();
  family::FirstFrame(*this);
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::TriggerFlameOven, this, &Father::OnTriggerFlameOven);
    // Remembers that the subscription was made, so that OnDestroy removes only what was added.
    listening_ = true;
  }
  // Only a Father still at Ready draws his first activity. If something has already given him
  // another one, it is kept and just his agent is switched on.
  if (currentActivity == NPCActivity::Ready)
    RandomAction();
  else
    SetActiveAgent(true);
}

void Father::OnDestroy() {
  NPC::OnDestroy();
  if (!listening_) return;
  // The bus is looked up again because it may be gone by the time he is destroyed.
  if (Observer* bus = Observer::Instance())
    bus->RemoveObserver(ObserverKey::TriggerFlameOven, this, &Father::OnTriggerFlameOven);
}

void Father::InitActivitySelector() {
  using A = NPCActivity;
  // The weights add up to 66: Idle has 15 of them, about 23 %, each activity with 5 about 7.6 %,
  // and HaveShit about 1.5 %.
  nPCActivityPickUp = MakeActivityTable({{A::Idle, 15}, {A::Livestream, 5}, {A::PlaySwing, 5}, {A::LookAtTree, 5},
                                         {A::LookAtPond, 5}, {A::LookAtPigsty, 5}, {A::LookAtFridge, 5}, {A::Swim, 5},
                                         {A::UseComputer, 5}, {A::DrinkCoffee, 5}, {A::Sleep, 5}, {A::HaveShit, 1}});
  nPCActivitySelector = WeightedSelector(nPCActivityPickUp);
}

// ---- Fire notices and the draw ----

void Father::OnTriggerFlameOven(const FlameOvenData& param) {
  const FlameOvenData* data = &param;
  if (!data->triggerFlameOven) return;
  engine::Ref<FlameOven> flame(data->triggerFlameOven);
  const auto known = std::find(listFlameOven.begin(), listFlameOven.end(), flame);
  // A flame is listed once, however often it is reported, but each add notice goes on to the
  // checks below. A removal goes on only when it concerns the flame he is heading for; otherwise
  // it just shortens the list.
  if (data->isAdd) {
    if (known == listFlameOven.end()) listFlameOven.push_back(flame);
  } else {
    if (known == listFlameOven.end()) return;
    listFlameOven.erase(known);
    if (flame != currentFlameOven) return;
  }
  // The list has been updated by now, even for a dead Father; only the reaction is left out.
  if (currentActivity == NPCActivity::Dead) return;
  // In a prank or hidden in his raged form he only keeps the list: the draw after it answers.
  if (IsInPrankAction() || !gameObject().activeInHierarchy()) return;
  // The running activity ends first (and lets go of what it holds), so one chain runs.
  StopAllRoutines();
  ResetState();
  RandomAction();
}

void Father::RandomAction() {
  NPC::RandomAction();
  fatherAnimation()->Chase(false);
  // Flames that went out while nobody told him are forgotten.
  std::erase_if(listFlameOven, [](const engine::Ref<FlameOven>& f) { return !f.Get() || !f.Get()->gameObject().activeInHierarchy(); });
  // Flames outrank the draw. With two of them listed, he sprays one, comes back here for the
  // other, and only then finds the list empty.
  if (!listFlameOven.empty()) {
    if (currentActivity != NPCActivity::FireEx)
      SetActivity(NPCActivity::FireEx);
    else
      fatherAnimation()->Release();
    // The target is remembered because IEFireExting turns to it and removes it from the list, and
    // a removal notice is compared with it.
    currentFlameOven = listFlameOven[static_cast<size_t>(random().Range(0, static_cast<int>(listFlameOven.size())))];
    MoveTo(currentFlameOven.Get()->transform().position());
    if (engine::nav::NavMeshAgent* a = agent()) a->stoppingDistance = kFireStoppingDistance;
    return;
  }
  // The list is empty but the activity is still FireEx, so the last flame has just gone. He gets
  // angry and then chases the player instead of drawing.
  if (currentActivity == NPCActivity::FireEx) {
    currentFlameOven = {};
    StartRoutine(IEAngry([this] { ChasePlayer(); }));
    return;
  }
  FatherPosition& p = *fatherPos();
  using A = NPCActivity;
  switch (family::Draw(*this, false)) {
    case A::Idle:
      WalkToOneOf(p.enjoyPaintingPos, "enjoyPaintingPos");
      break;
    case A::Livestream: WalkTo(p.livestreamPos, "livestreamPos"); break;
    case A::PlaySwing: WalkTo(p.playSwingPos, "playSwingPos"); break;
    case A::LookAtTree: WalkTo(p.lookAtTreePos, "lookAtTreePos"); break;
    case A::LookAtPond: WalkTo(p.lookAtPondPos, "lookAtPondPos"); break;
    case A::LookAtPigsty: WalkTo(p.lookAtPigstyPos, "lookAtPigstyPos"); break;
    case A::LookAtFridge: WalkTo(p.lookAtFridgePos, "lookAtFridgePos"); break;
    // Entry 0 of swimPos is where he jumps from; entry 1 is where IESwim lets him land.
    case A::Swim: MoveTo(family::AnchorAt(p.swimPos, 0, "swimPos").position()); break;
    case A::UseComputer: WalkTo(p.useComputerPos, "useComputerPos"); break;
    case A::DrinkCoffee: WalkTo(p.useCoffeeMachinePos, "useCoffeeMachinePos"); break;
    case A::Sleep: WalkTo(p.sleepPos, "sleepPos"); break;
    case A::HaveShit: WalkTo(p.shitPos, "shitPos"); break;
    default: break;
  }
}

// A goal he cannot reach is swapped for a new choice. While flames are listed that choice is again
// a flame, possibly the same one.
void Father::OnHasNoPath() { RandomAction(); }

void Father::MoveTo(glm::vec3 position) {
  // A walk sent anywhere but to the fire of his extinguisher prank ends that prank.
  if (currentActivity != NPCActivity::BurnKitchen && currentActivity != NPCActivity::BurnTable) IsFireExting = false;
  NPC::MoveTo(position);
  fatherAnimation()->Move(true);
}

// ---- Arrivals ----

void Father::OnReachTarget() {
  NPC::OnReachTarget();
  fatherAnimation()->Move(false);
  FatherPosition& p = *fatherPos();
  using A = NPCActivity;
  switch (currentActivity) {
    case A::Idle:
      // Uses the index PickIndex stored when the walk began, so he is placed on the anchor he
      // walked to.
      SetPosSmooth(family::AnchorAt(p.enjoyPaintingPos, static_cast<size_t>(randomActionID), "enjoyPaintingPos"));
      StartRoutine(IEIdle(5));
      break;
    case A::LookAtPigsty: Snap(p.lookAtPigstyPos, "lookAtPigstyPos"); StartRoutine(IEIdle(5)); break;
    case A::LookAtTree: Snap(p.lookAtTreePos, "lookAtTreePos"); StartRoutine(IEIdle(5)); break;
    case A::LookAtPond: Snap(p.lookAtPondPos, "lookAtPondPos"); StartRoutine(IEIdle(8)); break;
    case A::LookAtFridge: Snap(p.lookAtFridgePos, "lookAtFridgePos"); StartRoutine(IEIdle(10)); break;
    case A::Livestream: Snap(p.livestreamPos, "livestreamPos"); StartRoutine(IELivestream()); break;
    case A::PlaySwing:
      if (SwingChair* chair = family::SitOnFreeSwing(*this, swingChairs)) {
        // Kept so that ReleaseFromSwing can free this chair, both after the full swing and when it
        // is interrupted.
        currentSwingChair = engine::Ref<SwingChair>(chair);
        StartRoutine(IEPlaySwing());
      } else {
        Snap(p.playSwingPos, "playSwingPos");
        RandomAction();
      }
      break;
    case A::Swim:
      // Arrivals during his laps start nothing. A new swim drawn at the end of the last one finds
      // him still in the water but with no laps running: he swims again.
      if (IsRoutineRunning(swim_)) break;
      SetPosSmooth(family::AnchorAt(p.swimPos, 0, "swimPos"));
      // The handle lets the check above tell the arrivals of his laps from the arrival that begins
      // a swim.
      swim_ = StartRoutine(IESwim());
      break;
    case A::UseComputer: Snap(p.useComputerPos, "useComputerPos"); StartRoutine(IEUseComputer()); break;
    case A::DrinkCoffee: Snap(p.useCoffeeMachinePos, "useCoffeeMachinePos"); StartRoutine(IEUseCoffeeMachine()); break;
    case A::Sleep:
      // A sofa in use sends him to a new draw; a sofa that is not set counts as free.
      if (SitPos* sofa = sofaChair.Get(); sofa && sofa->InUse) {
        RandomAction();
      } else {
        Snap(p.sleepPos, "sleepPos");
        StartRoutine(IESleep());
      }
      break;
    case A::HaveShit:
      // False means the toilet is busy and nothing was started, so without a new draw he would
      // stand there idle.
      if (!family::ArriveAtToilet(*this)) RandomAction();
      break;
    case A::Talking1:
    case A::Talking2:
      isAtTalkingPos = true;
      SetPos(family::AnchorOf(currentActivity == A::Talking1 ? p.talkMomPos1 : p.talkMomPos2, "talkMomPos"), true);
      break;
    case A::FireEx: StartRoutine(IEFireExting()); break;
    case A::ChasePlayer: family::ChaseArrival(*this); break;
    case A::BananaPeel: PrankAction(family::AnchorAt(p.bananaPos, 1, "bananaPos"), "IEPeel"); break;
    case A::Bone: StartRoutine(IELookAroundBone()); break;
    case A::BurnKitchen: PrankAction(family::AnchorAt(p.burnKitchenPos, 1, "burnKitchenPos"), "IEFireExtPrank"); break;
    case A::BurnTable: PrankAction(family::AnchorAt(p.burnTablePos, 1, "burnTablePos"), "IEFireExtPrank"); break;
    default: break;
  }
}

// ---- Routines ----

engine::Routine Father::IEIdle(float time) {
  fatherAnimation()->LookAround(true);
  co_await engine::Seconds{time};
  fatherAnimation()->LookAround(false);
  RandomAction();
}

engine::Routine Father::IELivestream() {
  fatherAnimation()->Dance();
  co_await engine::Seconds{15};
  fatherAnimation()->Release();
  RandomAction();
}

engine::Routine Father::IEPlaySwing() {
  fatherAnimation()->Swing();
  if (engine::nav::NavMeshAgent* a = agent()) a->SetEnabled(false);
  co_await engine::Seconds{10};
  // The chair may have been released during the wait; the animation is let go only if he still
  // holds it.
  if (currentSwingChair.Get()) fatherAnimation()->Release();
  ReleaseFromSwing();
  SetActiveAgent(true);
  RandomAction();
}

void Father::ReleaseFromSwing() { family::LeaveSwing(*this, currentSwingChair); }

engine::Routine Father::IESwim() {
  FatherPosition& p = *fatherPos();
  PlayAudio(StringConst::SOUND_JUMP_INTO_POND);
  fatherAnimation()->Jump();
  co_await engine::Seconds{0.3};
  engine::Transform& self = transform();
  const glm::vec3 from = self.position();
  const glm::vec3 to = family::AnchorAt(p.swimPos, 1, "swimPos").position();
  // The middle point is halfway between both ends and raised by 0.36 m. A jump from (0, 1, 0) to
  // (2, 0, 0) passes through (1, 0.86, 0).
  const glm::vec3 path[] = {from, (from + to) * 0.5f + glm::vec3(0.f, kJumpArcHeight, 0.f), to};
  engine::tween::Path(self, path, kJumpArcSeconds);
  // Half of the jump time, so the splash sound and particles come at the middle of the arc.
  co_await engine::Seconds{0.18};
  PlayAudio(StringConst::SOUND_WATER_SPLASH);
  if (engine::render::ParticleSystem* splash = waterSplashEffectPool.Get()) splash->Play();
  co_await engine::Seconds{0.18};
  // Places him on the water anchor itself once the jump time is over, before the laps start from
  // there.
  SetPos(family::AnchorAt(p.swimPos, 1, "swimPos"), true);
  fatherAnimation()->Swim(true);
  for (int lap = 0; lap < kSwimLaps; ++lap) {
    const size_t index = static_cast<size_t>(random().Range(0, static_cast<int>(p.freeSwimPos.size())));
    const glm::vec3 point = family::AnchorAt(p.freeSwimPos, index, "freeSwimPos").position();
    const float distance = glm::distance(transform().position(), point);
    MoveTo(point);
    // The lap is timed, not ended by the arrival: 6 m at speed 2 gives 3 s plus up to 1.5 s of
    // rest. The distance is a straight line, so a detour shortens the rest. At speed 0 only the
    // random part is left, which avoids a division by zero.
    co_await engine::Seconds{(currentSpeed > 0.f ? distance / currentSpeed : 0.f) + random().Range(0.f, 1.5f)};
  }
  fatherAnimation()->Swim(false);
  RandomAction();
}

engine::Routine Father::IEUseComputer() {
  Computer* pc = computer.Get();
  LW_ASSERT(pc, "Father's computer is set on the scene");
  pc->UseComputer(true);
  fatherAnimation()->UseComputer();
  co_await engine::Seconds{4.2};
  // The computer is looked up again after each wait, since it may have disappeared meanwhile.
  if (Computer* c = computer.Get()) c->TypeText(6);
  co_await engine::Seconds{8.4};
  if (Computer* c = computer.Get()) {
    c->UseComputer(false);
    c->TypeText(5);
  }
  playerAudio->StopAudio();
  fatherAnimation()->Release();
  co_await engine::Seconds{1};
  RandomAction();
}

// The waits add up to 10 s. Action() starts the second part of the animation after 3 s, and the
// drinking sound follows 3 s later.
engine::Routine Father::IEUseCoffeeMachine() {
  fatherAnimation()->UseCoffeeMachine();
  co_await engine::Seconds{1.2};
  PlayAudio(StringConst::SOUND_PRESS_ALARM);
  co_await engine::Seconds{0.8};
  co_await engine::Seconds{1};
  fatherAnimation()->Action();
  co_await engine::Seconds{3};
  PlayAudio(StringConst::SOUND_COFFEE_DRINK);
  co_await engine::Seconds{4};
  fatherAnimation()->Release();
  RandomAction();
}

engine::Routine Father::IESleep() {
  // Keeps the sofa taken for the whole sleep. It is freed at the end of this routine, or in
  // ResetAction if the sleep is cut short.
  if (SitPos* sofa = sofaChair.Get()) sofa->InUse = true;
  fatherAnimation()->Sleep();
  co_await engine::Seconds{7};
  playerAudio->PlayAudio(StringConst::SOUND_FATHER_SLEEP, true);
  // With the 7 silent seconds before it, the sleep lasts 20 s.
  co_await engine::Seconds{13};
  playerAudio->StopAudio();
  fatherAnimation()->Release();
  if (SitPos* sofa = sofaChair.Get()) sofa->InUse = false;
  RandomAction();
}

engine::Routine Father::IEFireExting() {
  if (FlameOven* flame = currentFlameOven.Get()) RotateTo(flame->transform());
  fatherAnimation()->FireEx();
  playerAudio->PlayAudio(StringConst::SOUND_FIRE_EXTINGUIST, true);
  co_await engine::Seconds{kSpraySeconds};
  playerAudio->StopAudio();
  fatherAnimation()->Release();
  // A copy of the target, because the RandomAction at the end may give currentFlameOven a new
  // value or clear it.
  engine::Ref<FlameOven> flame = currentFlameOven;
  // The flame leaves the list before the water is added. A removal notice sent by AddWater would
  // then find it unknown and return, instead of stopping this routine from within.
  std::erase(listFlameOven, flame);
  if (FlameOven* f = flame.Get()) f->AddWater(1);
  RandomAction();
}

// ---- The talk with Mother ----

void Father::MoveToTalkToMother(int id) {
  StopAllRoutines();
  // Must run before SetActivity: the clean-up looks at currentActivity to know what to let go of.
  ResetState();
  SetActiveAgent(false);
  // Any id other than 1 selects the second talking place, here and for the anchor below.
  SetActivity(id == 1 ? NPCActivity::Talking1 : NPCActivity::Talking2);
  FatherPosition& p = *fatherPos();
  WalkTo(id == 1 ? p.talkMomPos1 : p.talkMomPos2, "talkMomPos");
}

// Ending the talk also draws his next activity, so a caller passes false only when he is really to
// leave. A dead Father ignores both values.
void Father::Talking(bool talk) {
  if (currentActivity == NPCActivity::Dead) return;
  fatherAnimation()->Talking(talk);
  if (!talk) RandomAction();
}

// The activity being left comes in by value, because currentActivity may already name the next one
// after the wait. If he left a talk and Mother is still in one at the end of the frame, she is
// sent on so that she does not talk alone.
engine::Routine Father::IEResetState(NPCActivity activity) {
  co_await engine::EndOfFrame{};
  const auto talking = [](NPCActivity a) { return a == NPCActivity::Talking1 || a == NPCActivity::Talking2; };
  Mother* partner = mother.Get();
  if (talking(activity) && partner && talking(partner->currentActivity)) partner->RandomActionExceptTalking();
}

// ---- Clean-up ----

void Father::ResetAction() {
  // The activity being left is still in currentActivity here.
  NPC::ResetAction();
  using A = NPCActivity;
  // An interrupted routine never reaches its own last lines, so whatever it holds is given back
  // here: the chair, the computer, the sofa, the toilet or the sound. A new activity that takes
  // hold of something needs a case here too.
  switch (currentActivity) {
    case A::PlaySwing: ReleaseFromSwing(); break;
    case A::UseComputer:
      playerAudio->StopAudio();
      if (Computer* pc = computer.Get()) pc->UseComputer(false);
      break;
    case A::FireEx: playerAudio->StopAudio(); break;
    case A::Sleep:
      playerAudio->StopAudio();
      if (SitPos* sofa = sofaChair.Get()) sofa->InUse = false;
      break;
    case A::HaveShit:
      playerAudio->StopAudio();
      if (Toilet* t = toilet.Get()) t->InUse = false;
      break;
    case A::BurnKitchen:
    case A::BurnTable:
      // The victim waits for the spray to end: an interrupted spray or run ends it too.
      IsFireExting = false;
      playerAudio->StopAudio();
      break;
    default: break;
  }
  // Started last and meant to outlive the clean-up, so callers stop the old routines before the
  // reset; stopping them afterwards would end this one as well and leave Mother in the talk.
  StartRoutine(IEResetState(currentActivity));
}

void Father::ResetAnimation() {
  NPC::ResetAnimation();
  FatherAnimation* anim = fatherAnimation();
  // Switched off whatever the activity, since IEIdle serves Idle and the four LookAt activities,
  // which have no case below.
  anim->LookAround(false);
  using A = NPCActivity;
  switch (currentActivity) {
    case A::Livestream:
    case A::UseComputer:
    case A::FireEx:
    case A::DrinkCoffee:
    case A::Sleep:
    case A::TrollPlayer: anim->Release(); break;
    case A::PlaySwing:
      if (currentSwingChair.Get()) anim->Release();
      break;
    case A::Talking1:
    case A::Talking2: anim->Talking(false); break;
    default: break;
  }
}

void Father::UpdateBlink() {
  // Sleep is set when it is drawn, so blinking is already suspended on the walk to the sofa.
  if (currentActivity == NPCActivity::Sleep) return;
  NPC::UpdateBlink();
}

// ---- The voice handed to the base reactions ----

engine::Routine Father::IEHaveShit() {
  fatherAnimation()->HaveShit();
  // Waits for the whole base visit before the animation is let go and the next activity drawn. A
  // visit stopped halfway is cleaned up in ResetAction.
  co_await NPC::IEHaveShit();
  fatherAnimation()->Release();
  RandomAction();
}

// ---- Prank entries ----

namespace {
constexpr double kPeelFallSoundSeconds = 0.5;
constexpr double kPeelAngrySeconds = 1.6;
constexpr float kBoneRunSeconds = 3.f;
constexpr float kBoneStepSeconds = 0.05f;
// Comes to 1.2 degrees per step for each unit of runSpeed: at a speed of 5 he moves on by 6
// degrees every 0.05 s.
constexpr float kBoneDegreesPerSpeed = 12.f * 0.1f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr double kBoneFallSeconds = 2.88;
constexpr double kBoneStandSeconds = 1.32;
constexpr double kSpraySecondsPrank = 2.8;

// Clears the fire-extinguisher flag when the spray routine ends in any way: finished, stopped
// or its character gone.
struct FireExtingGuard {
  // A Ref and not a plain pointer, because the guard may be destroyed after Father is gone.
  engine::Ref<Father> father;
  ~FireExtingGuard() {
    if (Father* f = father.Get()) f->IsFireExting = false;
  }
};
}  // namespace

void Father::AngryEnd() {
  // The empty action means no chase follows, unlike after the flames. The prank is reported done
  // as soon as the anger has been started, not when it ends.
  StartRoutine(IEAngry({}));
  InvokePrankDone();
}

void Father::SlipBananaPeel() {
  // BeforePrank ends what he was doing, so it comes before the new position and activity; the
  // other prank entries begin the same way.
  BeforePrank();
  FatherPosition& p = *fatherPos();
  SetPos(family::AnchorAt(p.bananaPos, 0, "bananaPos"), true);
  SetActivity(NPCActivity::BananaPeel);
  MoveTo(family::AnchorAt(p.bananaPos, 1, "bananaPos").position());
}

// He falls at once, the sound of the fall follows after 0.5 s and the anger after another 1.6 s,
// 2.1 s in all.
engine::Routine Father::IEPeel() {
  engine::Log().info("prank {}: slips on the banana peel", name());
  family::PlayOneShot(StringConst::SOUND_SLIP_BANANA);
  fatherAnimation()->Fall();
  co_await engine::Seconds{kPeelFallSoundSeconds};
  family::PlayOneShot(StringConst::SOUND_BANAN_FALL);
  co_await engine::Seconds{kPeelAngrySeconds};
  AngryEnd();
}

void Father::RunBone() {
  BeforePrank();
  FatherPosition& p = *fatherPos();
  SetPos(family::AnchorAt(p.bonePos, 0, "bonePos"), true);
  SetActivity(NPCActivity::Bone);
  MoveTo(family::AnchorAt(p.bonePos, 1, "bonePos").position());
}

// Repeats the float countdown of IELookAroundBone instead of dividing, so rounding affects both
// alike. 3 / 0.05 is 60 on paper, but a tiny remainder above zero would add one more step. A
// change to either loop has to be made in both.
int Father::BoneRunSteps() {
  int steps = 0;
  float counter = kBoneRunSeconds;
  do {
    ++steps;
    counter -= kBoneStepSeconds;
  } while (counter > 0.f);
  return steps;
}

engine::Routine Father::IELookAroundBone() {
  FatherPosition& p = *fatherPos();
  engine::Transform& centre = family::AnchorOf(p.seesawPos, "seesawPos");
  auto* pet = dynamic_cast<Animal*>(dog.Get());
  LW_ASSERT(pet, "Father's dog of the bone prank is an Animal set on the scene");
  pet->SetChaseFatherPos();
  pet->Chase(&transform());
  fatherAnimation()->Run();
  // Leaving Bone matters: the run below calls MoveTo at every step, and an arrival still under
  // Bone would start this routine a second time. OnReachTarget has no case for RunAwayFromDog.
  SetActivity(NPCActivity::RunAwayFromDog);
  SetSpeed(runSpeed);
  family::PlayOneShot(StringConst::SOUND_GRANDPA_SCREAM);
  float counter = kBoneRunSeconds;
  do {
    // The angle is a member and is not reset here, so another run goes on from where the last one
    // ended.
    angle -= runSpeed * kBoneDegreesPerSpeed;
    const glm::vec3 c = centre.position();
    const float radians = angle * kRadiansPerDegree;
    // The goal is a point on a circle of seeSawradius around the seesaw, at the height of its
    // centre. Moving it a little each step makes him run round the circle.
    MoveTo({c.x + seeSawradius * std::cos(radians), c.y, c.z + seeSawradius * std::sin(radians)});
    co_await engine::Seconds{kBoneStepSeconds};
    counter -= kBoneStepSeconds;
  } while (counter > 0.f);
  SetActiveAgent(false);
  isMoving = false;
  // Looked up again because the dog may have gone during the run; the assertion above covered only
  // the start.
  if (auto* chaser = dynamic_cast<Animal*>(dog.Get())) chaser->StopChase();
  fatherAnimation()->Action();
  {
    NPCRagdoll* ragdoll = npcRagdoll.Get();
    engine::Transform* leg = ragdoll ? ragdoll->LeftUpperLeg.Get() : nullptr;
    // The stars appear at his left upper leg, or at his own position when there is no ragdoll or
    // no leg set.
    Spawner::Take(&Spawner::starHitEffectPool, leg ? leg->position() : transform().position());
  }
  engine::Log().info("prank {}: the dog caught him", name());
  PlayAudio(kVoices.hit);
  family::PlayOneShot(StringConst::SOUND_PUNCH[1]);
  co_await engine::Seconds{kBoneFallSeconds};
  PlayAudio(kVoices.standUp);
  co_await engine::Seconds{kBoneStandSeconds};
  AngryEnd();
}

// Only places him at the first anchor of the pair, without walking or setting an activity. For any
// other activity nothing but BeforePrank runs.
void Father::PrepareForFireExtPrank(NPCActivity activity) {
  BeforePrank();
  FatherPosition& p = *fatherPos();
  if (activity == NPCActivity::BurnKitchen)
    SetPos(family::AnchorAt(p.burnKitchenPos, 0, "burnKitchenPos"), true);
  else if (activity == NPCActivity::BurnTable)
    SetPos(family::AnchorAt(p.burnTablePos, 0, "burnTablePos"), true);
}

void Father::BurnRun(NPCActivity activity, const AnchorList& pair, const char* what) {
  BeforePrank();
  // Raised after the clean-up of BeforePrank, which clears it for an interrupted run.
  IsFireExting = true;
  SetPos(family::AnchorAt(pair, 0, what), true);
  // Has to come before MoveTo, which clears IsFireExting unless the activity is BurnKitchen or
  // BurnTable.
  SetActivity(activity);
  fatherAnimation()->Run1();
  // The run speed lasts until IEFireExtPrank calls ResetSpeed on arrival.
  SetSpeed(runSpeed);
  MoveTo(family::AnchorAt(pair, 1, what).position());
}

void Father::BurnTable() { BurnRun(NPCActivity::BurnTable, fatherPos()->burnTablePos, "burnTablePos"); }
void Father::BurnKitchen() { BurnRun(NPCActivity::BurnKitchen, fatherPos()->burnKitchenPos, "burnKitchenPos"); }

engine::Routine Father::IEFireExtPrank() {
  // Lives in the coroutine's frame, so its destructor also runs when the routine is stopped during
  // the spray and never reaches the lines below.
  FireExtingGuard guard{engine::Ref<Father>(this)};
  ResetSpeed();
  playerAudio->PlayAudio(StringConst::SOUND_FIRE_EXTINGUIST, true);
  fatherAnimation()->FireEx();
  co_await engine::Seconds{kSpraySecondsPrank};
  playerAudio->StopAudio();
  // The callback is optional and is called before the prank is reported done, while IsFireExting
  // is still true.
  if (OnFireExComplete.get()) OnFireExComplete.get()();
  StartRoutine(IEAngry({}));
  // The guard acts only when the routine's frame ends, so the flag is cleared by hand to be false
  // already when InvokePrankDone tells others.
  IsFireExting = false;
  InvokePrankDone();
}

void Father::OnDisable() {
  // Hidden (his raged form takes over) in the middle of the prank: the spray does not go on.
  IsFireExting = false;
  NPC::OnDisable();
}

}  // namespace game

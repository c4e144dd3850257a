/*
 * Runs Grandpa as a loop: an activity is drawn, he walks to its anchor, the arrival starts a
 * matching routine, and that routine usually ends by drawing again. currentActivity ties the steps
 * together, since the walk, the arrival and the clean-up each switch on it, while randomActionID
 * remembers which of several anchors he was sent to. Fishing is shared with Brother, who is called
 * when Grandpa sets off and must be let go when it ends. The burger and pig pen pranks skip the
 * draw and set the activity and target themselves. An activity left early is tidied in
 * ResetAction, which frees seats, rod and burger.
 */
#include "game/family/grandpa.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animals/chicken_coop_door.hpp"
#include "game/characters/animals/chicken_group.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/brother.hpp"
#include "game/minigames/fishing/fishing_rod.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/bathroom/toilet.hpp"
#include "game/props/seats/sit_pos.hpp"

namespace game {

LW_REGISTER_COMPONENT(Grandpa);

// The values are matched to the members of FamilyVoices by position, so an entry moved or inserted
// here shifts the ones after it.
const FamilyVoices Grandpa::kVoices = {StringConst::SOUND_MAN_HIT,
                                       StringConst::SOUND_GRANDPA_ANGRY,
                                       StringConst::SOUND_GRANDPA_ANGRY,
                                       StringConst::SOUND_GRANDPA_SCREAM,
                                       StringConst::SOUND_MAN_STAND,
                                       StringConst::SOUND_GRANDPA_ANGRY,
                                       true,
                                       "hulk-roar-sound-effect"};

namespace {
// Handed to ReducedTable as the number of rows to leave out. Fishing is the last row in
// InitActivitySelector, so keep it there when adding activities.
constexpr size_t kLeftOutWithoutAWatcher = 1;  // Fishing
constexpr int kGrandpaSwimLaps = 3;
// JumpArc waits only 0.18 s of this and its callers wait another 0.18 s after the splash. Change
// the three together, or he is placed on the water anchor before the arc is over.
constexpr float kGrandpaJumpArcSeconds = 0.36f;
// Added to the height of the point midway between take-off and landing.
constexpr float kGrandpaJumpArcHeight = 0.36f;
// Rolled once per cast, so a fishing takes two casts on average.
constexpr float kCatchChance = 0.5f;
// Brother's reactions to the fishing, by his reaction index.
constexpr int kBrotherMiss = 1;
constexpr int kBrotherCast = 2;
constexpr int kBrotherCatch = 3;
}  // namespace

void Grandpa::Describe(engine::Fields<Grandpa>& f) {
  f("waterSplashEffect", &Grandpa::waterSplashEffect)("waterSplashEffectPool", &Grandpa::waterSplashEffectPool)(
      "fogWhiteEffect", &Grandpa::fogWhiteEffect)("smokeEffectGO", &Grandpa::smokeEffectGO)(
      "fireThrowerEffect", &Grandpa::fireThrowerEffect)("hamburgerObject", &Grandpa::hamburgerObject)(
      "poolChair", &Grandpa::poolChair)("fishingRod", &Grandpa::fishingRod)(
      "fishingRodOutside", &Grandpa::fishingRodOutside)("brother", &Grandpa::brother)("chickenCoopDoor",
                                                                                      &Grandpa::chickenCoopDoor);
}

void Grandpa::RegisterMethods(engine::MethodBuilder<Grandpa>& m) {
  // PrankAction starts IEHamburger and IEChicken by these strings, so a routine renamed here must
  // be renamed in OnReachTarget too.
  m.Method("SetActiveHamburger", &Grandpa::SetActiveHamburger)
      .Method("EatHamburgerPrank", &Grandpa::EatHamburgerPrank)
      .Method("PigPrank", &Grandpa::PigPrank)
      .Routine("IEIdle", &Grandpa::IEIdle)
      .Routine("IEEatHamburger", &Grandpa::IEEatHamburger)
      .Routine("IESitAtPoolChair", &Grandpa::IESitAtPoolChair)
      .Routine("IESwim", &Grandpa::IESwim)
      .Routine("IEFishing", &Grandpa::IEFishing)
      .Routine("IEHamburger", &Grandpa::IEHamburger)
      .Routine("IEJumpToPond", &Grandpa::IEJumpToPond)
      .Routine("IEChicken", &Grandpa::IEChicken);
}

GrandParentAnimation* Grandpa::grandpaAnimation() {
  if (!_grandpaAnimation.Get())
    _grandpaAnimation = engine::Ref<GrandParentAnimation>(GetComponent<GrandParentAnimation>());
  return &family::CachedAs(_grandpaAnimation, npcAnimation, "Grandpa's animation driver is a GrandParentAnimation");
}

GrandpaPosition* Grandpa::grandpaPos() {
  return &family::CachedAs(_grandpaPos, pos, "Grandpa's anchors are a GrandpaPosition set on the scene");
}

FishingRodItem* Grandpa::fishingRodItem() {
  // Looked up on the rod lying outside and kept. With no such rod the result is null, which
  // DoAction treats as a free seat.
  if (!_fishingRodItem.Get())
    if (FishingRod* rod = fishingRodOutside.Get())
      _fishingRodItem = engine::Ref<FishingRodItem>(rod->GetComponent<FishingRodItem>());
  return _fishingRodItem.Get();
}

void Grandpa::Start() {
  NPC::Start();
  family::FirstFrame(*this);
  RandomAction();
}

void Grandpa::InitActivitySelector() {
  using A = NPCActivity;
  // The weights add up to 56, so Idle comes up in 15 of 56 draws, about 27%, and HaveShit in 1 of
  // 56. Without Fishing the sum is 51 and Idle rises to about 29%.
  nPCActivityPickUp = MakeActivityTable({{A::Idle, 15},
                                         {A::EatHamburger, 5},
                                         {A::LookAtPigsty, 5},
                                         {A::LookAtBirdCage, 5},
                                         {A::SitAtPoolChair, 5},
                                         {A::Swim, 5},
                                         {A::LookAtMirror, 5},
                                         {A::LookAtFlower, 5},
                                         {A::HaveShit, 1},
                                         {A::Fishing, 5}});
  nPCActivitySelector = WeightedSelector(nPCActivityPickUp);
}

void Grandpa::InitActivitySelectorWithExcept() {
  // Built from the full table, so InitActivitySelector has to run first.
  nPCActivityPickUpWithExcept = ReducedTable(nPCActivityPickUp, kLeftOutWithoutAWatcher);
  nPCActivitySelectorWithExcept = WeightedSelector(nPCActivityPickUpWithExcept);
}

// ---- Brother's side of the fishing ----

bool Grandpa::IsBrotherComing() const {
  // Brother counts as coming while he is active in the scene, in the Fishing activity, free of
  // pranks, and either walking or already at his spot. IEFishing relies on this both to wait and
  // to give up.
  const Brother* watcher = brother.Get();
  if (!watcher || !watcher->gameObject().activeInHierarchy()) return false;
  if (watcher->currentActivity != NPCActivity::Fishing || watcher->IsInPrankAction()) return false;
  // A watcher who gave up his walk stands in the activity without coming.
  return watcher->isMoving || watcher->isAtTalkingPos;
}

void Grandpa::ReleaseBrother() {
  Brother* watcher = brother.Get();
  // Brother may have moved on to something else by now; the activity check keeps a late call from
  // interrupting that.
  if (!watcher || watcher->currentActivity != NPCActivity::Fishing) return;
  watcher->ForceIdle();
  watcher->RandomAction();
}

void Grandpa::HoldRod(bool hold) {
  // Two rods stand in for one: the rod in his hands and the rod outside are shown in turn, so
  // exactly one of them is switched on by each call.
  if (FishingRod* rod = fishingRod.Get()) {
    rod->isNPCHold = hold;
    rod->gameObject().SetActive(hold);
  }
  if (FishingRod* outside = fishingRodOutside.Get()) outside->gameObject().SetActive(!hold);
}

void Grandpa::EndFishing() {
  // Puts away the rod and the pose but neither draws a new activity nor releases Brother; that is
  // left to the caller.
  fishingRunning_ = false;
  if (FishingRod* rod = fishingRod.Get()) rod->StopHookFish();
  grandpaAnimation()->Release();
  HoldRod(false);
}

// ---- The draw ----

void Grandpa::RandomAction() {
  NPC::RandomAction();
  // A fishing that lost its activity from outside (its watcher left) ends here, before the draw.
  if (fishingRunning_) {
    // The routine has to stop before the clean-up, or it would go on casting with the rod put
    // away. IEFishing clears fishingRunning_ before its own calls to RandomAction, so it does not
    // stop itself here.
    StopRoutine(fishing_);
    EndFishing();
  }
  Brother* watcher = brother.Get();
  // The flag asks for the draw without Fishing, as in RandomActionWithExcept. It is set when there
  // is no Brother or he cannot be called.
  family::Draw(*this, !watcher || watcher->CannotCallToAction());
  DoAction();
}

void Grandpa::RandomActionWithExcept() {
  NPC::RandomAction();
  family::Draw(*this, true);
  DoAction();
}

void Grandpa::DoAction() {
  GrandpaPosition& p = *grandpaPos();
  using A = NPCActivity;
  // Only drawn activities have a case. Prank activities choose their own targets and fall through
  // to the default.
  switch (currentActivity) {
    case A::Idle:
      // The arrival uses randomActionID as the index into this same list, so both places must name
      // the same anchors.
      WalkToOneOf(p.enjoyPaintingPos, "enjoyPaintingPos");
      break;
    case A::SitAtPoolChair:
      WalkToOneOf(p.sitAtPoolChairPos, "sitAtPoolChairPos");
      break;
    // Anchor 0 is the edge he jumps from; anchor 1 is where he lands in the water.
    case A::Swim: MoveTo(family::AnchorAt(p.swimPos, 0, "swimPos").position()); break;
    case A::Fishing:
      // The seat at the rod is taken, so he draws again from the table without Fishing, which
      // keeps the redraw from coming back to this branch.
      if (FishingRodItem* seat = fishingRodItem(); seat && seat->InUse) {
        RandomActionWithExcept();
        break;
      }
      WalkTo(p.fishingPos, "fishingPos");
      // Brother is called as Grandpa sets off, so both walk at the same time. IEFishing waits for
      // him if Grandpa gets there first.
      if (Brother* watcher = brother.Get()) watcher->MoveToWathFishing();
      break;
    case A::EatHamburger: WalkTo(p.eatHamburgerPos, "eatHamburgerPos"); break;
    case A::LookAtPigsty: WalkTo(p.lookAtPigstyPos, "lookAtPigstyPos"); break;
    case A::LookAtBirdCage: WalkTo(p.lookAtBirdCagePos, "lookAtBirdCagePos"); break;
    case A::LookAtMirror: WalkTo(p.lookAtMirrorPos, "lookAtMirrorPos"); break;
    case A::LookAtFlower: WalkTo(p.lookAtFlowerPos, "lookAtFlowerPos"); break;
    case A::HaveShit: WalkTo(p.shitPos, "shitPos"); break;
    default: break;
  }
}

void Grandpa::OnHasNoPath() {
  // Brother was already called when this walk began, so he is released before Grandpa turns to
  // something else.
  if (currentActivity == NPCActivity::Fishing) ReleaseBrother();
  RandomAction();
}

void Grandpa::MoveTo(glm::vec3 position) {
  // The jump into the pond switches the agent off. It has to be on again before the base class
  // asks it for a path.
  if (engine::nav::NavMeshAgent* a = agent()) a->SetEnabled(true);
  NPC::MoveTo(position);
  grandpaAnimation()->Move(true);
}

// ---- Arrivals ----

void Grandpa::OnReachTarget() {
  NPC::OnReachTarget();
  grandpaAnimation()->Move(false);
  GrandpaPosition& p = *grandpaPos();
  using A = NPCActivity;
  switch (currentActivity) {
    case A::Idle:
      SetPosSmooth(family::AnchorAt(p.enjoyPaintingPos, static_cast<size_t>(randomActionID), "enjoyPaintingPos"));
      StartRoutine(IEIdle(5));
      break;
    case A::LookAtPigsty:
      Snap(p.lookAtPigstyPos, "lookAtPigstyPos");
      StartRoutine(IEIdle(6));
      break;
    case A::LookAtBirdCage:
      Snap(p.lookAtBirdCagePos, "lookAtBirdCagePos");
      StartRoutine(IEIdle(10));
      break;
    case A::LookAtMirror:
      Snap(p.lookAtMirrorPos, "lookAtMirrorPos");
      StartRoutine(IEIdle(6));
      break;
    case A::LookAtFlower:
      Snap(p.lookAtFlowerPos, "lookAtFlowerPos");
      StartRoutine(IEIdle(6));
      break;
    case A::EatHamburger:
      Snap(p.eatHamburgerPos, "eatHamburgerPos");
      StartRoutine(IEEatHamburger());
      break;
    case A::SitAtPoolChair: {
      const size_t index = static_cast<size_t>(randomActionID);
      SitPos* chair = index < poolChair.size() ? poolChair[index].Get() : nullptr;
      LW_ASSERT(chair, "Grandpa's pool chairs are set on the scene, one per chair anchor");
      // The chair is claimed only when he sits down, so someone else may have taken it during the
      // walk. He then draws again.
      if (chair->InUse) {
        RandomAction();
        break;
      }
      SetPosSmooth(family::AnchorAt(p.sitAtPoolChairPos, index, "sitAtPoolChairPos"));
      StartRoutine(IESitAtPoolChair());
      break;
    }
    case A::Swim:
      // Arrivals during his laps start nothing. Reaching the edge already in the water with no
      // laps to swim would leave him standing there: he draws again.
      if (IsSwimming()) {
        if (!IsRoutineRunning(swim_)) RandomAction();
        break;
      }
      SetPosSmooth(family::AnchorAt(p.swimPos, 0, "swimPos"));
      // The lap loop moves him with MoveTo, so its arrivals come back to this case. The kept
      // handle tells laps in progress from a swim with no laps left.
      swim_ = StartRoutine(IESwim());
      break;
    case A::Fishing:
      Snap(p.fishingPos, "fishingPos");
      fishing_ = StartRoutine(IEFishing());
      break;
    case A::HaveShit:
      // A false result means the toilet visit did not start, so he needs another activity.
      if (!family::ArriveAtToilet(*this)) RandomAction();
      break;
    case A::ChasePlayer: family::ChaseArrival(*this); break;
    case A::EatHamburgerPrank: PrankAction(family::AnchorAt(p.sitChairPos, 2, "sitChairPos"), "IEHamburger"); break;
    case A::RunToPond:
      // Ends the looping scream that IEHamburger started for the run to the pond.
      if (SoundManager* sound = SoundManager::Instance()) sound->StopLoopSoundFx();
      StartRoutine(IEJumpToPond());
      break;
    case A::BackToShore:
      // The burger returns as the follow-up of the angry pose, while the prank-done callback fires
      // in this same step without waiting for the pose to end.
      StartRoutine(IEAngry([this] { SetActiveHamburger(true); }));
      InvokePrankDone();
      break;
    case A::Pig: PrankAction(family::AnchorAt(p.pigPos, 1, "pigPos"), "IEChicken"); break;
    default: break;
  }
}

// ---- Routines ----

engine::Routine Grandpa::IEIdle(float time) {
  co_await engine::Seconds{time};
  RandomAction();
}

engine::Routine Grandpa::IEEatHamburger() {
  // He sits for 2 s, the burger disappears, he gains 15 HP at 3.5 s and the burger is back at 4.5
  // s. If he is interrupted, ResetAction puts it back.
  grandpaAnimation()->SitChair();
  co_await engine::Seconds{2};
  SetActiveHamburger(false);
  grandpaAnimation()->EatHamburger(false);
  co_await engine::Seconds{1.5};
  AddHP(15);
  co_await engine::Seconds{1};
  SetActiveHamburger(true);
  RandomAction();
}

engine::Routine Grandpa::IESitAtPoolChair() {
  SitPos* chair = poolChair[static_cast<size_t>(randomActionID)].Get();
  // Claims the chair for 15 s. It is freed either below or, if he is interrupted, in ResetAction.
  // Both use randomActionID, so that index must not change while he sits.
  if (chair) chair->InUse = true;
  grandpaAnimation()->Sitting();
  co_await engine::Seconds{15};
  grandpaAnimation()->Release();
  if (SitPos* c = poolChair[static_cast<size_t>(randomActionID)].Get()) c->InUse = false;
  RandomAction();
}

// Moves him along a path whose middle point is raised: from height 0 to height -1 the middle lies
// at -0.5 + 0.36 = -0.14. It returns after 0.18 s, halfway through the tween, so the caller can
// time its splash and must wait for the rest itself.
engine::Routine Grandpa::JumpArc(glm::vec3 to) {
  engine::Transform& self = transform();
  const glm::vec3 from = self.position();
  const glm::vec3 path[] = {from, (from + to) * 0.5f + glm::vec3(0.f, kGrandpaJumpArcHeight, 0.f), to};
  engine::tween::Path(self, path, kGrandpaJumpArcSeconds).SetEase(engine::tween::Ease::Linear);
  co_await engine::Seconds{0.18};
}

engine::Routine Grandpa::IESwim() {
  GrandpaPosition& p = *grandpaPos();
  PlayAudio(StringConst::SOUND_JUMP_INTO_POND);
  grandpaAnimation()->Jump();
  co_await engine::Seconds{0.3};
  co_await JumpArc(family::AnchorAt(p.swimPos, 1, "swimPos").position());
  PlayAudio(StringConst::SOUND_WATER_SPLASH);
  if (engine::render::ParticleSystem* splash = waterSplashEffectPool.Get()) splash->Play();
  co_await engine::Seconds{0.18};
  grandpaAnimation()->Swim(true);
  // The arc has ended by now, so the tween no longer competes with this placement.
  SetPos(family::AnchorAt(p.swimPos, 1, "swimPos"), true);
  for (int lap = 0; lap < kGrandpaSwimLaps; ++lap) {
    const size_t index = static_cast<size_t>(random().Range(0, static_cast<int>(p.freeSwimPos.size())));
    const glm::vec3 point = family::AnchorAt(p.freeSwimPos, index, "freeSwimPos").position();
    const float distance = glm::distance(transform().position(), point);
    MoveTo(point);
    // The wait is estimated from the straight-line distance instead of waiting for the arrival: 6
    // m at speed 2 gives 3 s plus a rest of 1 to 3 s. The speed check avoids dividing by zero.
    co_await engine::Seconds{(currentSpeed > 0.f ? distance / currentSpeed : 0.f) + random().Range(1.f, 3.f)};
  }
  grandpaAnimation()->Swim(false);
  RandomAction();
}

engine::Routine Grandpa::IEFishing() {
  // Set before the first wait, so that a RandomAction from elsewhere finds the fishing running and
  // clears it up.
  fishingRunning_ = true;
  HoldRod(true);
  // The watcher is waited for only while he is on his way: one who cannot come ends the fishing.
  co_await engine::Until([this] {
    const Brother* watcher = brother.Get();
    return (watcher && watcher->isAtTalkingPos && IsBrotherComing()) || !IsBrotherComing();
  });
  // The wait ends both when Brother has arrived and when he has stopped coming, so the condition
  // is tested again to tell the two apart.
  if (!IsBrotherComing()) {
    engine::Log().info("fishing {}: no watcher comes", gameObject().name());
    EndFishing();
    RandomAction();
    co_return;
  }
  FishingRod* rod = fishingRod.Get();
  LW_ASSERT(rod, "Grandpa's rod is set on the scene");
  // Repeats until a fish is caught, with no limit on the casts. One cast takes 1.7 + 1 + (3 to 5)
  // + 2.36 s, about 8 to 10 s.
  for (;;) {
    grandpaAnimation()->Fishing();
    PlayAudio(StringConst::SOUND_FISHING_ROD_WOOSH);
    if (Brother* watcher = brother.Get()) watcher->Reaction(kBrotherCast);
    co_await engine::Seconds{1.7};
    rod->ForceDropDayCau();
    co_await engine::Seconds{1};
    rod->PlaySplashWater();
    co_await engine::Seconds{random().Range(3.f, 5.f)};
    grandpaAnimation()->CatchFish();
    rod->StopHookFish();
    const bool caught = random().Value() < kCatchChance;
    // The result is settled before the last wait, so Brother reacts while Grandpa is still pulling
    // in the line.
    if (Brother* watcher = brother.Get()) watcher->Reaction(caught ? kBrotherCatch : kBrotherMiss);
    engine::Log().info("fishing {}: {}", gameObject().name(), caught ? "a fish" : "nothing");
    co_await engine::Seconds{2.36};
    if (caught) break;
  }
  PlayAudio(StringConst::SOUND_FISH_SUCCESS);
  AddHP(10);
  grandpaAnimation()->Release();
  // Must be cleared before RandomAction below, which would otherwise take this fishing for an
  // abandoned one and stop the routine that is calling it.
  fishingRunning_ = false;
  HoldRod(false);
  RandomAction();
  ReleaseBrother();
}

// ---- The spicy burger ----

void Grandpa::EatHamburgerPrank() {
  GrandpaPosition& p = *grandpaPos();
  // First link of a chain driven by arrivals: he walks to the chair, IEHamburger sends him running
  // to the pond edge, IEJumpToPond takes him into the water, and the BackToShore arrival ends the
  // prank.
  BeforePrank();
  SetPos(family::AnchorAt(p.sitChairPos, 0, "sitChairPos"), true);
  SetActivity(NPCActivity::EatHamburgerPrank);
  MoveTo(family::AnchorAt(p.sitChairPos, 1, "sitChairPos").position());
}

engine::Routine Grandpa::IEHamburger() {
  GrandpaPosition& p = *grandpaPos();
  SetPos(family::AnchorAt(p.sitChairPos, 2, "sitChairPos"), true);
  grandpaAnimation()->SitChair();
  co_await engine::Seconds{1.1};
  SetActiveHamburger(false);
  grandpaAnimation()->EatHamburger(true);
  co_await engine::Seconds{0.8};
  family::PlayOneShot(StringConst::SOUND_BITE_HAMBURGER);
  co_await engine::Seconds{0.7};
  family::PlayOneShot(StringConst::SOUND_EAT_HAMBURGER);
  co_await engine::Seconds{1};
  PlayEmoji(Emoji::Alert);
  family::PlayOneShot(StringConst::SOUND_SPICY);
  if (engine::render::ParticleSystem* fire = fireThrowerEffect.Get()) fire->Play();
  co_await engine::Seconds{0.5};
  // 4.1 s after he sits down, the walk becomes a run. This speed lasts until ResetSpeed in
  // IEJumpToPond.
  SetSpeed(runSpeed);
  grandpaAnimation()->Run();
  MoveTo(family::AnchorAt(p.runPondPos, 0, "runPondPos").position());
  if (engine::GameObject* smoke = smokeEffectGO.Get()) smoke->SetActive(true);
  // Makes the arrival at the pond edge start the jump instead of the meal again.
  SetActivity(NPCActivity::RunToPond);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_GRANDPA_SCREAM, true);
}

engine::Routine Grandpa::IEJumpToPond() {
  GrandpaPosition& p = *grandpaPos();
  // The tween moves the transform directly, so the agent is off during the jump. The MoveTo at the
  // end switches it on again.
  SetActiveAgent(false);
  family::PlayOneShot(StringConst::SOUND_GRANDPA_JUMP);
  grandpaAnimation()->Jump();
  co_await engine::Seconds{0.3};
  co_await JumpArc(family::AnchorAt(p.runPondPos, 1, "runPondPos").position());
  family::PlayOneShot(StringConst::SOUND_WATER_SPLASH);
  if (engine::render::ParticleSystem* splash = waterSplashEffect.Get()) splash->Play();
  if (engine::GameObject* smoke = smokeEffectGO.Get()) smoke->SetActive(false);
  co_await engine::Seconds{0.18};
  family::PlayOneShot(StringConst::SOUND_JUMP_INTO_POND);
  if (engine::render::ParticleSystem* fog = fogWhiteEffect.Get()) fog->Play();
  SetPos(family::AnchorAt(p.runPondPos, 1, "runPondPos"), true);
  ResetSpeed();
  co_await engine::Seconds{2};
  if (engine::render::ParticleSystem* fog = fogWhiteEffect.Get()) fog->Stop();
  SetActivity(NPCActivity::BackToShore);
  MoveTo(family::AnchorAt(p.runPondPos, 0, "runPondPos").position());
}

void Grandpa::SetActiveHamburger(bool active) {
  if (engine::GameObject* burger = hamburgerObject.Get()) burger->SetActive(active);
}

// ---- The pig pen ----

void Grandpa::PigPrank() {
  GrandpaPosition& p = *grandpaPos();
  BeforePrank();
  SetPos(family::AnchorAt(p.pigPos, 0, "pigPos"), true);
  // Set before the walk, because the arrival at the pen looks at the activity to start IEChicken.
  SetActivity(NPCActivity::Pig);
  MoveTo(family::AnchorAt(p.pigPos, 1, "pigPos").position());
}

engine::Routine Grandpa::IEChicken() {
  ChickenCoopDoor* door = chickenCoopDoor.Get();
  LW_ASSERT(door, "Grandpa's pig pen door is set on the scene");
  // Panic has no case in OnReachTarget, so a late arrival cannot start this routine a second time.
  SetActivity(NPCActivity::Panic);
  door->SetOpenClose(true);
  if (ChickenGroup* group = door->chickenGroup.Get()) group->StartRun();
  family::PlayOneShot(StringConst::SOUND_GRANDPA_SCREAM);
  grandpaAnimation()->Panic(true);
  co_await engine::Seconds{1};
  grandpaAnimation()->Panic(false);
  family::PlayOneShot(StringConst::SOUND_SLIP_BANANA);
  family::PlayOneShot(StringConst::SOUND_PUNCH[1]);
  grandpaAnimation()->Fall();
  co_await engine::Seconds{0.5};
  family::PlayOneShot(StringConst::SOUND_BANAN_FALL);
  co_await engine::Seconds{0.5};
  PlayAudio(StringConst::SOUND_MAN_STAND);
  // The door is fetched again because the scene may have changed during the waits above.
  if (ChickenCoopDoor* d = chickenCoopDoor.Get())
    if (ChickenGroup* group = d->chickenGroup.Get()) group->SetActiveShit(true);
  co_await engine::Seconds{1.5};
  // No follow-up is needed here, unlike after the burger, and the prank-done callback again fires
  // in the same step.
  StartRoutine(IEAngry({}));
  InvokePrankDone();
}

// ---- Clean-up ----

engine::Routine Grandpa::IEResetState(NPCActivity activity) {
  // Brother is released only at the end of the frame, after the code that triggered the reset has
  // run. The activity comes in as a parameter because currentActivity may have changed by then.
  co_await engine::EndOfFrame{};
  if (activity == NPCActivity::Fishing) ReleaseBrother();
}

void Grandpa::ResetAction() {
  // The activity being left is still in currentActivity here.
  NPC::ResetAction();
  using A = NPCActivity;
  switch (currentActivity) {
    case A::SitAtPoolChair:
      // The bounds check also covers a negative randomActionID, which turns into a huge size_t and
      // fails the comparison.
      if (static_cast<size_t>(randomActionID) < poolChair.size())
        if (SitPos* chair = poolChair[static_cast<size_t>(randomActionID)].Get()) chair->InUse = false;
      break;
    case A::Fishing:
      if (FishingRod* rod = fishingRod.Get()) rod->StopHookFish();
      // Reads the cached reference directly, so the reset neither looks up the animation nor fails
      // when none has been cached.
      if (GrandParentAnimation* anim = _grandpaAnimation.Get()) anim->Release();
      fishingRunning_ = false;
      HoldRod(false);
      break;
    case A::HaveShit:
      playerAudio->StopAudio();
      // Frees the toilet for others when the visit is cut short.
      if (Toilet* t = toilet.Get()) t->InUse = false;
      break;
    case A::EatHamburger:
      // A meal cut short puts his burger back on the chair.
      SetActiveHamburger(true);
      break;
    default: break;
  }
  // Started for whichever activity is being left, though only Fishing has work to do there.
  StartRoutine(IEResetState(currentActivity));
}

void Grandpa::ResetAnimation() {
  NPC::ResetAnimation();
  // The swim pose is a switch that IESwim turns off only after its last lap, so a swim cut short
  // needs it cleared here.
  npcAnimation->Swim(false);
}

// ---- The voice handed to the base reactions ----

engine::Routine Grandpa::IEHaveShit() {
  grandpaAnimation()->HaveShit();
  // The base routine runs to its end inside this one; only then is the pose released and the next
  // activity drawn.
  co_await NPC::IEHaveShit();
  grandpaAnimation()->Release();
  RandomAction();
}

}  // namespace game

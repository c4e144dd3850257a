/*
 * Runs Granny as a loop: a weighted draw picks an activity, she walks to its anchor, and the
 * arrival starts a timed routine that ends in the next draw. Props cut into this loop through the
 * prank entries, which move her to a start anchor and send her on a walk whose arrival starts the
 * prank's routine. currentActivity and randomActionID carry the choice from the walk to the
 * arrival, so both must stay unchanged until she gets there. Routines can be stopped halfway, so
 * ResetAction and ResetAnimation undo what an unfinished one leaves behind, such as a claimed sofa
 * seat or a hidden burger.
 */
#include "game/family/granny.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/bathroom/toilet.hpp"
#include "game/props/kitchen/food.hpp"
#include "game/props/pranks/archery_board_prank.hpp"
#include "game/props/pranks/firework_box.hpp"
#include "game/props/seats/sit_pos.hpp"

namespace game {

LW_REGISTER_COMPONENT(Granny);

// Filled by position, so the order must follow the fields of FamilyVoices; two swapped sounds
// would still compile.
const FamilyVoices Granny::kVoices = {StringConst::SOUND_WOMAN_HIT,
                                      StringConst::SOUND_GRANNY_ANGRY,
                                      StringConst::SOUND_GRANNY_ANGRY,
                                      StringConst::SOUND_GRANNY_SCREAM,
                                      StringConst::SOUND_WOMAN_STAND,
                                      StringConst::SOUND_GRANNY_ANGRY,
                                      true,
                                      "mother_rage"};

namespace {
// At 2 seconds a scream, the panic lasts 6 seconds.
constexpr int kFireworkScreams = 3;
// At 1 second a run, she flees the bees for 3 seconds.
constexpr int kBeeRuns = 3;
}  // namespace

void Granny::Describe(engine::Fields<Granny>& f) {
  f("sofaChair", &Granny::sofaChair)("beeHive", &Granny::beeHive)("hamburgerObject", &Granny::hamburgerObject)(
      "fireworkBox", &Granny::fireworkBox);
}

void Granny::RegisterMethods(engine::MethodBuilder<Granny>& m) {
  // OnReachTarget hands prank routines to PrankAction as text, such as "IESpider", so the names
  // here and there must change together; the compiler does not check them.
  m.Method("SetActiveHamburger", &Granny::SetActiveHamburger)
      .Method("DrinkSpiderCup", &Granny::DrinkSpiderCup)
      .Method("Firework", &Granny::Firework)
      .Method("GoToGarden", &Granny::GoToGarden)
      .Method("Painting", &Granny::Painting)
      .Method("RunBeeHive", &Granny::RunBeeHive)
      .Method("HitByLawnMower", &Granny::HitByLawnMower)
      .Routine("IEIdle", &Granny::IEIdle)
      .Routine("IESitAtArmChair", &Granny::IESitAtArmChair)
      .Routine("IEGardening", &Granny::IEGardening)
      .Routine("IESitAtSofa", &Granny::IESitAtSofa)
      .Routine("IEEatHamburger", &Granny::IEEatHamburger)
      .Routine("IESpider", &Granny::IESpider)
      .Routine("IEFirework", &Granny::IEFirework)
      .Routine("IEGardenPrank", &Granny::IEGardenPrank)
      .Routine("IEHitByLawnMower", &Granny::IEHitByLawnMower)
      .Routine("IEPainting", &Granny::IEPainting)
      .Routine("IEBeeHive", &Granny::IEBeeHive);
}

GrandParentAnimation* Granny::grannyAnimation() {
  // Her own object is searched first, and npcAnimation is handed over as the other source. Callers
  // use the result without a null check.
  if (!_grannyAnimation.Get())
    _grannyAnimation = engine::Ref<GrandParentAnimation>(GetComponent<GrandParentAnimation>());
  return &family::CachedAs(_grannyAnimation, npcAnimation, "Granny's animation driver is a GrandParentAnimation");
}

GrannyPosition* Granny::grannyPos() {
  return &family::CachedAs(_grannyPos, pos, "Granny's anchors are a GrannyPosition set on the scene");
}

void Granny::Start() {
  NPC::Start();
  family::FirstFrame(*this);
  RandomAction();
}

void Granny::InitActivitySelector() {
  using A = NPCActivity;
  // The weights add up to 46: looking around has 15 of 46, about 33%, and the toilet 1 of 46,
  // about 2%. Pranks and the chase are left out, so this table cannot start them.
  nPCActivityPickUp = MakeActivityTable({{A::Idle, 15},
                                         {A::SitAtArmChair, 5},
                                         {A::Gardening, 5},
                                         {A::LookAtKitchen, 5},
                                         {A::SitAtSofa, 5},
                                         {A::StandAtRuler, 5},
                                         {A::EatHamburger, 5},
                                         {A::HaveShit, 1}});
  nPCActivitySelector = WeightedSelector(nPCActivityPickUp);
}

// ---- The draw ----

void Granny::RandomAction() {
  NPC::RandomAction();
  GrannyPosition& p = *grannyPos();
  using A = NPCActivity;
  // The draw decides the activity and the switch only sends her walking. What she does there is
  // chosen in OnReachTarget, which must use the same anchor list for the same activity.
  switch (family::Draw(*this, false)) {
    case A::Idle: WalkToOneOf(p.enjoyPaintingPos, "enjoyPaintingPos"); break;
    // Anchor 0 is where she walks to, in front of the chair; anchor 1 is the place she is moved to
    // on arrival.
    case A::SitAtArmChair: MoveTo(family::AnchorAt(p.sitAtArmChairPos, 0, "sitAtArmChairPos").position()); break;
    case A::Gardening: WalkTo(p.gardeningPos, "gardeningPos"); break;
    case A::LookAtKitchen: WalkTo(p.lookAtKitchenPos, "lookAtKitchenPos"); break;
    case A::SitAtSofa: WalkToOneOf(p.sitAtSofaPos, "sitAtSofaPos"); break;
    case A::StandAtRuler: WalkTo(p.standAtRulerPos, "standAtRulerPos"); break;
    case A::EatHamburger: WalkTo(p.eatPos, "eatPos"); break;
    case A::HaveShit: WalkTo(p.shitPos, "shitPos"); break;
    default: break;
  }
}

// An anchor she cannot reach is given up for a new draw, so the loop does not stall.
void Granny::OnHasNoPath() { RandomAction(); }

void Granny::MoveTo(glm::vec3 position) {
  // IEBeeHive leaves the agent switched off, so it is turned on here before the base asks for a
  // path.
  if (engine::nav::NavMeshAgent* a = agent()) a->SetEnabled(true);
  NPC::MoveTo(position);
  grannyAnimation()->Move(true);
}

// ---- Arrivals ----

void Granny::OnReachTarget() {
  NPC::OnReachTarget();
  grannyAnimation()->Move(false);
  GrannyPosition& p = *grannyPos();
  using A = NPCActivity;
  // currentActivity was set by the draw or by EnterPrank before the walk began. An activity
  // without a case starts nothing here, which IEBeeHive relies on while she runs.
  switch (currentActivity) {
    case A::Idle:
      SetPosSmooth(family::AnchorAt(p.enjoyPaintingPos, static_cast<size_t>(randomActionID), "enjoyPaintingPos"));
      StartRoutine(IEIdle(5));
      break;
    case A::SitAtArmChair:
      SetPosSmooth(family::AnchorAt(p.sitAtArmChairPos, 1, "sitAtArmChairPos"));
      StartRoutine(IESitAtArmChair());
      break;
    case A::Gardening:
      Snap(p.gardeningPos, "gardeningPos");
      StartRoutine(IEGardening());
      break;
    case A::LookAtKitchen:
      Snap(p.lookAtKitchenPos, "lookAtKitchenPos");
      StartRoutine(IEIdle(10));
      break;
    case A::SitAtSofa: {
      const size_t index = static_cast<size_t>(randomActionID);
      SitPos* seat = index < sofaChair.size() ? sofaChair[index].Get() : nullptr;
      // An index past the end of sofaChair gives null above, so this catches both a list that is
      // too short and an empty entry.
      LW_ASSERT(seat, "Granny's sofa seats are set on the scene, one per seat anchor");
      // The seat is not reserved during the walk, so someone else may have sat down meanwhile; she
      // then draws again.
      if (seat->InUse) {
        RandomAction();
        break;
      }
      SetPosSmooth(family::AnchorAt(p.sitAtSofaPos, index, "sitAtSofaPos"));
      StartRoutine(IESitAtSofa());
      break;
    }
    case A::StandAtRuler:
      Snap(p.standAtRulerPos, "standAtRulerPos");
      StartRoutine(IEIdle(6));
      break;
    case A::EatHamburger: {
      Food* burger = hamburgerObject.Get();
      LW_ASSERT(burger, "Granny's burger is set on the scene");
      // A burger in use or hidden counts as taken. That is why every routine that hides it has to
      // show it again.
      if (!burger->InUse && burger->gameObject().activeSelf()) {
        Snap(p.eatPos, "eatPos");
        StartRoutine(IEEatHamburger());
      } else {
        DefendHamburger();
      }
      break;
    }
    case A::HaveShit:
      // When the arrival at the toilet is refused, no routine will run, so the next draw must be
      // made here.
      if (!family::ArriveAtToilet(*this)) RandomAction();
      break;
    case A::ChasePlayer: family::ChaseArrival(*this); break;
    // Prank arrivals use anchor 1, the target of the walk that EnterPrank began at anchor 0. The
    // garden prank has a single anchor for both.
    case A::Spider: PrankAction(family::AnchorAt(p.spiderPos, 1, "spiderPos"), "IESpider"); break;
    case A::Firework: PrankAction(family::AnchorAt(p.fireworkPos, 1, "fireworkPos"), "IEFirework"); break;
    case A::GardenPrank: PrankAction(family::AnchorOf(p.gardenPrankPos, "gardenPrankPos"), "IEGardenPrank"); break;
    case A::PaintingPrank: PrankAction(family::AnchorAt(p.viewPaintingPos, 1, "viewPaintingPos"), "IEPainting"); break;
    case A::BeeHivePrank: PrankAction(family::AnchorAt(p.beeHivePos, 1, "beeHivePos"), "IEBeeHive"); break;
    default: break;
  }
}

void Granny::DefendHamburger() {
  // The chase is passed as a callback to the anger routine, while the burger is sent home within
  // this same call, without waiting for the anger.
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
  Food* burger = hamburgerObject.Get();
  if (!burger) return;
  // The burger goes home from the player's hands too: let go of it there first.
  if (Player* p = player.Get())
    if (PlayerInteraction* hands = p->playerInteraction(); hands && hands->targetInteractingObject.Get() == burger)
      hands->DropItem(false);
  burger->Respawn();
}

// ---- Routines ----

engine::Routine Granny::IEIdle(float time) {
  // Shared by three activities: 5 seconds at a painting, 10 at the kitchen and 6 at the ruler.
  co_await engine::Seconds{time};
  RandomAction();
}

engine::Routine Granny::IESitAtArmChair() {
  PlayAudio(StringConst::SOUND_GRANNY_SIGH);
  grannyAnimation()->Sitting();
  co_await engine::Seconds{9};
  // The sitting pose is released before the draw, because the draw can set her walking at once.
  grannyAnimation()->Release();
  RandomAction();
}

engine::Routine Granny::IEGardening() {
  grannyAnimation()->Gardening(true);
  co_await engine::Seconds{8};
  grannyAnimation()->Gardening(false);
  RandomAction();
}

engine::Routine Granny::IESitAtSofa() {
  // The seat is claimed only now that she sits. The index needs no check, since OnReachTarget
  // tested it just before starting this routine.
  if (SitPos* seat = sofaChair[static_cast<size_t>(randomActionID)].Get()) seat->InUse = true;
  PlayAudio(StringConst::SOUND_GRANNY_SIGH);
  grannyAnimation()->SitChair();
  co_await engine::Seconds{15};
  // The seat is freed before the next draw, while randomActionID still points to it. If the
  // routine is stopped during the 15 seconds, ResetAction frees it instead.
  if (SitPos* seat = sofaChair[static_cast<size_t>(randomActionID)].Get()) seat->InUse = false;
  RandomAction();
}

engine::Routine Granny::IEEatHamburger() {
  grannyAnimation()->SitChair();
  co_await engine::Seconds{2};
  // The burger is hidden from second 2 to second 4.5, and the 15 HP come at second 3.5, so a meal
  // stopped earlier gives none.
  SetActiveHamburger(false);
  grannyAnimation()->EatHamburger(false);
  co_await engine::Seconds{1.5};
  AddHP(15);
  co_await engine::Seconds{1};
  SetActiveHamburger(true);
  RandomAction();
}

void Granny::SetActiveHamburger(bool active) {
  if (Food* burger = hamburgerObject.Get()) burger->gameObject().SetActive(active);
}

// ---- Prank entries ----

void Granny::EnterPrank(NPCActivity prank, engine::Transform& start, engine::Transform& target) {
  // The clean-up comes first, because ResetAction reads the activity being left from
  // currentActivity. The new activity must be set before the walk, as the arrival picks the
  // prank's routine from it.
  BeforePrank();
  SetPos(start, true);
  SetActivity(prank);
  MoveTo(target.position());
}

void Granny::DrinkSpiderCup() {
  GrannyPosition& p = *grannyPos();
  EnterPrank(NPCActivity::Spider, family::AnchorAt(p.spiderPos, 0, "spiderPos"),
             family::AnchorAt(p.spiderPos, 1, "spiderPos"));
}

void Granny::Firework() {
  GrannyPosition& p = *grannyPos();
  EnterPrank(NPCActivity::Firework, family::AnchorAt(p.fireworkPos, 0, "fireworkPos"),
             family::AnchorAt(p.fireworkPos, 1, "fireworkPos"));
}

void Granny::GoToGarden() {
  engine::Transform& garden = family::AnchorOf(grannyPos()->gardenPrankPos, "gardenPrankPos");
  // Start and target are the same anchor, so she has no way to go, but the prank still begins
  // through the usual arrival.
  EnterPrank(NPCActivity::GardenPrank, garden, garden);
}

void Granny::Painting() {
  GrannyPosition& p = *grannyPos();
  EnterPrank(NPCActivity::PaintingPrank, family::AnchorAt(p.viewPaintingPos, 0, "viewPaintingPos"),
             family::AnchorAt(p.viewPaintingPos, 1, "viewPaintingPos"));
}

void Granny::RunBeeHive() {
  GrannyPosition& p = *grannyPos();
  EnterPrank(NPCActivity::BeeHivePrank, family::AnchorAt(p.beeHivePos, 0, "beeHivePos"),
             family::AnchorAt(p.beeHivePos, 1, "beeHivePos"));
}

// ---- Prank routines ----

engine::Routine Granny::IESpider() {
  grannyAnimation()->Drink();
  co_await engine::Seconds{2.955};
  PlayAudio(StringConst::SOUND_GRANNY_COUGH);
  co_await engine::Seconds{0.833};
  // The empty callback means no chase follows. The anger is started, not awaited, so the prank is
  // reported done while she is still angry; IEPainting waits instead.
  StartRoutine(IEAngry({}));
  InvokePrankDone();
}

engine::Routine Granny::IEFirework() {
  FireworkBox* box = fireworkBox.Get();
  LW_ASSERT(box, "Granny's firework box is set on the scene");
  box->PlayFireworkEffect(true);
  co_await engine::Seconds{0.3};
  grannyAnimation()->Panic(true);
  for (int scream = 0; scream < kFireworkScreams; ++scream) {
    family::PlayOneShot(StringConst::SOUND_GRANNY_SCREAM);
    co_await engine::Seconds{2};
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->StopLoopSoundFx();
  // The box is read again from its reference, since more than 6 seconds have passed and it may be
  // gone.
  if (FireworkBox* b = fireworkBox.Get()) b->PlayFireworkEffect(false);
  grannyAnimation()->Panic(false);
  StartRoutine(IEAngry({}));
  InvokePrankDone();
}

engine::Routine Granny::IEGardenPrank() {
  // This only sets the pose and ends without a draw or a finished prank. IEHitByLawnMower reports
  // the prank done once the mower's blade has touched her.
  grannyAnimation()->GardenPrank();
  co_await engine::NextFrame{};
}

void Granny::HitByLawnMower() {
  // A hit routine that was stopped before its end no longer counts as running.
  if (IsRoutineRunning(corHitByLawnMower)) return;
  // The handle is kept so that further blade touches during the hit, about 2.8 seconds, do not
  // start it again.
  corHitByLawnMower = StartRoutine(IEHitByLawnMower());
}

engine::Routine Granny::IEHitByLawnMower() {
  PlayAudio(StringConst::SOUND_WOMAN_HIT);
  family::PlayOneShot(StringConst::SOUND_PUNCH[1]);
  grannyAnimation()->Action();
  co_await engine::Seconds{2.32};
  PlayAudio(StringConst::SOUND_WOMAN_STAND);
  co_await engine::Seconds{0.5};
  InvokePrankDone();
  corHitByLawnMower = {};
}

engine::Routine Granny::IEPainting() {
  PlayAudio(StringConst::SOUND_ERASER);
  grannyAnimation()->ClearPainting();
  co_await engine::Seconds{2.875};
  if (ArcheryBoardPrank* board = boardPrank.Get()) board->ResetPrankObject();
  prankClosing = true;
  // Awaited, so the prank counts as done only after her anger has ended.
  co_await IEAngry({});
  InvokePrankDone();
}

engine::Routine Granny::IEBeeHive() {
  grannyAnimation()->Sitting();
  co_await engine::Seconds{1.3};
  if (PrankPlaceableObject* hive = beeHive.Get())
    if (engine::physics::Rigidbody* body = hive->rigidBody()) {
      // A kinematic body ignores gravity, so both settings must change for the hive to fall. The
      // second after this gives it time to drop before the bees appear.
      body->isKinematic = false;
      body->useGravity = true;
    }
  co_await engine::Seconds{1};
  if (engine::GameObject* bees = beeObject.Get()) bees->SetActive(true);
  // OnReachTarget has no case for this activity, so reaching a run point starts nothing. With
  // BeeHivePrank kept, each arrival would start this routine again.
  SetActivity(NPCActivity::BeHitted);
  SetSpeed(runSpeed);
  grannyAnimation()->Run();
  for (int run = 0; run < kBeeRuns; ++run) {
    PlayAudio(StringConst::SOUND_GRANNY_SCREAM);
    // The point lies runSpeed away, about as far as she gets in the 1 second before the next run.
    MoveTo(GetRandomPosWithDistanceExaclyEqual(runSpeed));
    co_await engine::Seconds{1};
  }
  // The agent stays off while she is angry; the next MoveTo turns it on again.
  SetActiveAgent(false);
  ResetSpeed();
  if (engine::GameObject* bees = beeObject.Get()) bees->SetActive(false);
  grannyAnimation()->Release();
  StartRoutine(IEAngry({}));
  InvokePrankDone();
}

// ---- Clean-up ----

void Granny::ResetAction() {
  // The activity being left is still in currentActivity here.
  NPC::ResetAction();
  using A = NPCActivity;
  // A stopped routine never reaches its last lines, so what it would have put back there is put
  // back here, by the activity she was in.
  switch (currentActivity) {
    case A::SitAtSofa:
      if (static_cast<size_t>(randomActionID) < sofaChair.size())
        if (SitPos* seat = sofaChair[static_cast<size_t>(randomActionID)].Get()) seat->InUse = false;
      break;
    case A::HaveShit:
      playerAudio->StopAudio();
      if (Toilet* t = toilet.Get()) t->InUse = false;
      break;
    case A::EatHamburger:
      // A meal cut short puts her burger back: hidden, it would count as taken at her next meal.
      if (Food* burger = hamburgerObject.Get(); burger && !burger->InUse) SetActiveHamburger(true);
      break;
    default: break;
  }
}

void Granny::ResetAnimation() {
  NPC::ResetAnimation();
  // The gardening pose is a switch that IEGardening turns off only at its end, so a stopped one
  // would leave it on.
  grannyAnimation()->Gardening(false);
}

// ---- The voice handed to the base reactions ----

engine::Routine Granny::IEHaveShit() {
  grannyAnimation()->HaveShit();
  // The base routine is awaited, so her pose lasts through all of it, and the release and next
  // draw come only afterwards.
  co_await NPC::IEHaveShit();
  grannyAnimation()->Release();
  RandomAction();
}

}  // namespace game

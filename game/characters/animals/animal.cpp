/*
 * Runs a pet's daily cycle and everything that breaks into it. RandomAction draws an activity and
 * sends the pet to a matching anchor, OnReachTarget starts the routine for that activity, and the
 * routine ends by calling RandomAction again. Feeding, petting, the chase and knock-outs stop the
 * running routines and reset the state before starting their own, since a routine left waiting
 * would wake later and draw a new activity in the middle of theirs. currentActivity is the shared
 * state that decides what an arrival, a missing path or a feeding does.
 */
#include "game/characters/animals/animal.hpp"

#include <cmath>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animals/bubble_mind.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_movement.hpp"
#include "game/props/bathroom/piss.hpp"
#include "game/props/kitchen/pet_food_bowl.hpp"

namespace game {

LW_REGISTER_COMPONENT(Animal);

namespace {
using A = NPCActivity;

constexpr double kIdleSeconds = 4;
constexpr double kEatSeconds = 15;
constexpr double kPeeSeconds = 2;
constexpr double kShitSeconds = 2;
constexpr double kSleepSeconds = 20;
constexpr double kBarkSeconds = 1;
constexpr double kReactionSeconds = 1;
constexpr double kPetSeconds = 1.625;
constexpr double kShockSeconds = 5;
constexpr double kExplosionRespawnSeconds = 3;
constexpr double kRespawnSeconds = 1.2;
constexpr int kStartleDamage = 5;
constexpr int kRunRounds = 3;
constexpr float kBubbleMove = 0.2f;   // s up and down
constexpr double kBubbleSeconds = 4.5;

}  // namespace

void Animal::Describe(engine::Fields<Animal>& f) {
  f("bowl", &Animal::bowl)("bubbleMind", &Animal::bubbleMind)("pissSpawnPos", &Animal::pissSpawnPos)(
      "sleepFx", &Animal::sleepFx)("chaseOffset", &Animal::chaseOffset);
}

// IEPee and IEShit only animate and wait; the puddle and the dropping come from DoPee and DoShit,
// which are registered here by name.
void Animal::RegisterMethods(engine::MethodBuilder<Animal>& m) {
  m.Method("DoPee", &Animal::DoPee).Method("DoShit", &Animal::DoShit).Method("OnFillFood", &Animal::OnFillFood);
}

// The base class's pos is narrowed to PetPosition on first use and kept in petPos; a scene that
// set another type fails the assert.
PetPosition* Animal::pets() {
  if (!petPos.Get()) petPos = engine::Ref<PetPosition>(dynamic_cast<PetPosition*>(pos.Get()));
  LW_ASSERT(petPos.Get(), "a pet's anchors are a PetPosition set on the scene");
  return petPos.Get();
}

PetAnimation* Animal::petAnim() {
  if (!petAnimation.Get()) petAnimation = engine::Ref<PetAnimation>(dynamic_cast<PetAnimation*>(npcAnimation.Get()));
  LW_ASSERT(petAnimation.Get(), "a pet's animation driver is a PetAnimation set on the scene");
  return petAnimation.Get();
}

// Unlike pets() and petAnim(), this may return null, so callers check the result.
engine::physics::CapsuleCollider* Animal::capsule() {
  if (!capsuleCollider.Get())
    capsuleCollider = engine::Ref<engine::physics::CapsuleCollider>(GetComponent<engine::physics::CapsuleCollider>());
  return capsuleCollider.Get();
}

void Animal::PlaySoundAnimal(std::string_view dog, std::string_view cat) {
  playerAudio->PlayAudio(IsDog() ? dog : cat);
}

// Goes through the shared SoundManager instead of the pet's own playerAudio, and stays silent when
// there is no manager.
void Animal::BarkShared() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_DOG_BARK);
}

// ---- First frame and the routine cycle ----

void Animal::Start() {
  NPC::Start();
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetBarState(true);
  if (PetFoodBowl* b = bowl.Get()) {
    // The bowl keeps this callback, so it holds a Ref and checks it; a raw pointer would dangle if
    // the pet were destroyed before the bowl.
    engine::Ref<Animal> self(this);
    b->OnFillFoodAction = [self] {
      if (Animal* pet = self.Get()) pet->OnFillFood();
    };
  }
  petAnim()->Release();
  RandomAction();
}

void Animal::InitActivitySelector() {
  // The weights add up to 14, so a draw gives Idle 10 times in 14 (about 71%) and each of the
  // others once in 14 (about 7%).
  nPCActivityPickUp = MakeActivityTable({{A::Idle, 10}, {A::Eat, 1}, {A::Pee, 1}, {A::HaveShit, 1}, {A::Sleep, 1}});
  nPCActivitySelector = WeightedSelector(nPCActivityPickUp);
}

void Animal::RandomAction() {
  NPC::RandomAction();
  const NPCActivityPickUp* row = nPCActivitySelector.Draw(random());
  LW_ASSERT(row, "a pet draws from its activity table");
  SetActivity(row->activity);
  PetPosition& p = *pets();
  // Picks a random anchor from a list and leaves its index in randomActionID. Asserts on an empty
  // list, which has nothing to pick, and on an unset anchor.
  const auto anyOf = [this](const AnchorList& list, const char* what) -> engine::Transform& {
    LW_ASSERT(!list.empty(), std::string("a pet's anchor list holds at least one anchor: ") + what);
    randomActionID = random().Range(0, static_cast<int>(list.size()));
    engine::Transform* t = list[static_cast<size_t>(randomActionID)].Get();
    LW_ASSERT(t, std::string("a pet's anchor is set: ") + what);
    return *t;
  };
  const auto one = [](const Anchor& anchor, const char* what) -> engine::Transform& {
    LW_ASSERT(anchor.Get(), std::string("a pet's anchor is set: ") + what);
    return *anchor.Get();
  };
  // An activity added to the table needs a case here and another in OnReachTarget; without them
  // this class neither sends the pet anywhere nor starts the routine that would draw the next
  // activity.
  switch (currentActivity) {
    case A::Idle: MoveTo(anyOf(p.listLookArroundPos, "listLookArroundPos").position()); break;
    case A::Eat: MoveTo(one(p.eatPos, "eatPos").position()); break;
    case A::Pee: MoveTo(anyOf(p.listPeePos, "listPeePos").position()); break;
    case A::HaveShit: MoveTo(anyOf(p.listShitPos, "listShitPos").position()); break;
    case A::Sleep: MoveTo(one(p.sleepPos, "sleepPos").position()); break;
    default: break;
  }
}

void Animal::MoveTo(glm::vec3 position) {
  // The agent has to be switched on first, because EndCurrentRoutine and the reactions leave it
  // off.
  SetActiveAgent(true);
  NPC::MoveTo(position);
  petAnim()->Move(true);
}

void Animal::Update() {
  // The target moves, so the path is renewed every chaseOffset seconds rather than each frame: at
  // 0.5 that is about twice a second. If the target is gone, the pet keeps its last destination.
  if (currentActivity == A::Chasing) {
    currentCheckTime += DeltaTime();
    if (currentCheckTime >= chaseOffset) {
      currentCheckTime = 0.f;
      if (engine::Transform* target = chaseTarget.Get()) MoveTo(target->position());
    }
  }
  NPC::Update();
}

// Turns an arrival into the routine of the current activity. Sleeping and eating first put the pet
// on their anchor, because the agent may stop a little short of it.
void Animal::OnReachTarget() {
  petAnim()->Move(false);
  PetPosition& p = *pets();
  switch (currentActivity) {
    case A::Idle: StartRoutine(IEIdle()); break;
    case A::Sleep:
      if (engine::Transform* at = p.sleepPos.Get()) SetPosSmooth(*at);
      StartRoutine(IESleep());
      break;
    case A::Eat:
      if (engine::Transform* at = p.eatPos.Get()) SetPos(*at, true);
      StartRoutine(IEEat());
      break;
    case A::Pee: StartRoutine(IEPee()); break;
    case A::HaveShit: StartRoutine(IEShit()); break;
    case A::Chasing:
      BarkShared();
      if (engine::nav::NavMeshAgent* a = agent()) a->stoppingDistance = kBarkStoppingDistance;
      // A later arrival during the same chase starts the loop afresh: only one loop barks, and
      // StopChase ends it.
      StopRoutine(corBarkLoop);
      corBarkLoop = StartRoutine(IEBarkLoop());
      break;
    default: break;
  }
}

void Animal::OnHasNoPath() {
  // A chase keeps going without a path, since Update asks for a new one at the next check. Any
  // other activity is dropped for a fresh draw.
  if (currentActivity == A::Chasing) return;
  RandomAction();
}

// Clears the way for a new routine. Whoever calls it must start something afterwards, or the pet
// stands still with its agent off.
void Animal::EndCurrentRoutine() {
  StopAllRoutines();
  ResetState();
  SetActiveAgent(false);
  isMoving = false;
}

// ---- Routines ----

engine::Routine Animal::IEIdle() {
  petAnim()->IdleAction();
  co_await engine::Seconds{kIdleSeconds};
  petAnim()->Release();
  RandomAction();
}

engine::Routine Animal::IEEat() {
  PlaySoundAnimal(StringConst::SOUND_DOG_HAPPY, StringConst::SOUND_CAT_HAPPY);
  // OnFillFood starts this routine in the middle of any other activity, without a draw, so the
  // activity has to be set here too.
  SetActivity(A::Eat);
  petAnim()->Eat();
  co_await engine::Seconds{kEatSeconds};
  petAnim()->Release();
  RandomAction();
}

engine::Routine Animal::IEPee() {
  petAnim()->Pee();
  co_await engine::Seconds{kPeeSeconds};
  petAnim()->Release();
  RandomAction();
}

engine::Routine Animal::IEShit() {
  petAnim()->TakeShit();
  co_await engine::Seconds{kShitSeconds};
  petAnim()->Release();
  RandomAction();
}

engine::Routine Animal::IESleep() {
  petAnim()->Sleep();
  if (engine::render::ParticleSystem* fx = sleepFx.Get()) fx->Play();
  // While this is set, IsBlockHit answers true and BeFired and BeeHitted do nothing. If the
  // routine is stopped during the wait, the lines after it never run, and ResetState does this
  // cleanup instead.
  IsSleeping = true;
  co_await engine::Seconds{kSleepSeconds};
  petAnim()->Release();
  if (engine::render::ParticleSystem* fx = sleepFx.Get()) fx->Stop();
  IsSleeping = false;
  RandomAction();
}

engine::Routine Animal::IEBark() {
  BarkShared();
  petAnim()->Bark();
  co_await engine::Seconds{kBarkSeconds};
  RandomAction();
}

// Has no end of its own: it barks once a second until StopRoutine or StopAllRoutines drops it.
engine::Routine Animal::IEBarkLoop() {
  for (;;) {
    BarkShared();
    co_await engine::Seconds{kBarkSeconds};
  }
}

// ---- Puddle and dropping ----

void Animal::DoPee() {
  engine::Transform* at = pissSpawnPos.Get();
  if (!at) {
    engine::Log().warn("{} pees without a puddle: no pissSpawnPos", name());
    return;
  }
  ItemPool& puddle = Spawner::Take(&Spawner::pissPool, at->position(), at->rotation());
  // A pool item that is not a Piss is still placed and announced as a robot target; it only misses
  // Appear.
  if (auto* piss = dynamic_cast<Piss*>(&puddle)) piss->Appear();
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::SpawnRobotTarget, &puddle.transform());
}

void Animal::DoShit() {
  engine::Transform* at = shitSpawnPos.Get();
  if (!at) {
    engine::Log().warn("{} poops without a dropping: no shitSpawnPos", name());
    return;
  }
  ItemPool& dropping = Spawner::Take(&Spawner::shitPool, at->position(), at->rotation());
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::SpawnRobotTarget, &dropping.transform());
}

// ---- Feeding and petting ----

void Animal::OnFillFood() {
  // A knocked-out pet does not eat: ending its routine would end its respawn.
  if (currentActivity == A::Dead) return;
  if (BubbleMind* bubble = bubbleMind.Get()) bubble->SetActiveBubbleMind(false, 0);
  EndCurrentRoutine();
  engine::Log().info("pet {}: fed", name());
  StartRoutine(IEEat());
}

// IsBlockHit is not const, hence the cast. Through it a sleeping pet answers true here.
bool Animal::IsRequiredObject() const { return NPC::IsRequiredObject() || const_cast<Animal*>(this)->IsBlockHit(); }

void Animal::Use() {
  NPC::Use();
  EndCurrentRoutine();
  engine::Log().info("pet {}: petted", name());
  engine::Ref<Animal> self(this);
  // Petting starts only when SetPlayerToPos calls back. The pet may be gone by then, so the
  // callback checks a Ref.
  SetPlayerToPos([self] {
    if (Animal* pet = self.Get()) pet->StartRoutine(pet->IEPetAnimal());
  });
}

engine::Routine Animal::IEPetAnimal() {
  SetActiveAgent(false);
  Player* p = player.Get();
  if (p) p->SetEnableInput(false);
  playerAudio->PlayAudio(StringConst::SOUND_PET_FEED);
  petAnim()->Happy();
  if (p)
    if (PlayerMovement* movement = p->playerMovement.Get())
      if (PlayerAnimation* anim = movement->playerAnimation()) anim->Pet();
  PlaySoundAnimal(StringConst::SOUND_DOG_HAPPY, StringConst::SOUND_CAT_HAPPY);
  co_await engine::Seconds{kPetSeconds};
  // The player is looked up again because it may have been destroyed during the wait, which would
  // leave p dangling.
  if (Player* back = player.Get()) back->SetEnableInput(true);
  ResetPlayerPos();
  RandomAction();
}

// ---- The bone chase ----

void Animal::SetChaseFatherPos() {
  engine::Transform* at = pets()->bonePos.Get();
  LW_ASSERT(at, "the dog's bone anchor (bonePos) is set on the scene");
  SetPos(*at, true);
}

// Starts or restarts a chase of tf. The old routines and state go first, as ResetState would
// otherwise undo parts of the new setup.
void Animal::Chase(engine::Transform* tf) {
  StopAllRoutines();
  ResetState();
  SetActivity(A::Chasing);
  SetActiveAgent(false);
  chaseTarget = engine::Ref<engine::Transform>(tf);
  currentCheckTime = 0.f;
  SetSpeed(runSpeed);
  if (engine::nav::NavMeshAgent* a = agent()) a->stoppingDistance = kChaseStoppingDistance;
  petAnim()->Run(true);
  // Heads for its own position for now. With currentCheckTime at 0, the target's position is first
  // used in Update once chaseOffset seconds have passed.
  MoveTo(transform().position());
}

void Animal::StopChase() {
  // Makes a repeated or late call harmless: a pet that has been fed or knocked out since is not
  // pulled out of its new activity.
  if (currentActivity != A::Chasing) return;
  StopRoutine(corBarkLoop);
  corBarkLoop = {};
  // Leaving Chasing stops Update from renewing the path, which would switch the agent back on.
  SetActivity(A::Ready);
  SetActiveAgent(false);
  isMoving = false;
  // Back to its own walking speed: the chase's run speed ends with the chase.
  ResetSpeed();
  petAnim()->Run(false);
  StartRoutine(IEBark());
}

// ---- Reactions ----

void Animal::FaceThePlayer() {
  Player* p = player.Get();
  if (!p) return;
  glm::vec3 to = p->transform().position() - transform().position();
  // Only the heading counts; with the height difference kept, a player directly above would pass
  // the length check below without giving a direction.
  to.y = 0.f;
  if (glm::length(to) <= 0.f) return;
  // With x before z, yaw 0 faces +Z and grows towards +X: a player at offset (3, 0, 3) gives 45
  // degrees, one at (2, 0, 0) gives 90.
  const float yaw = glm::degrees(std::atan2(to.x, to.z));
  engine::tween::RotateQuaternion(transform(), glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f)), 0.2f);
}

engine::Routine Animal::IEHit(int dame) {
  ResetState();
  SetActivity(A::BeHitted);
  SetActiveAgent(false);
  AddHP(static_cast<float>(-dame));
  // With no health left the routine ends without RandomAction, which would send a knocked-out pet
  // walking.
  if (hpPercent() <= 0.f) co_return;
  PlaySoundAnimal(StringConst::SOUND_DOG_BARK, StringConst::SOUND_CAT_FEED_PET);
  FaceThePlayer();
  petAnim()->Bark();
  co_await engine::Seconds{kReactionSeconds};
  RandomAction();
}

// Like IEHit with a fixed loss of 5 health, but it leaves the activity and the agent as they are
// until RandomAction replaces them a second later.
engine::Routine Animal::IEStartle() {
  AddHP(static_cast<float>(-kStartleDamage));
  if (hpPercent() <= 0.f) co_return;
  PlaySoundAnimal(StringConst::SOUND_DOG_BARK, StringConst::SOUND_CAT_FEED_PET);
  FaceThePlayer();
  petAnim()->Bark();
  co_await engine::Seconds{kReactionSeconds};
  RandomAction();
}

void Animal::StartLaserHit() {
  // The beam wakes a sleeping pet: its sleep routine ends here, and so does its sleep.
  if (IsSleeping) {
    IsSleeping = false;
    if (engine::render::ParticleSystem* fx = sleepFx.Get()) fx->Stop();
  }
  PlaySoundAnimal(StringConst::SOUND_DOG_HIT, StringConst::SOUND_CAT_HIT);
  petAnim()->IdleActionWithIndex(1);
  SetActiveAgent(false);
  // Must come before StartHitDameByLaser, so that a routine started there is not stopped along
  // with the old ones.
  StopAllRoutines();
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(true);
  StartHitDameByLaser();
}

// Counterpart of StartLaserHit, which sets no end time itself. Lightning and damage go on for
// kLaserEndSeconds after this routine starts.
engine::Routine Animal::IEStopLaserHit() {
  co_await engine::Seconds{kLaserEndSeconds};
  StopHitDameByLaser();
  petAnim()->Release();
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(false);
  RandomAction();
}

// Lightning, sound and damage all start before the wait of 5 seconds and are all switched off
// after it, before the next draw.
engine::Routine Animal::IEElectricShockPrank() {
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(true);
  playerAudio->PlayAudio(StringConst::SOUND_ELECTRIC_SHOCK_NPC, true);
  StartHitDameByLaser();
  petAnim()->IdleActionWithIndex(1);
  co_await engine::Seconds{kShockSeconds};
  petAnim()->Release();
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(false);
  playerAudio->StopAudio();
  StopHitDameByLaser();
  RandomAction();
}

engine::Routine Animal::IEDiscoDance() {
  playerAudio->PlayAudio(StringConst::SOUND_DISCO, true);
  if (engine::GameObject* disco = discoObject.Get()) disco->SetActive(true);
  co_await engine::Seconds{kDiscoSeconds};
  playerAudio->StopAudio();
  if (engine::GameObject* disco = discoObject.Get()) disco->SetActive(false);
  // Waits for the whole angry routine, then goes after the player; this is a reaction that does
  // not finish with RandomAction.
  co_await IEAngry({});
  ChasePlayer();
}

void Animal::HitByBubble(int dame) { NPC::HitByBubble(dame); }

engine::Routine Animal::IEFallingBubble() {
  if (engine::GameObject* bubble = bubbleObject.Get()) bubble->SetActive(true);
  // Remembered for IEReleaseFromBubble, which lowers the pet back to exactly this height. It must
  // be read before the tween starts to lift the pet.
  yBeforeBubble = transform().position().y;
  engine::tween::MoveY(transform(), yBeforeBubble + kBubbleRise, kBubbleMove).SetEase(engine::tween::Ease::OutSine);
  playerAudio->PlayAudio(StringConst::SOUND_WATER_BUBBLE, true);
  co_await engine::Seconds{kBubbleSeconds};
  SetActivity(A::BeHitted);
  StartRoutine(IEReleaseFromBubble());
}

engine::Routine Animal::IEReleaseFromBubble() {
  // Checked before the bubble is hidden below, so the burst effect appears only if a bubble was
  // really showing.
  if (engine::GameObject* bubble = bubbleObject.Get(); bubble && bubble->activeSelf())
    Spawner::Take(&Spawner::bubbleExplosionPool, bubble->transform().position());
  playerAudio->StopAudio();
  if (engine::GameObject* bubble = bubbleObject.Get()) bubble->SetActive(false);
  engine::tween::MoveY(transform(), yBeforeBubble, kBubbleMove).SetEase(engine::tween::Ease::InSine);
  // Outlasts the 0.2 s drop, so the impact sound plays when the pet is already down.
  co_await engine::Seconds{0.4};
  playerAudio->PlayAudio(StringConst::SOUND_GROUND_IMPACT);
  co_await engine::Seconds{0.1};
  RandomAction();
}

void Animal::BeFired() {
  if (IsSleeping) return;
  NPC::BeFired();
}

void Animal::BeeHitted() {
  if (IsSleeping) return;
  NPC::BeeHitted();
}

bool Animal::IsBlockHit() { return IsSleeping || NPC::IsBlockHit(); }

// Shared by fire and bees, which differ only in the effect object shown. It is passed as a Ref
// because the object may be destroyed during the waits, and it is looked up again before being
// hidden.
engine::Routine Animal::IERunAround(engine::Ref<engine::GameObject> shownRef) {
  engine::GameObject* shown = shownRef.Get();
  ResetState();
  SetActivity(A::BeHitted);
  SetActiveAgent(false);
  if (shown) shown->SetActive(true);
  SetSpeed(runSpeed);
  petAnim()->Run(true);
  StartHitDameByFire();
  for (int round = 0; round < kRunRounds; ++round) {
    PlaySoundAnimal(StringConst::SOUND_DOG_HIT, StringConst::SOUND_CAT_HIT);
    // The distance equals runSpeed, so one leg takes about the one second waited below: at speed 4
    // the pet covers 4 units. Three rounds make roughly three seconds of running.
    MoveTo(GetRandomPosWithDistanceExaclyEqual(runSpeed));
    co_await engine::Seconds{1};
  }
  ResetSpeed();
  if (engine::GameObject* effect = shownRef.Get()) effect->SetActive(false);
  petAnim()->Run(false);
  co_await engine::Seconds{0.25};
  StopHitDameByFire();
  RandomAction();
}

engine::Routine Animal::IEBeFired() { return IERunAround(fireObject); }
engine::Routine Animal::IEBeeHitted() { return IERunAround(beeObject); }

// Also ends sleep for a pet whose IESleep was stopped midway; otherwise it would stay immune to
// fire and bees. Harmless to call twice.
void Animal::ResetState() {
  NPC::ResetState();
  if (BubbleMind* bubble = bubbleMind.Get()) bubble->SetActiveBubbleMind(false, 0);
  IsSleeping = false;
  if (engine::render::ParticleSystem* fx = sleepFx.Get()) fx->Stop();
}

// ---- Knock-out and respawn ----

void Animal::BeRagdolled(glm::vec3, float, glm::vec3) {
  // A pet plays its Die animation instead of being thrown by physics, so the arguments are
  // ignored. The Dead activity set here keeps OnFillFood and IEResetFallingFloat from starting
  // anything before the respawn.
  PlaySoundAnimal(StringConst::SOUND_DOG_HIT, StringConst::SOUND_CAT_HIT);
  StopAllRoutines();
  ResetState();
  SetActivity(A::Dead);
  SetActiveAgent(false);
  isMoving = false;
  petAnim()->Die();
}

void Animal::KnockOut() {
  BeRagdolled(glm::vec3(0.f), kKnockOutForce, glm::vec3(0.f));
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(false);
  // The collider and the health bar are switched off only here, not after an explosion; DoRespawn
  // switches both back on.
  if (engine::physics::CapsuleCollider* c = capsule()) c->SetEnabled(false);
  engine::Log().info("knock-out {}", name());
  // Started after BeRagdolled, whose StopAllRoutines would otherwise end the respawn as well.
  corRespawn = StartRoutine(IEKnockOutRespawn(RepawnTime, true));
}

// Shorter and milder than KnockOut: the pet revives after 3 seconds and its health is not
// refilled.
void Animal::KnockOutByExplosion(glm::vec3 from) {
  BeRagdolled(from, kKnockOutForce, glm::vec3(0.f));
  engine::Log().info("knock-out {}: blast", name());
  corRespawn = StartRoutine(IEKnockOutRespawn(kExplosionRespawnSeconds, false));
}

engine::Routine Animal::IEKnockOutRespawn(double seconds, bool withFullHP) {
  co_await engine::Seconds{seconds};
  DoRespawn(withFullHP);
}

void Animal::DoRespawn(bool withFullHP) {
  if (engine::physics::CapsuleCollider* c = capsule()) c->SetEnabled(true);
  petAnim()->Revive();
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(true);
  if (withFullHP) SetHpPercent(maxHP);
  engine::Log().info("respawn {}", name());
  // Leaves 1.2 seconds after Revive before the next activity, so a pet hit by a blast is back in
  // its cycle after 3 + 1.2 = 4.2 seconds.
  StartRoutine(IERespawn(withFullHP));
}

engine::Routine Animal::IERespawn(bool) {
  co_await engine::Seconds{kRespawnSeconds};
  RandomAction();
}

// ---- Balloon landing ----

void Animal::OnFallingFloat(const engine::Collision& collision) {
  NPC::OnFallingFloat(collision);
  // A collision without a game object counts as not on the ground.
  const bool onGround = collision.gameObject && collision.gameObject->layer() == Layer::Ground.index();
  StartRoutine(IEResetFallingFloat(onGround));
}

engine::Routine Animal::IEResetFallingFloat(bool onGround) {
  // On the ground the reset happens at once; on anything else the pet gets another second under
  // physics first.
  if (!onGround) co_await engine::Seconds{1};
  if (engine::physics::Rigidbody* body = RigidBodyComponent()) {
    // Speed and spin are cleared so that a body that is not kinematic by default does not go on
    // sliding or turning. This comes before the Dead check because a knocked-out pet needs its
    // body settled too.
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
    body->isKinematic = defaultIsKinematic;
    body->useGravity = defaultUseGravity;
  }
  SetPos(transform(), false);
  // A landing that took the last health left the pet knocked out: it lies there until its respawn.
  if (currentActivity == A::Dead) co_return;
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(true);
  RandomAction();
}

}  // namespace game

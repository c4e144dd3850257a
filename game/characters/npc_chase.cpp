// Pursuit of the player: the chase and its time limit, re-targeting, looking for a player out of
// reach and throwing stones at it, the roof rule, giving up, the slap, the angry pose, the chase
// voice, teasing, and pausing the pursuers while another character's prank plays.
#include <cmath>

#include "engine/core/assert.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/npc.hpp"
#include "game/characters/stone.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/core/utils.hpp"
#include "game/player/player.hpp"
#include "game/player/player_stat.hpp"

namespace game {

namespace {
constexpr double kAngrySeconds = 0.9;
constexpr float kChaseStoppingDistance = 1.f;   // m
constexpr float kWalkStoppingDistance = 0.5f;   // m
constexpr float kAimAbovePlayer = 1.f;          // m: the point above the player a pursuer aims for
constexpr float kWalkTowardUnreachable = 5.5f;  // m: beyond this an unreachable player on the ground is walked toward
constexpr double kThrowSeconds = 1.26;
constexpr float kStoneImpulse = 15.f;
constexpr double kRoofWaitSeconds = 5.0;
constexpr int kGiveUpAnger = 3;
constexpr double kWindUpSeconds = 0.33333334;
constexpr double kAfterSlapSeconds = 0.65;
constexpr float kChaseVoiceMin = 3.6f;
constexpr float kChaseVoiceMax = 6.3f;
constexpr double kTrollSeconds = 1.8;
constexpr double kTrollReleaseSeconds = 0.25;
constexpr float kTrollReach = 3.6f;        // m around the point above the character
constexpr float kTrollCheckHeight = 0.5f;  // m
constexpr int kTrollChance = 10;           // one draw in this many teases
constexpr double kLinkEndWait = 1.0;       // s a giving-up waits for a link crossing to end
constexpr float kTurnSeconds = 0.2f;

bool Pursuing(NPCActivity a) { return a == NPCActivity::LookingForPlayer || a == NPCActivity::ChasePlayer; }

// The yaw that faces `to` from `from`: the angle between world forward and the unit direction
// (height included), signed by the turn about world up.
glm::quat YawToward(glm::vec3 from, glm::vec3 to) {
  glm::vec3 d = to - from;
  const float len = glm::length(d);
  d = len < 0.00001f ? glm::vec3(0.f) : d / len;
  const glm::vec3 forward(0.f, 0.f, 1.f);
  const float angle = std::acos(std::clamp(glm::dot(forward, d), -1.f, 1.f));
  const float sign = glm::cross(forward, d).y < 0.f ? -1.f : 1.f;
  return glm::angleAxis(len < 0.00001f ? 0.f : sign * angle, glm::vec3(0.f, 1.f, 0.f));
}

void AddAnger(Player* p, int amount) {
  if (!p) return;
  if (PlayerStat* stat = p->playerStat.Get()) stat->angry(stat->angry() + amount);
}

void Laugh() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_MONKEY_HAPPY, false);
}

// Gives the player back its input when a slap that turned it off is cut off before its hit (a
// blast, a prank taking the attacker over): the hit itself turns the input on again.
struct InputBackUnlessHit {
  engine::Ref<Player> player;
  bool hit = false;
  explicit InputBackUnlessHit(engine::Ref<Player> p) : player(p) {}
  InputBackUnlessHit(const InputBackUnlessHit&) = delete;
  InputBackUnlessHit& operator=(const InputBackUnlessHit&) = delete;
  ~InputBackUnlessHit() {
    Player* p = player.Get();
    if (hit || !p || p->gameObject().world().isShuttingDown() || p->isDead()) return;
    p->SetEnableInput(true);
    engine::Log().info("slap cut off: the player's input is back");
  }
};
}  // namespace

// ---- Starting and following ----

void NPC::ChasePlayer() {
  _IsChasing = true;
  totalChaseTime = 0.f;
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Chase(true);
  currentSpeed = chaseSpeed;
  CalculateSpeed();
  if (engine::nav::NavMeshAgent* a = agent()) a->stoppingDistance = kChaseStoppingDistance;
  MoveToPlayer();
  SetActivity(NPCActivity::ChasePlayer);
}

void NPC::MoveToPlayer() {
  if (Player* p = player.Get()) MoveTo(p->transform().position());
}

void NPC::CheckChasePlayer() {
  if (isFreezing || !Pursuing(currentActivity)) return;
  totalChaseTime += DeltaTime();
  if (!IsInvincible && totalChaseTime >= chaseTime) {
    OnStopChaseWithoutAnim();
    return;
  }
  CheckRetargetPlayer();
  CheckLookingPlayer();
}

void NPC::CheckRetargetPlayer() {
  currentCountRetargetTime += DeltaTime();
  if (currentCountRetargetTime <= retargetStep) return;
  currentCountRetargetTime -= retargetStep;
  engine::nav::NavMeshAgent* a = agent();
  Player* p = player.Get();
  if (!a || !p || a->isOnOffMeshLink()) return;
  const glm::vec3 at = p->transform().position();
  positionReachable = Utils::IsPositionReachable(a, at + glm::vec3(0.f, kAimAbovePlayer, 0.f));
  if (!positionReachable) {
    const bool farOnTheGround = glm::distance(transform().position(), at) > kWalkTowardUnreachable &&
                                !p->IsPlayerOnRooftop && !p->IsPlayerOnTree;
    if (!farOnTheGround || currentActivity != NPCActivity::LookingForPlayer) return;
  }
  if (isThrowingStone) return;
  StopRoutine(corThrowStone);
  corThrowStone = {};
  if (currentActivity != NPCActivity::ChasePlayer) SetActivity(NPCActivity::ChasePlayer);
  MoveToPlayer();
}

// ---- Looking and stones ----

void NPC::CheckLookingPlayer() {
  if (currentActivity != NPCActivity::LookingForPlayer) return;
  Player* p = player.Get();
  if (!p) return;
  if (p->IsPlayerOnRooftop) {
    // A throw cut off here is over: the next one may start once the player is down again.
    if (IsRoutineRunning(corThrowStone)) isThrowingStone = false;
    StopRoutine(corThrowStone);
    corThrowStone = {};
    if (corRoofTop.IsNull()) corRoofTop = StartRoutine(IEChasePlayerOnRooftop());
  } else {
    StopRoutine(corRoofTop);
    corRoofTop = {};
    CoolDownStone();
  }
  RotateToNotSmooth(p->transform());
}

void NPC::CoolDownStone() {
  if (isThrowingStone) return;
  timeCooldownThrowStone += DeltaTime();
  if (timeCooldownThrowStone <= totalCoolDownThrowStoneTime) return;
  timeCooldownThrowStone -= totalCoolDownThrowStoneTime;
  corThrowStone = StartRoutine(IEThrowStone());
}

engine::Routine NPC::IEThrowStone() {
  isThrowingStone = true;
  ThrowStone();
  co_await engine::Seconds{kThrowSeconds};
  isThrowingStone = false;
  corThrowStone = {};
}

void NPC::ThrowStone() {
  engine::Log().info("stone {}: throws", gameObject().name());
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Action();
}

// The throw clip also plays for the other "Action" poses (coffee, basketball): its event releases
// a stone only while a throw is under way.
void NPC::SpawnStone() {
  if (!isThrowingStone) return;
  if (Stone* stone = TakeStoneInHand()) ThrowStoneAtPlayer(*stone);
}

Stone* NPC::TakeStoneInHand() {
  engine::Transform* hand = stoneRef.Get();
  LW_ASSERT(hand, "a character that throws stones has its hand point (stoneRef) set on the scene");
  Stone* stone = Spawner::Take(&Spawner::stonePool, hand->position(), hand->rotation()).GetComponent<Stone>();
  if (!stone) return nullptr;
  return stone;
}

void NPC::ThrowStoneAtPlayer(Stone& stone) {
  Player* p = player.Get();
  if (!p) return;
  glm::vec3 d = p->transform().position() + glm::vec3(0.f, kAimAbovePlayer, 0.f) - stone.transform().position();
  const float len = glm::length(d);
  d = len > 0.f ? d / len : glm::vec3(0.f);
  stone.ThrowTo(d * kStoneImpulse);
}

engine::Routine NPC::IEChasePlayerOnRooftop() {
  co_await engine::Seconds{kRoofWaitSeconds};
  Laugh();
  engine::Log().info("pursuit {}: gives up on the player on the roof", gameObject().name());
  StartRoutine(IEOnStopChase(true));
  AddAnger(player.Get(), kGiveUpAnger);
}

// ---- Ending a pursuit ----

void NPC::OnStopChaseWithoutAnim() {
  Laugh();
  engine::Log().info("pursuit {}: gives up after {} s", gameObject().name(), chaseTime);
  StartRoutine(IEOnStopChase(false));
  AddAnger(player.Get(), kGiveUpAnger);
}

void NPC::OnStopChase(bool withAnim) {
  if (gameObject().activeInHierarchy()) {
    StartRoutine(IEOnStopChase(withAnim));
    return;
  }
  // A hidden character runs no routine: its pursuit is dropped where it stands, and a paused
  // pursuer goes back to its routine when it is shown again.
  _IsChasing = false;
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Chase(false);
  totalChaseTime = 0.f;
  isThrowingStone = false;
  corThrowStone = {};
  corRoofTop = {};
  if (currentActivity == NPCActivity::Pause) lastStateBeforePause = NPCActivity::Ready;
  engine::Log().info("pursuit {}: ended while hidden", gameObject().name());
}

engine::Routine NPC::IEOnStopChase(bool withAnim) {
  if (isJumpingOnNavmesh) {
    double waited = 0;
    while (isJumpingOnNavmesh) {
      if (waited > kLinkEndWait) {
        isJumpingOnNavmesh = false;
        break;
      }
      co_await engine::NextFrame{};
      waited += DeltaTime();
    }
  }
  DoOnStopChase(withAnim);
}

void NPC::DoOnStopChase(bool withAnim) {
  SetActiveAgent(false);
  StopAllRoutines();
  corRoofTop = {};
  corThrowStone = {};
  // A throw cut off by the end of the pursuit is over too.
  isThrowingStone = false;
  totalChaseTime = 0.f;
  SetActivity(NPCActivity::Ready);
  if (withAnim)
    StartRoutine(IEAngry([this] { AfterAngry(); }));
  else
    AfterAngry();
}

void NPC::AfterAngry() {
  currentSpeed = defaultSpeed;
  CalculateSpeed();
  if (engine::nav::NavMeshAgent* a = agent()) a->stoppingDistance = kWalkStoppingDistance;
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Chase(false);
  SetIsChasing(false);
  RandomAction();
}

// ---- The angry pose and the chase voice ----

// The angry pose: the character stops and shows its anger, 0.9 s later it turns to the player,
// then the follow-up runs.
engine::Routine NPC::IEAngry(Action OnDone) {
  ResetState();
  SetActivity(NPCActivity::BeHitted);
  SetActiveAgent(false);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->SetAngry();
  co_await engine::Seconds{kAngrySeconds};
  RotateToPlayer();
  if (OnDone) OnDone();
}

engine::Routine NPC::IEPlayChaseAudio(std::string audio) {
  while (Pursuing(currentActivity)) {
    co_await engine::Seconds{random().Range(kChaseVoiceMin, kChaseVoiceMax)};
    if (Pursuing(currentActivity)) PlayAudio(audio);
  }
}

// ---- The slap ----

void NPC::AttackPlayer() {
  if (currentActivity == NPCActivity::BeHitted) return;
  currentSpeed = defaultSpeed;
  CalculateSpeed();
  SetActiveAgent(false);
  if (engine::nav::NavMeshAgent* a = agent()) a->stoppingDistance = kWalkStoppingDistance;
  if (Player* p = player.Get()) {
    glm::vec3 d = transform().position() - p->transform().position();
    p->RotateTo(glm::length(d) > 0.f ? glm::normalize(d) : d);
  }
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Chase(false);
  SetIsChasing(false);
  StartRoutine(IEAttack());
}

engine::Routine NPC::IEAttack() {
  co_await IESlapPlayer();
  co_await engine::Seconds{kAfterSlapSeconds};
  RandomAction();
}

engine::Routine NPC::IESlapPlayer() {
  IsAttacking = true;
  Player* p = player.Get();
  LW_ASSERT(p, "an attacking character knows the player");
  InputBackUnlessHit input{engine::Ref<Player>(p)};
  p->LookAtTransform(&transform());
  SetActivity(NPCActivity::Attack);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Attack();
  RotateToPlayer();
  co_await engine::Seconds{kWindUpSeconds};
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_GRANNY_SLAP, false);
  if ((p = input.player.Get()) && p->IsSitting) {
    if (p->OnForceStandUp.get()) p->OnForceStandUp.get()();
    engine::Ref<Player> seated = input.player;
    co_await engine::Until([seated] { return !seated.Get() || !seated.Get()->IsSitting; });
  }
  Player* target = input.player.Get();
  if (!target) co_return;
  input.hit = true;
  engine::Ref<NPC> self(this);
  engine::Log().info("slap {}: hits the player for {}", gameObject().name(), dameToPlayer);
  target->Hit(
      dameToPlayer,
      [self] {
        if (NPC* n = self.Get()) n->IsAttacking = false;
      },
      glm::vec3(0.f));
}

// ---- Turning ----

void NPC::RotateTo(const engine::Transform& target) {
  engine::Transform& self = transform();
  engine::tween::RotateQuaternion(self, YawToward(self.position(), target.position()), kTurnSeconds);
}

void NPC::RotateToPlayer() {
  if (Player* p = player.Get()) RotateTo(p->transform());
}

void NPC::RotateToNotSmooth(const engine::Transform& target) {
  transform().SetRotation(YawToward(transform().position(), target.position()));
}

// ---- Teasing ----

void NPC::CheckTrollPlayer() {
  if (currentActivity == NPCActivity::TrollPlayer) {
    if (Player* p = player.Get()) RotateToNotSmooth(p->transform());
    return;
  }
  engine::nav::NavMeshAgent* a = agent();
  if (IsInvincible || _IsChasing || (a && a->isOnOffMeshLink()) || IsSwimming() || _IsInPrankAction) return;
  if (!isMoving && currentActivity != NPCActivity::Idle) return;
  if (IsBlockHit()) return;
  currentTrollPlayerOffsetTime += DeltaTime();
  if (isDecidedForTrolling) {
    if (currentTrollPlayerOffsetTime > resetCheckTrollPlayerOffset) {
      currentTrollPlayerOffsetTime = 0.f;
      isDecidedForTrolling = false;
    }
    return;
  }
  if (currentTrollPlayerOffsetTime <= checkTrollPlayerOffset) return;
  currentTrollPlayerOffsetTime = 0.f;
  engine::physics::PhysicsWorld& physics = engine::physics::PhysicsWorld::Of(gameObject().world());
  const glm::vec3 centre = transform().position() + glm::vec3(0.f, kTrollCheckHeight, 0.f);
  if (physics.OverlapSphere(centre, kTrollReach, Layer::Player.mask(), engine::physics::TriggerRule::Collide).empty())
    return;
  isDecidedForTrolling = true;
  if (random().Range(0, kTrollChance) == 0) TrollPlayer();
}

void NPC::TrollPlayer() {
  StopAllRoutines();
  ResetState();
  SetActivity(NPCActivity::TrollPlayer);
  SetActiveAgent(false);
  StartRoutine(IETrollPlayer());
}

engine::Routine NPC::IETrollPlayer() {
  PlayAudio(StringConst::SOUND_NPC_TROLL_MONKEY);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->TrollPlayer();
  co_await engine::Seconds{kTrollSeconds};
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Release();
  co_await engine::Seconds{kTrollReleaseSeconds};
  RandomAction();
}

// ---- Pausing the pursuers ----

void NPC::PauseNPCIfChasing() {
  if (!Pursuing(currentActivity)) return;
  isThrowingStone = false;
  StopRoutine(corThrowStone);
  corThrowStone = {};
  lastStateBeforePause = currentActivity;
  SetActivity(NPCActivity::Pause);
  SetActiveAgent(false);
  // Hiding ends the link crossing's routine: the link is left to be crossed again from where the
  // character stands once it is back, instead of holding it on the link with its own crossing off.
  if (isJumpingOnNavmesh) {
    isJumpingOnNavmesh = false;
    if (engine::nav::NavMeshAgent* a = agent()) {
      a->autoTraverseOffMeshLink = true;
      a->updateRotation = true;
    }
  }
  gameObject().SetActive(false);
}

void NPC::ResumeNPCIfLastChasing() {
  if (currentActivity != NPCActivity::Pause) return;
  gameObject().SetActive(true);
  SetActivity(lastStateBeforePause);
  // A pursuit that ended while the character was hidden leaves it to its routine.
  if (lastStateBeforePause == NPCActivity::Ready) {
    AfterAngry();
    return;
  }
  SetActiveAgent(true);
}

}  // namespace game

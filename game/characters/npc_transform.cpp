#include "game/characters/npc_transform.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/characters/npc_ragdoll.hpp"
#include "game/characters/stone.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/family_pattern.hpp"
#include "game/player/player.hpp"

namespace game {

LW_REGISTER_COMPONENT(NPCTransform);

namespace {
constexpr double kFormAfterSlapSeconds = 3.0;
constexpr double kFormRoofWaitSeconds = 5.0;
constexpr double kFormAfterGetUpSeconds = 1.0;
constexpr float kStoneScale = 1.5f;
}  // namespace

void NPCTransform::Awake() {
  NPC::Awake();
  maxHP = kRagedHP;
  // It pursues at its own speed, not at the members' chase speed.
  chaseSpeed = kRagedSpeed;
}

void NPCTransform::OnEnable() {
  NPC::OnEnable();
  // Shown where its member stood: the agent starts from there.
  if (engine::nav::NavMeshAgent* a = agent()) a->Warp(transform().position());
  SetSpeed(kRagedSpeed);
  SetHpPercent(maxHP);
  ChasePlayer();
}

void NPCTransform::Start() {
  NPC::Start();
  // The base step stops the agent; the pursuit started when it was shown walks on, also toward a
  // player that re-targeting would not aim at again (on the roof, in a tree).
  if (currentActivity == NPCActivity::ChasePlayer && isMoving) SetActiveAgent(true);
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetBarState(false);
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::PlayerOutOfHP, this, &NPCTransform::OnPlayerDead);
    listening_ = true;
  }
}

void NPCTransform::OnDestroy() {
  NPC::OnDestroy();
  if (!listening_) return;
  if (Observer* bus = Observer::Instance())
    bus->RemoveObserver(ObserverKey::PlayerOutOfHP, this, &NPCTransform::OnPlayerDead);
}

void NPCTransform::OnPlayerDead() {
  if (gameObject().activeSelf()) Transform();
}

void NPCTransform::Transform() {
  StopAllRoutines();
  NPC* member = transformedNPC.Get();
  LW_ASSERT(member, "a raged form has its family member set on the scene");
  engine::Transform& self = transform();
  member->transform().SetPosition(self.position());
  member->transform().SetRotation(self.rotation());
  member->gameObject().SetActive(true);
  member->ReSetNPC();
  member->RandomAction();
  Spawner::Take(&Spawner::appearPool, self.position() + glm::vec3(0.f, kAgentHalfHeight, 0.f));
  // Its own pursuit ends here: shown again, it starts from a clean state.
  engine::Log().info("form {}: {} comes back", gameObject().name(), member->gameObject().name());
  HideForm();
}

// It has no routine of its own: a pursuit that ended by its time limit goes on hunting, and
// with the player dead it gives its member back.
void NPCTransform::RandomAction() {
  NPC::RandomAction();
  Player* p = player.Get();
  if (p && p->isDead()) {
    Transform();
    return;
  }
  ChasePlayer();
}

void NPCTransform::SpawnStone() {
  if (!isThrowingStone) return;
  Stone* stone = TakeStoneInHand();
  if (!stone) return;
  stone->transform().SetLocalScale(glm::vec3(kStoneScale));
  ThrowStoneAtPlayer(*stone);
}

engine::Routine NPCTransform::IEChasePlayerOnRooftop() {
  co_await engine::Seconds{kFormRoofWaitSeconds};
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_MONKEY_HAPPY, false);
  Transform();
}

void NPCTransform::MoveTo(glm::vec3 position) {
  NPC::MoveTo(position);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Move(true);
}

void NPCTransform::OnReachTarget() {
  NPC::OnReachTarget();
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Move(false);
  if (currentActivity == NPCActivity::ChasePlayer) family::ChaseArrival(*this);
}

engine::Routine NPCTransform::IERespawn(bool withFullHP) {
  co_await engine::Seconds{kFormAfterGetUpSeconds};
  WarpToRagdollRoot();
  if (withFullHP)
    Transform();
  else
    ChasePlayer();
}

void NPCTransform::AttackPlayer() {
  if (currentActivity == NPCActivity::BeHitted) return;
  SetActiveAgent(false);
  if (Player* p = player.Get()) {
    glm::vec3 d = transform().position() - p->transform().position();
    p->RotateTo(glm::length(d) > 0.f ? glm::normalize(d) : d);
  }
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Chase(false);
  StartRoutine(IEAttack());
}

engine::Routine NPCTransform::IEAttack() {
  co_await IESlapPlayer();
  co_await engine::Seconds{kFormAfterSlapSeconds};
  // Back to the pursuit, running again.
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Chase(true);
  SetActivity(NPCActivity::LookingForPlayer);
}

}  // namespace game

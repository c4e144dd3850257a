// Health and its bar and numbers, the switch of form, the knock-out, the fall into the ragdoll
// with its push, the blast, and getting up again.
#include <algorithm>
#include <cmath>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/floating_number.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/characters/npc.hpp"
#include "game/characters/npc_ragdoll.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_stat.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

namespace {
// IETransform lets the rage animation play this long before the forms swap.
constexpr double kRageSeconds = 3.0;
constexpr float kBlastForce = 120.f;
// A blasted character lies for 3 s and then has kAfterGetUpSeconds to rise, so it turns on the
// player about 5.3 s after the blast.
constexpr float kBlastGetUpSeconds = 3.f;
constexpr double kKnockOutSoundDelay = 0.2;
constexpr double kAfterGetUpSeconds = 2.3;
constexpr float kNumberHeight = 1.f;      // m above the character
constexpr int kRatingEvery = 5;           // knock-outs between two rating invitations

// Spawns a number that follows the given transform; without a spawner object, or without a
// FloatingNumber on it, nothing appears and the health change still goes ahead.
void SpawnNumber(engine::GameObject* spawner, engine::Transform& follow, float value) {
  if (!spawner) return;
  if (auto* number = spawner->GetComponent<engine::render::FloatingNumber>())
    number->Spawn(glm::vec3(0.f, kNumberHeight, 0.f), value, &follow);
}

void AppearAt(glm::vec3 position) { Spawner::Take(&Spawner::appearPool, position); }
}  // namespace

// ---- Health and the switch of form ----

void NPC::SetHpPercent(float value) {
  // The canvas is a precondition for the whole write: without it health keeps its old value and
  // the zero-health step does not run.
  EmojiCanvas* canvas = emojiCanvas.Get();
  if (!canvas) return;
  // Only the lower end is cut before the numbers are shown, so a hit of 50 on 20 health shows 20.
  // A write equal to the current health gives neither sound nor number.
  const float v = std::max(value, 0.f);
  if (v > _hpPercent) {
    PlayAudio(StringConst::SOUND_HEALING);
    if (engine::render::ParticleSystem* effect = healthEffect.Get()) effect->Play();
    SpawnNumber(healNumber.Get(), transform(), v - _hpPercent);
  } else if (v < _hpPercent) {
    SpawnNumber(damageNumber.Get(), transform(), _hpPercent - v);
  }
  const float before = _hpPercent;
  _hpPercent = std::clamp(v, 0.f, maxHP);
  canvas->SetHealthBar(_hpPercent);
  if (before != _hpPercent)
    engine::Log().info("health {}: {} -> {}", gameObject().name(), FormatGameNumber(before),
                       FormatGameNumber(_hpPercent));
  // Every write that leaves no health runs the zero-health step, also when there was none before.
  if (_hpPercent > 0.f) return;
  // A form that can transform rages instead of being knocked out when its health runs out; only a
  // blast or another direct call to BeRagdolled lays it down.
  if (canTransform)
    Transform();
  else
    KnockOut();
}

// Heals or hurts by a relative amount. A loss also raises the player's anger by a tenth of it in
// whole numbers: -25 adds 2, -9 adds 0. The amount asked for counts, even when less health was
// left.
void NPC::AddHP(float value) {
  if (value < 0.f) {
    const int loss = static_cast<int>(std::abs(value));
    if (Player* p = player.Get())
      if (PlayerStat* stat = p->playerStat.Get()) stat->angry(stat->angry() + loss / 10);
  }
  SetHpPercent(_hpPercent + value);
}

void NPC::ResetHP() { SetHpPercent(maxHP); }

// Old routines are stopped first, because a stop after StartRoutine would end the rage as well.
// The agent is halted so that the character stays put while it rages.
void NPC::Transform() {
  StopAllRoutines();
  SetActiveAgent(false);
  ResetState();
  SetIsSwimming(false);
  StartRoutine(IETransform());
}

engine::Routine NPC::IETransform() {
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Rage();
  co_await engine::Seconds{kRageSeconds};
  // The other form is looked up only after the wait, then placed exactly where this one stands, so
  // the swap happens on the spot.
  NPC* other = transformedNPC.Get();
  LW_ASSERT(other, "a character that changes form needs its other form set on the scene");
  engine::Transform& self = transform();
  other->transform().SetPosition(self.position());
  other->transform().SetRotation(self.rotation());
  // The raged form is shown before this one is hidden: hiding ends this routine.
  other->gameObject().SetActive(true);
  AppearAt(self.position() + glm::vec3(0.f, kAgentHalfHeight, 0.f));
  engine::Log().info("form {}: {} takes over", gameObject().name(), other->gameObject().name());
  gameObject().SetActive(false);
}

// ---- Knock-out and respawn ----

void NPC::KnockOut() {
  // Without a player the push starts at the character itself, which gives a zero direction in
  // AddForceFrom and so no push at all.
  const glm::vec3 from = player.Get() ? player.Get()->transform().position() : transform().position();
  BeRagdolled(from, kKnockOutForce, glm::vec3(0.f));
  // Started after BeRagdolled, which stops every routine. The handle is kept so that a prank can
  // cancel the pending get-up before it forces one.
  corRespawn = StartRoutine(IEDespawn(RepawnTime, true));
  StartRoutine(IEPlaySoundKnockout());
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  ++gm->countKnockOut;
  engine::Log().info("knock-out {}: {} since the game began", gameObject().name(), gm->countKnockOut);
  // The invitation comes at the 5th, 10th, 15th knock-out and so on, as long as SAVE_RATE is
  // false. Blasts do not add to the count.
  if (gm->countKnockOut >= kRatingEvery && gm->countKnockOut % kRatingEvery == 0 && !Prefs::SAVE_RATE())
    if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::Rate, true);
}

// Shared by the knock-out and the blast. ResetState has to run before the activity becomes Dead,
// because ResetAction looks at the current activity to end an electric shock. Callers start their
// get-up routine afterwards, since this stops all routines.
void NPC::BeRagdolled(glm::vec3 fromVector, float force, glm::vec3 supportVector) {
  ResetState();
  SetActiveAgent(false);
  SetActivity(NPCActivity::Dead);
  StopAllRoutines();
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Die();
  if (NPCRagdoll* ragdoll = npcRagdoll.Get()) ragdoll->RagdollIn();
  AddForceFrom(fromVector, force, supportVector);
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(false);
}

// Pushes the hips away from a point, with the height difference ignored. From (0, 0, 0) to a
// character at (3, 2, 4) the direction is (0.6, 0, 0.8); with the blast's upward support and force
// 120 the impulse is (72, 120, 96).
void NPC::AddForceFrom(glm::vec3 fromVector, float force, glm::vec3 supportVector) {
  glm::vec3 d = transform().position() - fromVector;
  d.y = 0.f;
  const float len = glm::length(d);
  // A point straight above, below or on the character has no horizontal direction; zero avoids a
  // division by zero, and supportVector still acts.
  d = len < 0.00001f ? glm::vec3(0.f) : d / len;
  NPCRagdoll* ragdoll = npcRagdoll.Get();
  engine::physics::Rigidbody* hips = ragdoll ? ragdoll->_hipsTransformRigid.Get() : nullptr;
  if (hips) hips->AddForce((supportVector + d) * force, engine::physics::ForceMode::Impulse);
}

// Leaves health untouched, and passes false so that the character gets up with what it had and
// goes after the player.
void NPC::KnockOutByExplosion(glm::vec3 from) {
  BeRagdolled(from, kBlastForce, glm::vec3(0.f, 1.f, 0.f));
  corRespawn = StartRoutine(IEDespawn(kBlastGetUpSeconds, false));
  StartRoutine(IEPlaySoundKnockout());
}

engine::Routine NPC::IEDespawn(float time, bool withFullHP) {
  co_await engine::Seconds{time};
  DoRespawn(withFullHP);
}

engine::Routine NPC::IEPlaySoundKnockout() {
  co_await engine::Seconds{kKnockOutSoundDelay};
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_KNOCKOUT, false);
}

// Ends the time on the ground. The follow-up routine is started last, after the stop that would
// have ended it.
void NPC::DoRespawn(bool withFullHP) {
  StopAllRoutines();
  if (NPCRagdoll* ragdoll = npcRagdoll.Get()) ragdoll->GetUp();
  if (withFullHP) SetHpPercent(maxHP);
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(true);
  engine::Log().info("respawn {}: gets up{}", gameObject().name(), withFullHP ? " with full health" : "");
  StartRoutine(IERespawn(withFullHP));
}

// Where a character that got up stands: its root, which getting up has put under the body. Both
// ways of getting up warp the agent there.
void NPC::WarpToRagdollRoot() {
  NPCRagdoll* ragdoll = npcRagdoll.Get();
  engine::Transform* root = ragdoll ? ragdoll->mainTransform.Get() : nullptr;
  if (!root) return;
  if (engine::nav::NavMeshAgent* a = agent()) a->Warp(root->position());
}

// Waits for the getting-up to play before moving the agent, then picks the next behaviour: a
// random action after a knock-out, anger and a chase after a blast.
engine::Routine NPC::IERespawn(bool withFullHP) {
  co_await engine::Seconds{kAfterGetUpSeconds};
  WarpToRagdollRoot();
  if (withFullHP)
    RandomAction();
  else
    StartRoutine(IEAngry([this] { ChasePlayer(); }));
}

// Gets up without waiting, for pranks and full resets. Unlike DoRespawn it starts no routine and
// chooses no next action, so the caller decides what follows.
void NPC::ForceRespawn(bool withFullHP) {
  StopAllRoutines();
  NPCRagdoll* ragdoll = npcRagdoll.Get();
  // The root stays where the body fell from; the forced get-up snaps the body back onto it.
  if (ragdoll) ragdoll->ForceGetUp();
  if (withFullHP) SetHpPercent(maxHP);
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(true);
  WarpToRagdollRoot();
  if (NPCAnimation* anim = npcAnimation.Get()) {
    // Cleared before idle is forced, so that a die trigger still pending cannot lay the character
    // down again.
    anim->ResetDieTrigger();
    anim->ForceIdle();
  }
  engine::Log().info("respawn {}: stands up at once", gameObject().name());
}

}  // namespace game

// Health and the switch of form (built), knock-out, the ragdoll fall and the respawn (these fail
// loudly where they are reached).
#include <algorithm>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/characters/npc.hpp"
#include "game/core/sound_manager.hpp"
#include "game/player/player.hpp"

namespace game {

namespace {
constexpr double kRageSeconds = 3.0;
}

// ---- Health and the switch of form ----

void NPC::SetHpPercent(float value) {
  _hpPercent = std::clamp(value, 0.f, maxHP);
  EmojiCanvas* canvas = emojiCanvas.Get();
  if (!canvas) return;
  canvas->SetHealthBar(_hpPercent);
  if (_hpPercent > 0.f) return;
  if (canTransform)
    Transform();
  else
    KnockOut();
}

void NPC::AddHP(float value) {
  if (value < 0.f) LW_NOT_BUILT("health lost: the damage number and the player's anger");
  SetHpPercent(_hpPercent + value);
  if (engine::render::ParticleSystem* effect = healthEffect.Get()) effect->Play();
}

void NPC::Transform() {
  StopAllRoutines();
  SetActiveAgent(false);
  ResetState();
  if (IsSwimming()) SetIsSwimming(false);
  StartRoutine(IETransform());
}

engine::Routine NPC::IETransform() {
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Rage();
  co_await engine::Seconds{kRageSeconds};
  NPC* other = transformedNPC.Get();
  LW_ASSERT(other, "a character that changes form needs its other form set on the scene");
  engine::Transform& self = transform();
  other->transform().SetPosition(self.position());
  other->transform().SetRotation(self.rotation());
  // The raged form is shown before this one is hidden: hiding ends this routine.
  other->gameObject().SetActive(true);
  engine::Log().info("form {}: {} takes over", gameObject().name(), other->gameObject().name());
  gameObject().SetActive(false);
}

// ---- Knock-out and respawn ----

void NPC::KnockOut() { LW_NOT_BUILT("a knock-out at zero health"); }
void NPC::BeRagdolled(glm::vec3, float, glm::vec3) { LW_NOT_BUILT("falling into the ragdoll"); }
void NPC::KnockOutByExplosion(glm::vec3) { LW_NOT_BUILT("a knock-out by a blast"); }
void NPC::DoRespawn(bool) { LW_NOT_BUILT("getting up after a knock-out"); }
engine::Routine NPC::IERespawn(bool) {
  LW_NOT_BUILT("the respawn routine");
  co_return;
}
void NPC::ForceRespawn(bool) { LW_NOT_BUILT("standing a knocked-out character up at once"); }

}  // namespace game

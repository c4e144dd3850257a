// Pursuit of the player: the chase, re-targeting, stones, teasing, the slap, the angry pose and
// pausing the pursuers. The angry pose is built; the rest fails loudly where it is reached.
#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/npc.hpp"
#include "game/core/sound_manager.hpp"
#include "game/player/player.hpp"

namespace game {

namespace {
constexpr double kAngrySeconds = 0.9;
}

// ---- Pursuit ----

void NPC::CheckChasePlayer() {
  if (_IsChasing) LW_NOT_BUILT("a pursuit's timer, giving up, re-targeting, looking and stones");
}
void NPC::CheckTrollPlayer() { LW_NOT_BUILT("teasing the player"); }
void NPC::CheckRetargetPlayer() { LW_NOT_BUILT("re-targeting a pursuit"); }
void NPC::ThrowStone() { LW_NOT_BUILT("throwing a stone"); }
// The throw clip also plays for the other "Action" poses (coffee, basketball): its event releases
// a stone only while a throw is under way.
void NPC::SpawnStone() {
  if (isThrowingStone) LW_NOT_BUILT("releasing a thrown stone");
}
engine::Routine NPC::IEChasePlayerOnRooftop() {
  LW_NOT_BUILT("giving up on a player on the roof");
  co_return;
}
void NPC::AfterAngry() { LW_NOT_BUILT("leaving a pursuit for the routine"); }
void NPC::ChasePlayer() { LW_NOT_BUILT("a character chasing the player"); }
void NPC::AttackPlayer() { LW_NOT_BUILT("a character slapping the player"); }
engine::Routine NPC::IEAttack() {
  LW_NOT_BUILT("the slap routine");
  co_return;
}
void NPC::PauseNPCIfChasing() {
  if (currentActivity != NPCActivity::LookingForPlayer && currentActivity != NPCActivity::ChasePlayer) return;
  LW_NOT_BUILT("pausing a pursuer: the character's activity, its stone throw and its navigation agent");
}
void NPC::ResumeNPCIfLastChasing() {
  if (currentActivity != NPCActivity::Pause) return;
  LW_NOT_BUILT("resuming a paused pursuer: the character's activity and its navigation agent");
}
void NPC::OnStopChase(bool) { LW_NOT_BUILT("ending a pursuit: the angry pose and the return to the routine"); }

void NPC::RotateTo(const engine::Transform& target) {
  glm::vec3 d = target.position() - transform().position();
  d.y = 0.f;
  if (glm::length(d) > 0.f) transform().LookAt(transform().position() + d);
}

void NPC::RotateToPlayer() {
  if (Player* p = player.Get()) RotateTo(p->transform());
}

// The angry pose: the character stops and shows its anger, 0.9 s later it turns to the player,
// then the follow-up runs.
engine::Routine NPC::IEAngry(Action OnDone) {
  SetActiveAgent(false);
  SetActivity(NPCActivity::BeHitted);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->SetAngry();
  co_await engine::Seconds{kAngrySeconds};
  RotateToPlayer();
  if (OnDone) OnDone();
}

}  // namespace game

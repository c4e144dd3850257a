// Pursuit, knock-out and respawn, and the reaction entries to pranks and weapon effects. The
// angry pose is here; the rest fails loudly where it is reached ("not built").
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

void NPC::UpdatePushBack() {
  if (isBeingPushedBack) LW_NOT_BUILT("the wind push-back");
}
void NPC::UpdateScaleDown() {
  if (isScalingUp) LW_NOT_BUILT("growing and shrinking");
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

// ---- Reaction entries ----

engine::Routine NPC::IEElectricShockPrank() {
  LW_NOT_BUILT("the hand-shock prank");
  co_return;
}
engine::Routine NPC::IEHitBySnowball() {
  LW_NOT_BUILT("the snowball reaction");
  co_return;
}
void NPC::Freeze(bool) { LW_NOT_BUILT("freezing and thawing"); }
void NPC::Hit(int, bool& receiveDame, bool) {
  receiveDame = false;
  LW_NOT_BUILT("a character's reaction to a blow: invincibility and block tests, health loss and the hit routine");
}
engine::Routine NPC::IEHit(int) {
  LW_NOT_BUILT("the hit routine");
  co_return;
}
void NPC::Startle() { LW_NOT_BUILT("the siren's startle"); }
engine::Routine NPC::IEStartle() {
  LW_NOT_BUILT("the startle routine");
  co_return;
}
engine::Routine NPC::IEHitWater() {
  LW_NOT_BUILT("the water-jet reaction");
  co_return;
}
void NPC::SlowDown() { LW_NOT_BUILT("the slowing zone"); }
void NPC::StopSlowDown() { LW_NOT_BUILT("leaving the slowing zone"); }
void NPC::StartLaserHit(const std::string&) { LW_NOT_BUILT("the electric beam reaction"); }
void NPC::HitByDiscoBall(int) { LW_NOT_BUILT("the disco reaction"); }
engine::Routine NPC::IEDiscoDance() {
  LW_NOT_BUILT("the disco dance");
  co_return;
}
void NPC::HitByBubble(int) { LW_NOT_BUILT("the bubble reaction"); }
engine::Routine NPC::IEFallingBubble() {
  LW_NOT_BUILT("the bubble routine");
  co_return;
}
engine::Routine NPC::IEReleaseFromBubble() {
  LW_NOT_BUILT("the bubble burst");
  co_return;
}
void NPC::StopLaserHit() { LW_NOT_BUILT("leaving the electric beam"); }
engine::Routine NPC::IEStopLaserHit() {
  LW_NOT_BUILT("the end of the electric beam reaction");
  co_return;
}
void NPC::BeFired() { LW_NOT_BUILT("being set on fire"); }
void NPC::OnStartHit() { LW_NOT_BUILT("the common start of a reaction"); }
bool NPC::IsBlockHit() { LW_NOT_BUILT("whether reactions are ignored"); }
engine::Routine NPC::IEBeFired() { co_return; }
void NPC::BeeHitted() { LW_NOT_BUILT("the bee reaction"); }
engine::Routine NPC::IEBeeHitted() { co_return; }
void NPC::HitByShit(int, int) { LW_NOT_BUILT("the dropping reaction"); }
engine::Routine NPC::IEHitByShit(int, int) {
  LW_NOT_BUILT("the dropping routine");
  co_return;
}
void NPC::BePushBack() { LW_NOT_BUILT("the wind push"); }
void NPC::BeVomit() { LW_NOT_BUILT("the vomit reaction"); }
engine::Routine NPC::IEBeVomit() {
  LW_NOT_BUILT("the vomit routine");
  co_return;
}
void NPC::Happy() { LW_NOT_BUILT("the happy reaction"); }
void NPC::AddBalloon() { LW_NOT_BUILT("a character lifted by a balloon: the character's float and fall"); }

}  // namespace game

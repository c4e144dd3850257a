// The reaction entries to pranks and weapon effects, the wind push-back and growing or shrinking;
// these fail loudly where they are reached.
#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/npc.hpp"
#include "game/core/sound_manager.hpp"
#include "game/player/player.hpp"

namespace game {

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

// ---- Push-back and scale ----

void NPC::UpdatePushBack() {
  if (isBeingPushedBack) LW_NOT_BUILT("the wind push-back");
}
void NPC::UpdateScaleDown() {
  if (isScalingUp) LW_NOT_BUILT("growing and shrinking");
}

}  // namespace game

/*
 * Passes a ragdoll's ground contact on to its character as a landing, but only while that
 * character is in a floating fall; other contacts are ignored.
 */
#include "game/characters/hip_trigger.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "game/characters/npc.hpp"

namespace game {

LW_REGISTER_COMPONENT(HipTrigger);

void HipTrigger::Describe(engine::Fields<HipTrigger>& f) {
  f("owner", &HipTrigger::owner)("groundLayer", &HipTrigger::groundLayer);
}

void HipTrigger::OnCollisionEnter(const engine::Collision& collision) {
  NPC* npc = owner.Get();
  if (!npc || !npc->isFallingFloat || !collision.gameObject) return;
  const int layer = collision.gameObject->layer();
  // The layer names are resolved at each contact and compared with the layer of the object hit.
  // One match is enough, and an empty list means that nothing counts as ground.
  const bool ground = std::any_of(groundLayer.begin(), groundLayer.end(), [layer](const std::string& name) {
    return engine::Layers::NameToLayer(name) == layer;
  });
  if (ground) npc->OnFallingHitGround();
}

}  // namespace game

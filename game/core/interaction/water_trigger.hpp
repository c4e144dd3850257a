#pragma once
// On a water volume: tracks, per character, which of its colliders are in the water. A character
// swims from the entry of its first collider until the exit of its last, and splashes once per
// entry into the water, not once per collider.
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/physics/collider.hpp"

namespace game {

class NPC;

class WaterTrigger : public engine::Component {
  LW_COMPONENT(WaterTrigger, engine::Component)

 public:
  using ColliderList = std::vector<engine::Ref<engine::Collider>>;
  // Characters in the water with their colliders inside, in order of entry.
  std::vector<std::pair<engine::Ref<NPC>, ColliderList>> npcColliderState;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The colliders of `npc` in the water, or null when it is not in the water.
  const ColliderList* CollidersOf(const NPC& npc) const;

 private:
  ColliderList* Find(const NPC& npc);
};

}  // namespace game

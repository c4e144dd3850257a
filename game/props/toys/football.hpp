#pragma once
// The garden's football: Brother kicks it away from himself, and the player pushes it by running
// into it.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Football : public InteractableObject {
  LW_COMPONENT(Football, InteractableObject)

 public:
  static constexpr float kKickImpulse = 10.f;  // N·s along the ground

  // One horizontal impulse from `from`'s position towards the ball; none when the two coincide.
  void AddForce(const engine::Transform& from);
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game

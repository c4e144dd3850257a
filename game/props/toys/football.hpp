#pragma once
// The garden's football: Brother kicks it away from himself.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Football : public InteractableObject {
  LW_COMPONENT(Football, InteractableObject)

 public:
  static constexpr float kKickImpulse = 10.f;  // N·s along the ground

  // One horizontal impulse from `from`'s position towards the ball; none when the two coincide.
  void AddForce(const engine::Transform& from);
};

}  // namespace game

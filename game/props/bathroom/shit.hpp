#pragma once
// The dropping the monkey (or a pet) leaves: a pooled interactable with a body, pushed lightly
// along the view as it is dropped.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Shit : public InteractableObject {
  LW_COMPONENT(Shit, InteractableObject)

 public:
  static constexpr float kLightForce = 3.f;  // impulse of the push along the view

  // An impulse of 3 along the main camera's forward direction (normalised); none without a
  // camera, a body or a direction.
  void AddLightForce();
};

}  // namespace game

#pragma once
// The toy lawn mower, a prank prop: whether it drives, which its blade volume reads. It has no
// prank of its own (no drive into the garden): nothing sets it moving.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class LawnMower : public InteractableObject {
  LW_COMPONENT(LawnMower, InteractableObject)

 public:
  bool isMoving = false;  // from being sent to a destination until it arrives
};

}  // namespace game

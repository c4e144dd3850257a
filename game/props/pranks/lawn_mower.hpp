#pragma once
// The toy lawn mower, a prank prop. So far only whether it drives, which its blade volume reads;
// the prank itself (the drive into the garden, Granny's part) comes with the props' issue.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class LawnMower : public InteractableObject {
  LW_COMPONENT(LawnMower, InteractableObject)

 public:
  bool isMoving = false;  // from being sent to a destination until it arrives
};

}  // namespace game

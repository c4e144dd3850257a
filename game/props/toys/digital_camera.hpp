#pragma once
// The digital camera: a prop the player picks up and carries, with the interactable's own catch and drop.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class DigitalCamera : public InteractableObject {
  LW_COMPONENT(DigitalCamera, InteractableObject)
};

}  // namespace game

#pragma once
// The stink spray: held, it shows the spray button.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class StinkSpray : public InteractableObject {
  LW_COMPONENT(StinkSpray, InteractableObject)

 public:
  bool IsSpraying = false;  // the spray is on
};

}  // namespace game

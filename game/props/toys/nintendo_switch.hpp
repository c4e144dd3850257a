#pragma once
// The handheld console: the player can carry it (InUse while held); Brother hides it while he
// plays his own game on it and shows it again after.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class NintendoSwitch : public InteractableObject {
  LW_COMPONENT(NintendoSwitch, InteractableObject)
};

}  // namespace game

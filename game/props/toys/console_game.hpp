#pragma once
// The game console under the television: used where it stands, it runs its editor-set action.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class ConsoleGame : public InteractableObject {
  LW_COMPONENT(ConsoleGame, InteractableObject)
};

}  // namespace game

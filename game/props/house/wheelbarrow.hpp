#pragma once
// The garden's wheelbarrow: no behaviour of its own; it is picked up and carried in both hands.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Wheelbarrow : public InteractableObject {
  LW_COMPONENT(Wheelbarrow, InteractableObject)
};

}  // namespace game

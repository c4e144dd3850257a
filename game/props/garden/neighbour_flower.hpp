#pragma once
// The neighbour's flower bed: no behaviour of its own; used where it grows, it runs its editor-set action.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class NeighbourFlower : public InteractableObject {
  LW_COMPONENT(NeighbourFlower, InteractableObject)
};

}  // namespace game

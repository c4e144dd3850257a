#pragma once
// The mobile phone on the nightstand: used where it lies, it runs its editor-set action.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Mobiphone : public InteractableObject {
  LW_COMPONENT(Mobiphone, InteractableObject)
};

}  // namespace game

#pragma once
// The hand grenade: held, it shows the grenade model in the hand and the attack button.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Grenade : public InteractableObject {
  LW_COMPONENT(Grenade, InteractableObject)
};

}  // namespace game

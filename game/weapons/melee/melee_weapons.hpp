#pragma once
// The hand-held melee weapons: the baseball bat, the knife, the mace and the katana. Held, each
// shows the attack button.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class BaseballBat : public InteractableObject {
  LW_COMPONENT(BaseballBat, InteractableObject)
};

class Knife : public InteractableObject {
  LW_COMPONENT(Knife, InteractableObject)
};

class Mace : public InteractableObject {
  LW_COMPONENT(Mace, InteractableObject)
};

class Katana : public InteractableObject {
  LW_COMPONENT(Katana, InteractableObject)
};

}  // namespace game

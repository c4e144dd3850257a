#pragma once
// A prop the player looks down at while holding it; no behaviour of its own beyond the base.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerLookDownObject : public InteractableObject {
  LW_COMPONENT(PlayerLookDownObject, InteractableObject)
};

}  // namespace game

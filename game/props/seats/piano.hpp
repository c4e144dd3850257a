#pragma once
// The son's piano: InUse while Brother plays it, so nobody else starts on it then.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Piano : public InteractableObject {
  LW_COMPONENT(Piano, InteractableObject)
};

}  // namespace game

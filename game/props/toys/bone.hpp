#pragma once
// The dog's toy bone: no behaviour of its own; it is picked up, carried and thrown as any prop.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Bone : public InteractableObject {
  LW_COMPONENT(Bone, InteractableObject)
};

}  // namespace game

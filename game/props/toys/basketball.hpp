#pragma once
// The garden's basketball: the player can carry it (InUse while held); Mother throws it.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Basketball : public InteractableObject {
  LW_COMPONENT(Basketball, InteractableObject)

 public:
  // Mother's throw: forward times [1, 3] plus up times [2, 4], one impulse.
  void DropByMother();
};

}  // namespace game

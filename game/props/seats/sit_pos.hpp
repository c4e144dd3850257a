#pragma once
// A seat the characters read: busy while its InUse is set.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class SitPos : public InteractableObject {
  LW_COMPONENT(SitPos, InteractableObject)

 public:
  void Use() override;
};

}  // namespace game

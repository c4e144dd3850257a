#pragma once
// Seats the characters read: a seat (`SitPos`) is busy while its InUse is set, and the house's
// single toilet is one of them, shared by every character.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class SitPos : public InteractableObject {
  LW_COMPONENT(SitPos, InteractableObject)

 public:
  void Use() override;
};

class Toilet : public SitPos {
  LW_COMPONENT(Toilet, SitPos)
};

}  // namespace game

#pragma once
// The base of a burnable object: an interactable that keeps the flame a fire source set on it.
// Seats, the plant pot and the television are burnable objects.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class FlameOven;

class TriggerFireObject : public InteractableObject {
  LW_COMPONENT(TriggerFireObject, InteractableObject)

 public:
  engine::Ref<FlameOven> flameOven;  // the flame burning on it, or none

  // A fire source has lit the object: `oven` is the pooled flame placed on it.
  virtual void StartFiring(FlameOven* oven);
};

}  // namespace game

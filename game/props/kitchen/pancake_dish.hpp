#pragma once
// The pancake plate: given the sauce it shows the sauce on the pancakes; the sauce stays in hand.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PancakeDish : public InteractableObject {
  LW_COMPONENT(PancakeDish, InteractableObject)

 public:
  engine::Ref<engine::GameObject> sotca;  // scene: the sauce on the pancakes

  static void Describe(engine::Fields<PancakeDish>& f) {
    f("sotca", &PancakeDish::sotca);
    f.Required("sotca", &PancakeDish::sotca);
  }

  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
};

}  // namespace game

#pragma once
// A pet's food bowl: the player hands it food, the food shows in the bowl and the pet that
// registered with it is told to eat.
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/core/not_copied.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PetFoodBowl : public InteractableObject {
  LW_COMPONENT(PetFoodBowl, InteractableObject)

 public:
  engine::Ref<engine::GameObject> foodObject;                 // scene: the food shown in the bowl
  engine::NotCopied<std::function<void()>> OnFillFoodAction;  // set by the pet at its first frame

  static void Describe(engine::Fields<PetFoodBowl>& f) { f("foodObject", &PetFoodBowl::foodObject); }
  static void RegisterMethods(engine::MethodBuilder<PetFoodBowl>& m);

  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  // Shows or hides the food in the bowl (the scene's wiring hides it once the pet has eaten).
  void SetActiveFoodObject(bool active);
};

}  // namespace game

#pragma once
// Something the player can eat or drink; Granny's burger is one. It is busy (InUse) while the
// player holds it.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

enum class FoodType { Eatable = 0, Drinkable = 1 };

class Food : public InteractableObject {
  LW_COMPONENT(Food, InteractableObject)

 public:
  FoodType foodType = FoodType::Eatable;  // scene: the player's eating or drinking pose

  static void Describe(engine::Fields<Food>& f);

  void Use() override;
};

}  // namespace game

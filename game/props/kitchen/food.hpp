#pragma once
// Food the player can hold and eat or drink, and the dish that bread is served on. The hands
// read what kind of food is held (the eat button's label) and whether a dish has food on it.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

enum class FoodType : int32_t { Eatable = 0, Drinkable = 1 };

class Food : public InteractableObject {
  LW_COMPONENT(Food, InteractableObject)

 public:
  FoodType foodType = FoodType::Eatable;  // eaten or drunk: the eat button's label

  static void Describe(engine::Fields<Food>& f) { f("foodType", &Food::foodType); }
};

class Dish : public InteractableObject {
  LW_COMPONENT(Dish, InteractableObject)

 public:
  bool haveFood = false;  // bread lies on the dish

  static void Describe(engine::Fields<Dish>& f) { f("haveFood", &Dish::haveFood); }
};

}  // namespace game

#pragma once
// Food the player holds and eats or drinks with the eat button, the plate that the toaster and the
// pan serve on, and the pooled item that lies on a plate. A food is eaten once: after its second
// of eating it heals the player (at once, with a little anger, or over time) and leaves the hands.
#include "engine/core/routine.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/pools/item_pool.hpp"

namespace game {

class ItemPoolManager;

enum class FoodType : int32_t { Eatable = 0, Drinkable = 1 };

class Food : public InteractableObject {
  LW_COMPONENT(Food, InteractableObject)

 public:
  static constexpr double kEatSeconds = 1.0;  // s from the eat button to the heal
  static constexpr int kAngerOfAMeal = 2;     // anger added by a food that heals at once

  int health = 0;                         // health restored
  bool IsHealthByTime = false;            // heal over time instead of at once
  float helthTimeStep = 1.f;              // s between two heals over time
  int totalHealthTime = 0;                // s the heal over time lasts
  FoodType foodType = FoodType::Eatable;  // eaten or drunk: the eat button's label and the action played

  static void Describe(engine::Fields<Food>& f);

  // The use event, the eat or drink action, then the heal and the food out of the hands. A food
  // being eaten or already eaten is not eaten again.
  void Use() override;
  void OnEnable() override;
  void Respawn() override;
  bool eaten() const { return eaten_; }

 private:
  engine::Routine IEEat();
  bool eaten_ = false;
};

// An item lying on a plate (toast, a fried egg): pooled, with its place on the plate.
class DishSpawnItem : public ItemPool {
  LW_COMPONENT(DishSpawnItem, ItemPool)

 public:
  glm::vec3 localPos{0.f};  // m, where it sits in the plate's local space

  static void Describe(engine::Fields<DishSpawnItem>& f) { f("localPos", &DishSpawnItem::localPos); }
};

class Dish : public InteractableObject {
  LW_COMPONENT(Dish, InteractableObject)

 public:
  static constexpr int kBreadHealth = 5;  // health of the toast
  static constexpr int kBreadAnger = 2;   // anger of the toast

  bool haveFood = false;            // food lies on the plate
  engine::Ref<DishSpawnItem> item;  // the food on the plate, or none

  static void Describe(engine::Fields<Dish>& f);

  // One item from `pool` on the plate, named as the pool's template.
  void SpawnItem(ItemPoolManager& pool);
  // Eats the toast on the plate; a plate with anything else (an egg) or nothing is not eaten from.
  void Use() override;
  // The item back to its pool first, then the plate.
  void ReturnToPool() override;

 private:
  void ReturnItem();
};

}  // namespace game

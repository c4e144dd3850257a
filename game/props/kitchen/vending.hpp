#pragma once
// The food vending machine: using it switches to the machine's camera, hides the player and the
// heads-up display and opens the food-machine popup; leaving gives all of it back. Each row of
// snacks (`VendingButton`) stands one snack per slot; a paid press slides the front snack out
// into the tray, moves the row up and refills the last slot from the row's pool.
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Food;
class ItemPoolManager;

class Vending : public InteractableObject {
  LW_COMPONENT(Vending, InteractableObject)

 public:
  static constexpr double kSwitchSeconds = 0.5;  // s between the camera cut and the popup

  engine::Ref<engine::GameObject> vendingCamera;  // scene: the machine's camera, active while in use

  static void Describe(engine::Fields<Vending>& f);
  static void RegisterMethods(engine::MethodBuilder<Vending>& m);

  void Use() override;
  // Leaves the machine: the popup closed, the camera off, then the view and the player back.
  void UnUse();

 private:
  engine::Routine IEUse();
  engine::Routine IEUnUse();
};

class VendingButton : public InteractableObject {
  LW_COMPONENT(VendingButton, InteractableObject)

 public:
  static constexpr float kPressedZ = 0.486f;     // m, the button's local Z pressed in
  static constexpr float kRestZ = 0.4931219f;    // m, its local Z at rest
  static constexpr float kPressSeconds = 0.1f;   // s of each button move
  static constexpr float kDropSeconds = 1.f;     // s of the front snack's slide into the tray
  static constexpr float kMoveUpSeconds = 0.5f;  // s of the row's move up by one slot
  static constexpr double kRefillSeconds = 0.5;  // s from the drop to the refill

  std::vector<engine::Ref<engine::Transform>> listPos;  // scene: the row's slots, the front one first
  engine::Ref<ItemPoolManager> foodPool;                // scene: the pool of the row's snack
  int cost = 10;                                        // coins for one snack
  float trayX = -2.1f;                                  // m, the world X the dropped snack slides to
  std::vector<engine::Ref<Food>> listFood;              // the snacks standing in the row, front first

  static void Describe(engine::Fields<VendingButton>& f);

  // Fills the row, one snack per slot.
  void Start() override;
  // Pressed (InUse until the refill): the button moves in and out, then the front snack drops.
  void Use() override;

 private:
  Food& TakeSnackAt(const engine::Transform& slot);
  engine::Routine IEDropFood();
};

}  // namespace game

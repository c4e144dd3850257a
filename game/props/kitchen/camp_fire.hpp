#pragma once
// The garden's camp fire with its grill slots for meat and sausages. While the player carries a
// raw piece the free slots of its kind are outlined and the prank marker points at the first; a
// piece put on a slot grills under a countdown (120 s by default, ready a second after it ends)
// and turns into a cooked food that the hand button takes from the slot.
#include <string>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class Food;

enum class RawFoodType : int32_t { Meat = 0, Sausage = 1 };

// Payload of "CatchRawFood": a raw piece was taken into the hands (true) or left them (false).
struct CatchRawFoodData {
  RawFoodType type = RawFoodType::Meat;
  bool isCatch = false;
};

class RawFood : public InteractableObject {
  LW_COMPONENT(RawFood, InteractableObject)

 public:
  RawFoodType type = RawFoodType::Meat;  // which slots take it

  static void Describe(engine::Fields<RawFood>& f) { f("type", &RawFood::type); }

  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
};

class GrillPos : public PlaceObjectPosOnly {
  LW_COMPONENT(GrillPos, PlaceObjectPosOnly)

 public:
  engine::Ref<engine::GameObject> grillCanvas;  // scene: the countdown display
  engine::Ref<engine::ui::Image> grillProcess;  // scene: its fill
  engine::Ref<engine::ui::Text> grillText;      // scene: its label, minutes and seconds
  engine::Ref<Food> cookedFood;                 // scene: the template of the cooked food
  engine::Ref<Food> food;                       // the cooked food waiting on the slot, or none
  int grillTime = 120;                          // s of the countdown
  std::string interactObjectName;               // the slot's accepted name, kept from the first frame

  static void Describe(engine::Fields<GrillPos>& f);

  void Start() override;
  // The raw piece put on the slot, locked there, and grilled.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  // The cooked food into the player's hands; the slot takes raw food again.
  void Use() override;
  bool IsFree() const { return !interactingObject.Get() && !food.Get(); }

 private:
  engine::Routine IEGrill();
  void ShowCountdown(int left);
};

class CampFire : public engine::Component {
  LW_COMPONENT(CampFire, engine::Component)

 public:
  std::vector<engine::Ref<GrillPos>> meatPos;     // scene: the meat slots, in order
  std::vector<engine::Ref<GrillPos>> sausagePos;  // scene: the sausage slots, in order

  static void Describe(engine::Fields<CampFire>& f);

  void Start() override;
  void OnDestroy() override;
  void OnCatchRawFood(const CatchRawFoodData& data);
  void SetActiveMeatPos(bool active);
  void SetActiveSausagePos(bool active);

 private:
  void SetActiveSlots(std::vector<engine::Ref<GrillPos>>& slots, bool active);
  bool listening_ = false;
};

}  // namespace game

#pragma once
// Laundry: the clothes basket carried to the washing machine ("Máy giặt") or the dryer ("Máy
// sấy"), which take the clothes in, run a 5 s cycle and give them back into an empty basket,
// reporting each step to the quest engine; the wardrobe takes the clothes away for good.
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

class ClothesBasket : public InteractableObject {
  LW_COMPONENT(ClothesBasket, InteractableObject)

 public:
  engine::Ref<engine::GameObject> clothes1;  // scene: the clothes models in the basket
  engine::Ref<engine::GameObject> clothes2;
  bool HaveClothes = true;  // the basket holds clothes

  static void Describe(engine::Fields<ClothesBasket>& f);

  void SetActiveClothes(bool active);
};

class WashingMachine : public InteractableObject {
  LW_COMPONENT(WashingMachine, InteractableObject)

 public:
  static constexpr float kCycleSeconds = 5.f;  // s of a cycle

  engine::Ref<engine::GameObject> canvas;       // scene: the progress display, shown while running
  engine::Ref<engine::ui::Image> processImage;  // scene: its fill
  engine::Ref<PlayerAudio> playerAudio;         // scene: the machine's own voice
  bool haveClothes = false;                     // clothes are inside

  static void Describe(engine::Fields<WashingMachine>& f);

  // A basket with clothes loads an empty machine; an empty basket unloads a loaded one.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void Wash();

 private:
  void SendStep(bool start) const;
  engine::tween::Tween washTweener;
};

class Wardrobe : public InteractableObject {
  LW_COMPONENT(Wardrobe, InteractableObject)

 public:
  // The basket's clothes put away; the basket stays in the player's hands.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
};

}  // namespace game

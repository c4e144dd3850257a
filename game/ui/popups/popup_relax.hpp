#pragma once
// The break offer, the one place an interstitial ad is shown. The popup manager's countdown opens
// it (the game pauses); it has three ways out: no thanks (an interstitial when one is ready, then
// 10 coins), or one of two reward items, unlocked for good by a rewarded ad and put straight into
// the player's hands. Each way out starts the next countdown; for no thanks with an interstitial
// it starts when the coins arrive.
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/ui/popups/base_panel.hpp"

namespace game {

class PopupRelax : public BasePanel {
  LW_COMPONENT(PopupRelax, BasePanel)

 public:
  engine::Ref<InteractableObject> item1;            // the first reward item, an object of the scene
  engine::Ref<InteractableObject> item2;            // the second
  engine::Ref<engine::ui::Button> item1Button;      // offers item1 for a rewarded ad
  engine::Ref<engine::ui::Button> item2Button;
  engine::Ref<engine::ui::Image> item1Image;        // item1's picture
  engine::Ref<engine::ui::Image> item2Image;
  engine::Ref<engine::GameObject> unlockedAllObject;  // shown once both items are unlocked
  engine::Ref<engine::ui::Button> noThanksButton;

  static constexpr int kNoThanksCoins = 10;

  static void Describe(engine::Fields<PopupRelax>& f) {
    f("item1", &PopupRelax::item1)("item2", &PopupRelax::item2)("item1Button", &PopupRelax::item1Button)(
        "item2Button", &PopupRelax::item2Button)("item1Image", &PopupRelax::item1Image)(
        "item2Image", &PopupRelax::item2Image)("unlockedAllObject", &PopupRelax::unlockedAllObject)(
        "noThanksButton", &PopupRelax::noThanksButton);
  }

  // The base step, then the three buttons.
  void Start() override;
  // The base step, then an offer button for each item not yet unlocked.
  void OnEnable() override;

  void OnNoThanksButtonClick();
  void OnItem1ButtonClick();
  void OnItem2ButtonClick();

  // Saved for good once its rewarded ad was watched; the key is shared with every ad-unlocked item.
  static bool IsUnlocked(const InteractableObject* item);

 private:
  void OnItemButtonClick(const engine::Ref<InteractableObject>& item, const engine::Ref<engine::ui::Button>& button);
  void GiveItem(InteractableObject& item, engine::ui::Button* button);
  // Closes the popup and starts the next countdown at once; the banner comes back.
  void CloseAndCountAgain();
};

}  // namespace game

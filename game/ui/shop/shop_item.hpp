#pragma once
// One card of the skin shop: the skin's live preview, its translated name, its price, and the
// buttons that fit its state (buy with money, buy by a rewarded ad, equip or unequip). The saved
// values are "Unlock.Skin." + category + "_" + id (owned) and "Skin." + category (equipped); the
// category is the object name of the character that wears the skin.
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/pools/item_pool.hpp"

namespace engine::render {
class RenderTexture;
}

namespace game {

// One skin on sale.
struct ShopItemData {
  int id = 0;                  // skin id in the character's skin list; 0 is the default skin
  std::string itemName;        // translation key of the name, also the analytics name
  std::string category;        // object name of the character that wears it
  bool unlockByAds = false;    // obtained by a rewarded ad instead of money
  bool unlockSpecial = false;  // not sold: obtained elsewhere (the lucky wheel)
  int price = 3000;            // money

  static void Describe(engine::Fields<ShopItemData>& f) {
    f("id", &ShopItemData::id)("itemName", &ShopItemData::itemName)("category", &ShopItemData::category)(
        "unlockByAds", &ShopItemData::unlockByAds)("unlockSpecial", &ShopItemData::unlockSpecial)("price",
                                                                                                  &ShopItemData::price);
  }
};

class ShopItem : public ItemPool {
  LW_COMPONENT(ShopItem, ItemPool)

 public:
  static constexpr float kPopSeconds = 0.2f;  // s of real time a shown button takes to grow

  engine::Ref<engine::ui::Text> skinNameText;
  engine::Ref<engine::ui::RawImage> itemImageRaw;  // shows the preview texture
  engine::Ref<engine::ui::Button> buyMoneyButton;
  engine::Ref<engine::ui::Button> buyAdsButton;
  engine::Ref<engine::ui::Button> equipButton;
  engine::Ref<engine::GameObject> equipText;    // on the equip button while not equipped
  engine::Ref<engine::GameObject> unequipText;  // on the equip button while equipped
  engine::Ref<engine::ui::Text> costText;
  engine::Ref<engine::GameObject> reddotObject;  // a skin the player can buy now
  engine::Ref<engine::GameObject> spinObject;    // the badge of special skins

  static void Describe(engine::Fields<ShopItem>& f);

  // State copied from the skin shown.
  int id = 0;
  std::string category;
  int price = 0;
  bool isUnlockByAds = false;
  bool isSpecialUnlock = false;
  bool IsUnlocked = false;
  std::string skinName;
  bool isEquipped = false;

  void Start() override;
  void OnDestroy() override;

  void InitItem(const ShopItemData& data, std::shared_ptr<engine::render::RenderTexture> rt);
  // Shows the buttons that fit the saved state; with `withAnim` they grow from nothing.
  void SetActiveLockObject(bool withAnim);
  void DeactiveBuyButton();
  void OnMoneyChange();
  void OnChangeSkin(const std::string& category);
  void OnBuyMoneyButtonClick();
  void OnBuyAdsButtonClick();
  void OnEquipButtonClick();

 private:
  void OwnAndEquip();
  bool subscribed_ = false;
};

}  // namespace game

#pragma once
// The skin shop: pages of four cards, each a skin of a family member with its live preview. The
// cards are made once from the card template and show the skins of the page turned to; each
// showing pops them in one by one on real time, since the shop pauses the game.
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/button.hpp"
#include "game/ui/popups/base_panel.hpp"
#include "game/ui/shop/shop_item.hpp"

namespace game {

// One skin of the shop with its preview: a model that a camera draws into the texture `rt`.
struct ShopSkinData {
  ShopItemData data;
  std::string rt;                          // name of the preview's render texture
  engine::Ref<engine::GameObject> model;   // the preview model
  engine::Ref<engine::GameObject> camera;  // the camera drawing `model` into `rt`

  static void Describe(engine::Fields<ShopSkinData>& f) {
    f("data", &ShopSkinData::data)("rt", &ShopSkinData::rt)("model", &ShopSkinData::model)("camera",
                                                                                           &ShopSkinData::camera);
  }
};

class PopupShop : public BasePanel {
  LW_COMPONENT(PopupShop, BasePanel)

 public:
  static constexpr int kItemsPerPage = 4;
  static constexpr float kCardPopSeconds = 0.2f;  // s of real time per card

  engine::Ref<engine::Transform> contentItem;  // layout container of the cards
  std::string itemPrefab;                      // the card's template file
  engine::Ref<engine::ui::Button> nextButton;
  engine::Ref<engine::ui::Button> backButton;
  std::vector<ShopSkinData> shopSkinDatas;  // the skins, in shop order

  static void Describe(engine::Fields<PopupShop>& f);

  std::vector<engine::Ref<ShopItem>> listShopItem;  // the cards made
  int itemToShow = kItemsPerPage;
  int totalPageToShow = 0;

  int currentPage() const { return currentPage_; }
  // Also shows the next button below the last page and the back button above the first.
  void SetCurrentPage(int page);

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  void InitItem();
  void InitPage();
  void ShowItem();
  void OnNextButtonClick();
  void OnBackButtonClick();
  void OnCloseButtonClick() override;
  // A skin not owned, sold for money and affordable with the saved money.
  bool HaveCanBuyItem() const;

 private:
  engine::Routine IEShowItem();
  void StopShowItem();
  void TurnPage(int by);
  int currentPage_ = 0;
  bool created_ = false;
  engine::NotCopied<engine::RoutineHandle> showRoutine_;
};

}  // namespace game

/*
 * Fills a small set of cards with the skins of the current page and pops them in one after
 * another. Awake makes the cards and selects page 0, and OnEnable plays the pop-in over whatever
 * the cards hold. A page turn moves currentPage_, after which InitPage refills the same cards and
 * restarts the pop-in. The running pop-in is held in showRoutine_, which a page turn stops before
 * ShowItem stores a new one there.
 */
#include "game/ui/shop/popup_shop.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_builder.hpp"
#include "engine/render/texture.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/utils.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupShop);

void PopupShop::Describe(engine::Fields<PopupShop>& f) {
  f("contentItem", &PopupShop::contentItem)("itemPrefab", &PopupShop::itemPrefab)("nextButton", &PopupShop::nextButton)(
      "backButton", &PopupShop::backButton)("shopSkinDatas", &PopupShop::shopSkinDatas);
}

namespace {

std::shared_ptr<engine::render::RenderTexture> TextureOf(const ShopSkinData& skin) {
  return skin.rt.empty() ? nullptr : engine::render::RenderTexture::Get(skin.rt);
}

}  // namespace

// The page is not clamped here: hiding the buttons at both ends keeps page turns in range. With 9
// skins and 3 pages, page 2 fails 2 < 2 and hides next; with no skins, 0 < -1 hides it on page 0.
void PopupShop::SetCurrentPage(int page) {
  currentPage_ = page;
  if (engine::ui::Button* b = nextButton.Get()) b->gameObject().SetActive(page < totalPageToShow - 1);
  if (engine::ui::Button* b = backButton.Get()) b->gameObject().SetActive(page > 0);
}

void PopupShop::Awake() {
  Super::Awake();
  const int skins = static_cast<int>(shopSkinDatas.size());
  // Rounds up in integer arithmetic: 8 skins give 11 / 4 = 2 pages, 9 give 12 / 4 = 3.
  totalPageToShow = (skins + kItemsPerPage - 1) / kItemsPerPage;
  InitItem();
  created_ = true;
}

void PopupShop::InitItem() {
  const int skins = static_cast<int>(shopSkinDatas.size());
  itemToShow = std::min(itemToShow, skins);
  engine::Transform* parent = contentItem ? contentItem.Get() : &transform();
  for (int i = 0; i < itemToShow; ++i) {
    engine::data::TemplateInstance card = engine::data::InstantiateTemplate(itemPrefab, parent);
    ShopItem* item = card.root ? card.root->GetComponent<ShopItem>() : nullptr;
    if (!item) {
      // A shop without cards still opens and closes; it only shows no skins.
      engine::Log().error("shop: the card template \"{}\" gives no card: {}", itemPrefab, card.status.message);
      if (card.root) engine::World::Current()->Destroy(card.root);
      // Keeps itemToShow equal to the number of cards made, because InitPage uses it as the bound
      // when it indexes listShopItem.
      itemToShow = i;
      break;
    }
    item->InitItem(shopSkinDatas[static_cast<size_t>(i)].data, TextureOf(shopSkinDatas[static_cast<size_t>(i)]));
    listShopItem.emplace_back(item);
  }
  SetCurrentPage(0);
}

void PopupShop::Start() {
  Super::Start();
  if (engine::ui::Button* b = nextButton.Get()) b->onClick.AddListener(this, [this] { OnNextButtonClick(); });
  if (engine::ui::Button* b = backButton.Get()) b->onClick.AddListener(this, [this] { OnBackButtonClick(); });
}

void PopupShop::OnEnable() {
  Super::OnEnable();
  ShowItem();
}

void PopupShop::ShowItem() {
  for (auto& ref : listShopItem)
    if (ShopItem* item = ref.Get()) {
      // Cards wait at scale zero but stay active, because IEShowItem takes an inactive card for an
      // empty slot and skips it.
      item->transform().SetLocalScale(glm::vec3(0.f));
      item->DeactiveBuyButton();
    }
  *showRoutine_ = StartRoutineIfActive(IEShowItem());
}

engine::Routine PopupShop::IEShowItem() {
  for (size_t i = 0; i < listShopItem.size(); ++i) {
    ShopItem* item = listShopItem[i].Get();
    if (!item || !item->gameObject().activeSelf()) continue;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_SHOW_ITEM);
    engine::tween::Scale(item->transform(), glm::vec3(1.f), kCardPopSeconds)
        .SetEase(engine::tween::Ease::OutBack)
        .SetUpdate(true);
    co_await engine::RealSeconds{kCardPopSeconds};
    // The card is looked up again because it may have been destroyed during the wait. Its buttons
    // come only after the time the card needs to reach full size.
    if (ShopItem* still = listShopItem[i].Get()) still->SetActiveLockObject(true);
  }
}

void PopupShop::StopShowItem() {
  if (!showRoutine_->IsNull()) StopRoutine(*showRoutine_);
  *showRoutine_ = {};
}

void PopupShop::InitPage() {
  for (const ShopSkinData& skin : shopSkinDatas) {
    Utils::SetActive(skin.model, false);
    Utils::SetActive(skin.camera, false);
  }
  for (int i = 0; i < itemToShow; ++i) {
    ShopItem* item = listShopItem[static_cast<size_t>(i)].Get();
    if (!item) continue;
    // On page 2 with 4 cards and 10 skins the indices run from 8 to 11, so the last two cards are
    // switched off.
    const size_t index = static_cast<size_t>(currentPage_ * itemToShow + i);
    if (index < shopSkinDatas.size()) {
      const ShopSkinData& skin = shopSkinDatas[index];
      item->gameObject().SetActive(true);
      Utils::SetActive(skin.model, true);
      Utils::SetActive(skin.camera, true);
      item->InitItem(skin.data, TextureOf(skin));
    } else {
      item->gameObject().SetActive(false);
    }
  }
  // The old routine and its tweens must end before ShowItem zeroes the scales; a tween left
  // running would go on growing its card out of turn.
  StopShowItem();
  for (auto& ref : listShopItem)
    if (ShopItem* item = ref.Get()) engine::tween::Kill(item->transform());
  ShowItem();
}

void PopupShop::TurnPage(int by) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  SetCurrentPage(currentPage_ + by);
  InitPage();
}

void PopupShop::OnNextButtonClick() { TurnPage(1); }
void PopupShop::OnBackButtonClick() { TurnPage(-1); }

void PopupShop::OnCloseButtonClick() {
  StopShowItem();
  Super::OnCloseButtonClick();
}

bool PopupShop::HaveCanBuyItem() const {
  const int money = Prefs::SAVE_MONEY();
  return std::any_of(shopSkinDatas.begin(), shopSkinDatas.end(), [money](const ShopSkinData& skin) {
    // The same test as the red dot of a card; a price equal to the saved money counts as
    // affordable.
    const ShopItemData& d = skin.data;
    return !Prefs::GET_UNLOCK_SKIN(d.category, d.id) && !d.unlockByAds && !d.unlockSpecial && d.price <= money;
  });
}

}  // namespace game

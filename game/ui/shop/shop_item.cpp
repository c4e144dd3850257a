/*
 * Shows one skin at a time and carries out its purchase and equipping. InitItem loads a skin into
 * the card and may be called again for another one; the buttons are settled separately by
 * SetActiveLockObject, which reads the saved state. Buying and equipping write to Prefs first and
 * then notify ChangeSkin, and the subscribed cards answer by reading Prefs again. That round trip
 * keeps cards of the same category in agreement without knowing each other.
 */
#include "game/ui/shop/shop_item.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/texture.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/layout.hpp"
#include "game/core/observer.hpp"
#include "game/core/observer_key.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/utils.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/texts/loading_multiple_strings.hpp"

namespace game {

LW_REGISTER_COMPONENT(ShopItem);

namespace {

engine::GameObject* ObjectOf(const engine::Ref<engine::ui::Button>& b) { return b ? &b->gameObject() : nullptr; }

// Rebuilds the layout of `label`'s parent at the end of the frame, so its container fits the text.
engine::Routine RebuildParentAtEndOfFrame(engine::Ref<engine::ui::Text> label) {
  // The label is held by a Ref and looked up after the wait, since it may be destroyed before the
  // frame ends.
  co_await engine::EndOfFrame{};
  if (engine::ui::Text* t = label.Get())
    if (engine::Transform* parent = t->transform().parent())
      if (auto* rt = parent->gameObject().GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

}  // namespace

void ShopItem::Describe(engine::Fields<ShopItem>& f) {
  f("skinNameText", &ShopItem::skinNameText)("itemImageRaw", &ShopItem::itemImageRaw)(
      "buyMoneyButton", &ShopItem::buyMoneyButton)("buyAdsButton", &ShopItem::buyAdsButton)(
      "equipButton", &ShopItem::equipButton)("equipText", &ShopItem::equipText)("unequipText", &ShopItem::unequipText)(
      "costText", &ShopItem::costText)("reddotObject", &ShopItem::reddotObject)("spinObject", &ShopItem::spinObject);
}

void ShopItem::Start() {
  Super::Start();
  if (engine::ui::Button* b = buyMoneyButton.Get()) b->onClick.AddListener(this, [this] { OnBuyMoneyButtonClick(); });
  if (engine::ui::Button* b = buyAdsButton.Get()) b->onClick.AddListener(this, [this] { OnBuyAdsButtonClick(); });
  if (engine::ui::Button* b = equipButton.Get()) b->onClick.AddListener(this, [this] { OnEquipButtonClick(); });
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::MoneyChange, this, &ShopItem::OnMoneyChange);
    bus->AddObserver(ObserverKey::ChangeSkin, this, &ShopItem::OnChangeSkin);
    subscribed_ = true;
  }
}

void ShopItem::OnDestroy() {
  // A card destroyed before Start ran, or started without a bus, has nothing to remove.
  if (subscribed_)
    if (Observer* bus = Observer::InstanceIfAlive()) {
      bus->RemoveObserver(ObserverKey::MoneyChange, this, &ShopItem::OnMoneyChange);
      bus->RemoveObserver(ObserverKey::ChangeSkin, this, &ShopItem::OnChangeSkin);
    }
  subscribed_ = false;
  Super::OnDestroy();
}

// Runs again on the same card at each page turn, so it has to overwrite what the previous skin
// left behind. Buttons and isEquipped are not touched here; they stay as they were until
// SetActiveLockObject runs.
void ShopItem::InitItem(const ShopItemData& data, std::shared_ptr<engine::render::RenderTexture> rt) {
  id = data.id;
  category = data.category;
  price = data.price;
  isUnlockByAds = data.unlockByAds;
  isSpecialUnlock = data.unlockSpecial;
  skinName = data.itemName;
  // A null texture is passed on too, so a skin without a preview does not keep the picture of the
  // previous one.
  if (engine::ui::RawImage* image = itemImageRaw.Get()) image->SetTexture(std::move(rt));
  Utils::SetActive(spinObject, isSpecialUnlock);
  IsUnlocked = Prefs::GET_UNLOCK_SKIN(category, id);
  LoadingMultipleStrings* strings = LoadingMultipleStrings::Instance();
  if (engine::ui::Text* name = skinNameText.Get()) {
    if (strings)
      strings->GetTranslatedString(name, skinName, "", -1);
    else
      name->SetText(skinName);
  }
  if (engine::ui::Text* cost = costText.Get()) {
    if (price != 0)
      cost->SetText(LoadingMultipleStrings::ReplaceNumber("{0}", price));
    else if (strings)
      strings->GetTranslatedString(cost, "Free", "", -1);
    else
      cost->SetText("Free");
  }
  // Must come last: the red dot depends on the price, the unlock flags and IsUnlocked set above.
  OnMoneyChange();
}

// Uses the cached IsUnlocked, not Prefs, so that field has to be current before a money change is
// announced.
void ShopItem::OnMoneyChange() {
  const bool soldForMoney = !isUnlockByAds && !isSpecialUnlock;
  Utils::SetActive(reddotObject, soldForMoney && !IsUnlocked && Prefs::SAVE_MONEY() >= price);
}

void ShopItem::DeactiveBuyButton() {
  for (engine::GameObject* go : {ObjectOf(buyMoneyButton), ObjectOf(buyAdsButton), ObjectOf(equipButton)})
    if (go) go->SetActive(false);
}

// At most one of the three buttons is shown. An owned skin gets equip, whatever its other flags;
// an unowned special skin gets none, even when it is also marked for ads.
void ShopItem::SetActiveLockObject(bool withAnim) {
  IsUnlocked = Prefs::GET_UNLOCK_SKIN(category, id);
  const bool money = !IsUnlocked && !isUnlockByAds && !isSpecialUnlock;
  const bool ads = !IsUnlocked && isUnlockByAds && !isSpecialUnlock;
  const bool equip = IsUnlocked;
  if (engine::GameObject* go = ObjectOf(buyMoneyButton)) go->SetActive(money);
  if (engine::GameObject* go = ObjectOf(buyAdsButton)) go->SetActive(ads);
  if (engine::GameObject* go = ObjectOf(equipButton)) go->SetActive(equip);
  isEquipped = Prefs::SAVE_SKIN_(category) == id;
  Utils::SetActive(equipText, !isEquipped);
  Utils::SetActive(unequipText, isEquipped);
  for (auto [go, shown] : {std::pair{ObjectOf(buyMoneyButton), money}, std::pair{ObjectOf(buyAdsButton), ads},
                           std::pair{ObjectOf(equipButton), equip}}) {
    if (!go) continue;
    engine::Transform& t = go->transform();
    // A pop still running from an earlier call would keep changing the scale set below.
    engine::tween::Kill(t);
    // Hidden buttons go back to full scale as well, so a later call without animation does not
    // reveal one stuck at a partial size.
    if (!withAnim || !shown) {
      t.SetLocalScale(glm::vec3(1.f));
      continue;
    }
    t.SetLocalScale(glm::vec3(0.f));
    engine::tween::Scale(t, glm::vec3(1.f), kPopSeconds).SetUpdate(true);
  }
  if (withAnim && money && costText) StartRoutineIfActive(RebuildParentAtEndOfFrame(costText));
}

// The category is ignored and the card simply reads its state again. If skin 2 was equipped and
// the card of skin 3 saves 3, the card of skin 2 now finds 3 != 2 and offers equip again.
void ShopItem::OnChangeSkin(const std::string&) { SetActiveLockObject(false); }

// Expects the payment or the ad to be settled already. Both values are saved before ChangeSkin is
// sent, because SetActiveLockObject reads them from Prefs while handling it.
void ShopItem::OwnAndEquip() {
  IsUnlocked = true;
  Prefs::SET_UNLOCK_SKIN(category, id, true);
  Prefs::SAVE_SKIN_(category, id);
  engine::Log().info("shop: skin {} of {} bought and equipped", id, category);
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::ChangeSkin, category);
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_SKIN_BUY_(skinName));
}

void ShopItem::OnBuyMoneyButtonClick() {
  SoundManager::TryClick();
  // Having exactly the price is enough: 3000 saved against a price of 3000 goes through and leaves
  // 0. A refusal changes no saved value.
  if (Prefs::SAVE_MONEY() < price) {
    if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::NotEnoughMoney);
    return;
  }
  if (engine::GameObject* go = ObjectOf(buyMoneyButton)) go->SetActive(false);
  // Set before the money is written, so that an OnMoneyChange run from here on already counts the
  // skin as owned and leaves the red dot off.
  IsUnlocked = true;
  Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() - price);
  OwnAndEquip();
}

void ShopItem::OnBuyAdsButtonClick() {
  SoundManager::TryClick();
  if (!ManagerAds::ins) {
    engine::Log().error("shop: refused, no ad manager to show a rewarded ad");
    return;
  }
  // The ad ends some time after this call returns, so the callback holds a Ref and checks that the
  // card still exists. Nothing is granted unless the reward was earned.
  ManagerAds::ins->ShowRewarded([self = engine::Ref<ShopItem>(this)](bool earned) {
    ShopItem* item = self.Get();
    if (!earned || !item) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_CASH_OUT);
    if (engine::GameObject* go = ObjectOf(item->buyAdsButton)) go->SetActive(false);
    item->OwnAndEquip();
  });
}

void ShopItem::OnEquipButtonClick() {
  SoundManager::TryClick();
  // Unequipping saves 0, the default skin: with skin 3 equipped a click saves 0, and the next
  // click saves 3 again.
  const int equipped = isEquipped ? 0 : id;
  Prefs::SAVE_SKIN_(category, equipped);
  // Updates this card even without a bus; with one, the ChangeSkin notification below sets
  // isEquipped again from the saved value.
  isEquipped = !isEquipped;
  Utils::SetActive(equipText, !isEquipped);
  Utils::SetActive(unequipText, isEquipped);
  engine::Log().info("shop: skin {} of {} equipped", equipped, category);
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::ChangeSkin, category);
}

}  // namespace game

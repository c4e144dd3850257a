/*
 * Connects the top bar's buttons to the popup manager and keeps the shop's red dot in step with
 * what the shop can sell. Start hooks the buttons, sets the dot once and then listens for skin
 * changes; OnDestroy takes that listener off again if Start got as far as adding it.
 */
#include "game/ui/hud/top_ui.hpp"

#include "game/core/observer.hpp"
#include "game/core/observer_key.hpp"
#include "game/core/sound_manager.hpp"
#include "game/ui/shop/popup_shop.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(TopUI);

void TopUI::Start() {
  Super::Start();
  if (engine::ui::Button* b = settingButton.Get()) b->onClick.AddListener(this, [this] { OnSettingButtonClick(); });
  if (engine::ui::Button* b = shopButton.Get()) b->onClick.AddListener(this, [this] { OnShopButtonClick(); });
  // The handler ignores its text, so an empty one serves to set the dot before any event arrives.
  OnChangeSkin({});
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::ChangeSkin, this, &TopUI::OnChangeSkin);
    subscribed_ = true;
  }
}

void TopUI::OnDestroy() {
  if (subscribed_)
    if (Observer* bus = Observer::InstanceIfAlive())
      bus->RemoveObserver(ObserverKey::ChangeSkin, this, &TopUI::OnChangeSkin);
  subscribed_ = false;
  Super::OnDestroy();
}

void TopUI::OnChangeSkin(const std::string&) {
  engine::GameObject* dot = shopButtonReddotObject.Get();
  if (!dot) return;
  UIManager* ui = UIManager::Instance();
  PopupShop* shop = ui ? ui->popupShop.Get() : nullptr;
  // With no manager or no shop popup the dot is hidden, not left as it was.
  dot->SetActive(shop && shop->HaveCanBuyItem());
}

void TopUI::OnSettingButtonClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::Setting, true);
}

void TopUI::OnShopButtonClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::Shop, true);
}

}  // namespace game

/*
 * Offers a recharge in return for a rewarded ad. The button starts the ad, whose callback runs the
 * stored recharge action only when the reward was earned; closing runs the stored close action
 * instead. Either action may be empty, and then nothing is run.
 */
#include "game/ui/popups/popup_out_of_energy.hpp"

#include "engine/core/log.hpp"
#include "game/core/sound_manager.hpp"
#include "game/services/manager_ads.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupOutOfEnergy);

void PopupOutOfEnergy::Describe(engine::Fields<PopupOutOfEnergy>& f) {
  f.Required("rechargeNowButton", &PopupOutOfEnergy::rechargeNowButton);
}

void PopupOutOfEnergy::RegisterMethods(engine::MethodBuilder<PopupOutOfEnergy>& b) {
  b.Method("OnRechargeNowButtonClick", &PopupOutOfEnergy::OnRechargeNowButtonClick);
}

void PopupOutOfEnergy::Start() {
  Super::Start();
  if (engine::ui::Button* button = rechargeNowButton.Get())
    button->onClick.AddListener(this, [this] { OnRechargeNowButtonClick(); });
}

void PopupOutOfEnergy::OnRechargeNowButtonClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  ManagerAds* ads = ManagerAds::ins;
  if (!ads) {
    engine::Log().error("out-of-energy popup: no ad manager; the recharge is refused");
    return;
  }
  // The popup may be gone by the time the ad answers, so the callback looks it up through a Ref.
  engine::Ref<PopupOutOfEnergy> self(this);
  ads->ShowRewarded([self](bool rewarded) {
    PopupOutOfEnergy* popup = self.Get();
    if (!rewarded || !popup) return;
    // A copy: the refill may reopen the popup for another item and replace the stored action.
    std::function<void()> recharge = *popup->OnRechargeAction;
    if (recharge) recharge();
  });
}

void PopupOutOfEnergy::OnCloseButtonClick() {
  Super::OnCloseButtonClick();
  // Taken out and cleared before the call, so it runs once and a new action stored during the call
  // is kept.
  std::function<void()> close = std::move(*OnCloseAction);
  *OnCloseAction = nullptr;
  if (close) close();
}

}  // namespace game

/*
 * Runs the opening and closing steps that panels share. Activation restarts the pop-in, settles
 * the ad slot and logs the showing; deactivation hides the ad and brings the banner back. The
 * close button only asks the popup manager to switch this panel's type off.
 */
#include "game/ui/popups/base_panel.hpp"

#include "engine/tween/tween.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/services/banner_mrec.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(BasePanel);

void BasePanel::Start() {
  Super::Start();
  if (engine::ui::Button* button = closeButton.Get())
    button->onClick.AddListener(this, [this] { OnCloseButtonClick(); });
}

void BasePanel::OnEnable() {
  Super::OnEnable();
  if (engine::Transform* body = main.Get()) {
    // A tween left from an earlier opening would go on writing the scale, so it is killed before
    // the body is shrunk again.
    engine::tween::Kill(*body);
    body->SetLocalScale(glm::vec3(kPopInFromScale));
    engine::tween::Scale(*body, 1.f, kPopInSeconds).SetEase(tweenType).SetUpdate(true);
  }
  BannerMrec* mrec = ManagerAds::ins ? ManagerAds::ins->bannerMRec.Get() : nullptr;
  if (ShowMrecWhenOpen && mrec && mrec->IsBannerAdLoaded()) {
    if (engine::GameObject* slot = mrecPosObject.Get()) slot->SetActive(true);
    ManagerAds::ins->ShowMrec();
  } else if (engine::GameObject* slot = mrecPosObject.Get()) {
    slot->SetActive(false);
  }
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_SHOW_POPUP_(gameObject().name()));
}

void BasePanel::OnDisable() {
  // Tests the setting, not whether an ad was really shown: a panel that opened with none loaded
  // makes both calls too.
  if (ShowMrecWhenOpen && ManagerAds::ins) {
    ManagerAds::ins->HideMrec();
    ManagerAds::ins->ShowBanner();
  }
  Super::OnDisable();
}

void BasePanel::OnCloseButtonClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(type, false);
}

}  // namespace game

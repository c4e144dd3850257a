/*
 * Shows the letter with its close button locked and lets a routine unlock it later. Closing runs
 * the base close first, then starts the tutorial overlay.
 */
#include "game/ui/popups/popup_letter.hpp"

#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupLetter);

void PopupLetter::OnEnable() {
  engine::Component::OnEnable();
  if (engine::ui::Button* close = closeButton.Get()) close->interactable = false;
  if (engine::Transform* body = main.Get()) {
    engine::tween::Kill(*body);
    body->SetLocalScale(glm::vec3(kPopInFromScale));
    // The duration is this class's own 0.6, which hides the base's 0.4.
    engine::tween::Scale(*body, 1.f, kPopInSeconds).SetEase(tweenType).SetUpdate(true);
  }
  engine::Log().info("letter: shown");
  // A routine left from an earlier showing could unlock the button too soon, so it is stopped
  // first.
  StopRoutine(*interact_);
  interact_ = StartRoutine(IEInteract());
}

engine::Routine PopupLetter::IEInteract() {
  co_await engine::Seconds{kLockSeconds};
  if (engine::ui::Button* close = closeButton.Get()) close->interactable = true;
}

void PopupLetter::OnCloseButtonClick() {
  BasePanel::OnCloseButtonClick();
  engine::Log().info("letter: closed");
  if (UIManager* ui = UIManager::Instance()) ui->ToggleTutUI(0);
}

}  // namespace game

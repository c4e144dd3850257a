#pragma once
// The letter that greets a new player. Its close button unlocks 3 s (game time) after it is shown;
// closing it starts the tutorial overlay.
#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "game/ui/popups/base_panel.hpp"

namespace game {

class PopupLetter : public BasePanel {
  LW_COMPONENT(PopupLetter, BasePanel)

 public:
  static constexpr float kPopInSeconds = 0.6f;  // s of real time
  static constexpr float kLockSeconds = 3.f;    // s of game time before the close button works

  // Replaces the base step: the body pops in, the close button is locked for a while; no medium
  // rectangle and no analytics event.
  void OnEnable() override;
  // The base close, then the tutorial's first step.
  void OnCloseButtonClick() override;

 private:
  engine::Routine IEInteract();
  engine::NotCopied<engine::RoutineHandle> interact_;
};

}  // namespace game

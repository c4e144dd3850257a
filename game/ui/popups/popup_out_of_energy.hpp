#pragma once
// The out-of-energy popup, opened by a weapon or gadget that ran empty. It knows nothing of the
// item: the item hands it its refill and its close step each time it opens it, so the item that
// asked last gets the refill. The recharge button shows a rewarded ad and, when the ad pays, runs
// the refill (the item's own step closes the popup); closing the popup runs the close step once.
#include <functional>

#include "engine/core/not_copied.hpp"
#include "engine/ui/button.hpp"
#include "game/ui/popups/base_panel.hpp"

namespace game {

class PopupOutOfEnergy : public BasePanel {
  LW_COMPONENT(PopupOutOfEnergy, BasePanel)

 public:
  engine::Ref<engine::ui::Button> rechargeNowButton;  // the rewarded recharge

  static void Describe(engine::Fields<PopupOutOfEnergy>& f);
  static void RegisterMethods(engine::MethodBuilder<PopupOutOfEnergy>& b);

  // Handed over by the empty item that opened the popup; each opening replaces both.
  engine::NotCopied<std::function<void()>> OnRechargeAction;  // the item's refill, when the rewarded ad pays; kept
  engine::NotCopied<std::function<void()>> OnCloseAction;     // when the popup is closed unpaid; run once

  // The base step, then the recharge button.
  void Start() override;
  // The click and a rewarded ad; a paid ad runs OnRechargeAction, an unpaid one leaves the popup open.
  void OnRechargeNowButtonClick();
  // The base close, then OnCloseAction once.
  void OnCloseButtonClick() override;
};

}  // namespace game

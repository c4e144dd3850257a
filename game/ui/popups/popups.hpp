#pragma once
// The popups the manager holds, one class per popup. Each is registered now so scenes can hold
// it and the manager can switch it; what a popup shows and does beyond the base panel comes with
// that popup's own work.
#include <functional>

#include "engine/core/not_copied.hpp"
#include "engine/core/object.hpp"
#include "game/ui/popups/base_panel.hpp"
#include "game/ui/popups/popup_out_of_energy.hpp"
#include "game/ui/popups/popup_relax.hpp"
#include "game/ui/popups/popup_rewards.hpp"

namespace game {

class PopupSetting : public BasePanel {
  LW_COMPONENT(PopupSetting, BasePanel)
};

class PopupPiano : public BasePanel {
  LW_COMPONENT(PopupPiano, BasePanel)
};

class PopupRate : public BasePanel {
  LW_COMPONENT(PopupRate, BasePanel)
};

class PopupFishing : public BasePanel {
  LW_COMPONENT(PopupFishing, BasePanel)
};

class PopupBoxing : public BasePanel {
  LW_COMPONENT(PopupBoxing, BasePanel)
};

class PopupRepair : public BasePanel {
  LW_COMPONENT(PopupRepair, BasePanel)
};

class PopupFoodMachine : public BasePanel {
  LW_COMPONENT(PopupFoodMachine, BasePanel)

 public:
  engine::Ref<engine::Component> vending;  // the vending machine that opened it, released when the player leaves

  static void Describe(engine::Fields<PopupFoodMachine>& f) { f("vending", &PopupFoodMachine::vending); }

  // The click, then the machine is left; never the plain close.
  void OnCloseButtonClick() override;
  // The machine's "UnUse", which closes this popup and gives the player the view back. A popup
  // with no machine that lists it closes by itself, with an error line.
  void ReleaseVending();
};

class PopupLetter : public BasePanel {
  LW_COMPONENT(PopupLetter, BasePanel)
};

}  // namespace game

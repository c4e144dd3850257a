#pragma once
// The popups the manager holds, one class per popup. Each is registered now so scenes can hold
// it and the manager can switch it; what a popup shows and does beyond the base panel comes with
// that popup's own work.
#include <functional>

#include "engine/core/not_copied.hpp"
#include "engine/core/object.hpp"
#include "game/ui/popups/base_panel.hpp"
#include "game/ui/popups/popup_food_machine.hpp"
#include "game/ui/popups/popup_out_of_energy.hpp"
#include "game/ui/popups/popup_relax.hpp"
#include "game/ui/popups/popup_rewards.hpp"

namespace game {

class PopupSetting : public BasePanel {
  LW_COMPONENT(PopupSetting, BasePanel)
};

class PopupRate : public BasePanel {
  LW_COMPONENT(PopupRate, BasePanel)
};

class PopupRepair : public BasePanel {
  LW_COMPONENT(PopupRepair, BasePanel)
};

class PopupLetter : public BasePanel {
  LW_COMPONENT(PopupLetter, BasePanel)
};

}  // namespace game

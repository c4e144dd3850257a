#pragma once
// The gameplay display (the joystick and the action buttons). Being a panel, each re-showing
// pops it in and is logged like a popup's.
#include "game/ui/popups/base_panel.hpp"

namespace game {

class GamePlayUI : public BasePanel {
  LW_COMPONENT(GamePlayUI, BasePanel)
};

}  // namespace game

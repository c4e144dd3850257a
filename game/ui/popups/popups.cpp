#include "game/ui/popups/popups.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupSetting);
LW_REGISTER_COMPONENT(PopupPiano);
LW_REGISTER_COMPONENT(PopupRate);
LW_REGISTER_COMPONENT(PopupFishing);
LW_REGISTER_COMPONENT(PopupBoxing);
LW_REGISTER_COMPONENT(PopupRepair);
LW_REGISTER_COMPONENT(PopupLetter);

}  // namespace game

/*
 * Registers the setting, rate, repair and letter popups as engine components.
 */
#include "game/ui/popups/popups.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupSetting);
LW_REGISTER_COMPONENT(PopupRate);
LW_REGISTER_COMPONENT(PopupRepair);
LW_REGISTER_COMPONENT(PopupLetter);

}  // namespace game

#include "game/ui/popups/popups.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupPiano);
LW_REGISTER_COMPONENT(PopupFishing);
LW_REGISTER_COMPONENT(PopupBoxing);
LW_REGISTER_COMPONENT(PopupRepair);

}  // namespace game

#include "game/ui/popups/popups.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupRepair);

}  // namespace game

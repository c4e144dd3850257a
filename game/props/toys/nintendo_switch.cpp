#include "game/props/toys/nintendo_switch.hpp"

namespace game {

LW_REGISTER_COMPONENT(NintendoSwitch);

}  // namespace game

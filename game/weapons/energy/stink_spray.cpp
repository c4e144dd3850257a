#include "game/weapons/energy/stink_spray.hpp"

namespace game {

LW_REGISTER_COMPONENT(StinkSpray);

}  // namespace game

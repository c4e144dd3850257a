#include "game/weapons/projectiles/grenade.hpp"

namespace game {

LW_REGISTER_COMPONENT(Grenade);

}  // namespace game

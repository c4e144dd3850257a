#include "game/player/player_movement.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerMovement);

}  // namespace game

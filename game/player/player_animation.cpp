/*
 * Registers the player animation component, whose fields and their description live entirely in
 * the header.
 */
#include "game/player/player_animation.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerAnimation);

}  // namespace game

/*
 * Registers the component; all its behaviour comes from the interactable base.
 */
#include "game/props/toys/player_look_down_object.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerLookDownObject);

}  // namespace game

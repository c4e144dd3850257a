/*
 * Registers the ConsoleGame component, whose behaviour is inherited from InteractableObject.
 */
#include "game/props/toys/console_game.hpp"

namespace game {

LW_REGISTER_COMPONENT(ConsoleGame);

}  // namespace game

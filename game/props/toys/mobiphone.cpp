/*
 * Registers the phone; all its behaviour comes from the interactable base.
 */
#include "game/props/toys/mobiphone.hpp"

namespace game {

LW_REGISTER_COMPONENT(Mobiphone);

}  // namespace game

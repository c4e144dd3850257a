/*
 * Registers the wheelbarrow component, whose behaviour is all inherited.
 */
#include "game/props/house/wheelbarrow.hpp"

namespace game {

LW_REGISTER_COMPONENT(Wheelbarrow);

}  // namespace game

/*
 * Registers the seat and the toilet, which inherits its behaviour from the seat.
 */
#include "game/props/household/seats.hpp"

#include "engine/core/assert.hpp"

namespace game {

LW_REGISTER_COMPONENT(SitPos);
LW_REGISTER_COMPONENT(Toilet);

void SitPos::Use() { LW_NOT_BUILT("the player sitting down on a seat"); }

}  // namespace game

#include "game/props/seats/sit_pos.hpp"

#include "engine/core/assert.hpp"

namespace game {

LW_REGISTER_COMPONENT(SitPos);

void SitPos::Use() { LW_NOT_BUILT("the player sitting down on a seat"); }

}  // namespace game

#include "game/family/granny.hpp"

#include "engine/core/assert.hpp"

namespace game {

LW_REGISTER_COMPONENT(Granny);

void Granny::HitByLawnMower() { LW_NOT_BUILT("Granny's lawn-mower hit routine"); }

}  // namespace game

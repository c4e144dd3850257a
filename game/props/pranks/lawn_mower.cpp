#include "game/props/pranks/lawn_mower.hpp"

namespace game {

LW_REGISTER_COMPONENT(LawnMower);

}  // namespace game

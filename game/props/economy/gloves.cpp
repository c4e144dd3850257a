#include "game/props/economy/gloves.hpp"

namespace game {

LW_REGISTER_COMPONENT(Gloves);

}  // namespace game

#include "game/props/pranks/fist.hpp"

namespace game {

LW_REGISTER_COMPONENT(Fist);

}  // namespace game

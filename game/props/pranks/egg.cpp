#include "game/props/pranks/egg.hpp"

namespace game {

LW_REGISTER_COMPONENT(Egg);

}  // namespace game

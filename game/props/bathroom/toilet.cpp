#include "game/props/bathroom/toilet.hpp"

namespace game {

LW_REGISTER_COMPONENT(Toilet);

}  // namespace game

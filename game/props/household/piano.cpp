#include "game/props/household/piano.hpp"

namespace game {

LW_REGISTER_COMPONENT(Piano);

}  // namespace game

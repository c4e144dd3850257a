#include "game/props/seats/piano.hpp"

namespace game {

LW_REGISTER_COMPONENT(Piano);

}  // namespace game

#include "game/family/thief.hpp"

namespace game {

LW_REGISTER_COMPONENT(Thief);

}  // namespace game

#include "game/props/toys/bone.hpp"

namespace game {

LW_REGISTER_COMPONENT(Bone);

}  // namespace game

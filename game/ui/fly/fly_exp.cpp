#include "game/ui/fly/fly_exp.hpp"

namespace game {

LW_REGISTER_COMPONENT(FlyExp);

}  // namespace game

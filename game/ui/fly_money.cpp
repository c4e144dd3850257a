#include "game/ui/fly_money.hpp"

namespace game {

LW_REGISTER_COMPONENT(FlyMoney);

}  // namespace game

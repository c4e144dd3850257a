#include "game/ui/fly/fly_money.hpp"

namespace game {

LW_REGISTER_COMPONENT(FlyMoney);

}  // namespace game

#include "game/props/kitchen/food.hpp"

namespace game {

LW_REGISTER_COMPONENT(Food);
LW_REGISTER_COMPONENT(Dish);

}  // namespace game

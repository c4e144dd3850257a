#include "game/props/kitchen/food.hpp"

#include "engine/core/assert.hpp"

namespace game {

LW_REGISTER_COMPONENT(Food);

void Food::Describe(engine::Fields<Food>& f) { f("foodType", &Food::foodType); }

void Food::Use() { LW_NOT_BUILT("the player eating or drinking food"); }

}  // namespace game

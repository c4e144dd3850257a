#include "game/weapons/melee/melee_weapons.hpp"

namespace game {

LW_REGISTER_COMPONENT(BaseballBat);
LW_REGISTER_COMPONENT(Knife);
LW_REGISTER_COMPONENT(Mace);
LW_REGISTER_COMPONENT(Katana);

}  // namespace game

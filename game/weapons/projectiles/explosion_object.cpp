#include "game/weapons/projectiles/explosion_object.hpp"

namespace game {

LW_REGISTER_COMPONENT(ExplosionObject);

void ExplosionObject::Explode() { ReturnToPool(); }

}  // namespace game

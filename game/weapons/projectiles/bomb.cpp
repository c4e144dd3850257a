#include "game/weapons/projectiles/bomb.hpp"

namespace game {

LW_REGISTER_COMPONENT(Bomb);

void Bomb::Describe(engine::Fields<Bomb>& f) {
  f("bombFireTf", &Bomb::bombFireTf)("firePaths", &Bomb::firePaths)("bombWireRenderer", &Bomb::bombWireRenderer)(
      "bombAnimator", &Bomb::bombAnimator);
}

void Bomb::RegisterMethods(engine::MethodBuilder<Bomb>& m) { m.Routine("IEFuse", &Bomb::IEFuse); }

void Bomb::Catch() { ExplosionObject::Catch(); }
void Bomb::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  ExplosionObject::Drop(direction, forcePlace, shouldDropChecking);
}
void Bomb::ReturnToPool() { ExplosionObject::ReturnToPool(); }
engine::Routine Bomb::IEFuse() { co_return; }

}  // namespace game

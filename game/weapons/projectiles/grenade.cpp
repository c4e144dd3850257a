#include "game/weapons/projectiles/grenade.hpp"

namespace game {

LW_REGISTER_COMPONENT(Grenade);

void Grenade::Describe(engine::Fields<Grenade>& f) {
  f("grenadePin", &Grenade::grenadePin)("grenadePinRb", &Grenade::grenadePinRb)(
      "grenadeHandRef", &Grenade::grenadeHandRef)("grenadePinHandRef", &Grenade::grenadePinHandRef);
}

void Grenade::RegisterMethods(engine::MethodBuilder<Grenade>& m) {
  m.Method("PullPin", &Grenade::PullPin).Routine("IEExplode", &Grenade::IEExplode);
}

void Grenade::Start() { ExplosionObject::Start(); }
void Grenade::Catch() { ExplosionObject::Catch(); }
void Grenade::PullPin() {}
void Grenade::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  ExplosionObject::Drop(direction, forcePlace, shouldDropChecking);
}
void Grenade::ReturnToPool() { ExplosionObject::ReturnToPool(); }
engine::Routine Grenade::IEExplode() { co_return; }

}  // namespace game

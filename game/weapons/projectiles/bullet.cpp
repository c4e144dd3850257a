#include "game/weapons/projectiles/bullet.hpp"

namespace game {

LW_REGISTER_COMPONENT(Bullet);

void Bullet::Describe(engine::Fields<Bullet>& f) {
  f("speed", &Bullet::speed)("raycastStartPos", &Bullet::raycastStartPos)("hitEffect", &Bullet::hitEffect)(
      "thisCollider", &Bullet::thisCollider);
}

void Bullet::RegisterMethods(engine::MethodBuilder<Bullet>& m) { m.Method("Shoot", &Bullet::Shoot); }

void Bullet::Shoot() { IsShooting = true; }
void Bullet::ReturnToPool() {
  IsShooting = false;
  ExplosionObject::ReturnToPool();
}
void Bullet::OnRaycastHit() {}
void Bullet::CheckBulletHit(engine::GameObject&) {}
void Bullet::OnEnable() { ExplosionObject::OnEnable(); }
void Bullet::Update() {}

}  // namespace game

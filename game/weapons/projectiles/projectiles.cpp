#include "game/weapons/projectiles/projectiles.hpp"

#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(Arrow);
LW_REGISTER_COMPONENT(BalloonBullet);
LW_REGISTER_COMPONENT(BazookaBullet);
LW_REGISTER_COMPONENT(BubbleBullet);
LW_REGISTER_COMPONENT(DiscoBallBullet);
LW_REGISTER_COMPONENT(GlockBullet);
LW_REGISTER_COMPONENT(ShortGunBullet);
LW_REGISTER_COMPONENT(Snowball);

void BalloonBullet::Describe(engine::Fields<BalloonBullet>& f) {
  f("thisEffect", &BalloonBullet::thisEffect)("meshRenderer", &BalloonBullet::meshRenderer);
}
void BubbleBullet::Describe(engine::Fields<BubbleBullet>& f) { f("thisEffect", &BubbleBullet::thisEffect); }
void DiscoBallBullet::Describe(engine::Fields<DiscoBallBullet>& f) {
  f("thisEffect", &DiscoBallBullet::thisEffect)("ball", &DiscoBallBullet::ball);
}
void GlockBullet::Describe(engine::Fields<GlockBullet>& f) { f("bulletEffect", &GlockBullet::bulletEffect); }
void Snowball::Describe(engine::Fields<Snowball>& f) {
  f("playerAudio", &Snowball::playerAudio)("modelObject", &Snowball::modelObject)("bulletEffect",
                                                                                  &Snowball::bulletEffect);
}

void Arrow::Start() { Bullet::Start(); }
void Arrow::OnRaycastHit() {}
void BalloonBullet::OnEnable() { Bullet::OnEnable(); }
void BalloonBullet::CheckBulletHit(engine::GameObject& target) { Bullet::CheckBulletHit(target); }
void BalloonBullet::OnRaycastHit() { ReturnToPool(); }
void BazookaBullet::OnRaycastHit() { Explode(); }
void BubbleBullet::CheckBulletHit(engine::GameObject& target) { Bullet::CheckBulletHit(target); }
void BubbleBullet::OnRaycastHit() { ReturnToPool(); }
void DiscoBallBullet::OnEnable() { Bullet::OnEnable(); }
void DiscoBallBullet::CheckBulletHit(engine::GameObject& target) { Bullet::CheckBulletHit(target); }
void DiscoBallBullet::OnRaycastHit() { ReturnToPool(); }
void GlockBullet::Shoot() { Bullet::Shoot(); }
void GlockBullet::OnRaycastHit() { ReturnToPool(); }
void GlockBullet::OnReturnToPool() {}
void ShortGunBullet::CheckBulletHit(engine::GameObject& target) { Bullet::CheckBulletHit(target); }
void Snowball::Shoot() { Bullet::Shoot(); }
void Snowball::CheckBulletHit(engine::GameObject& target) { Bullet::CheckBulletHit(target); }
void Snowball::OnRaycastHit() { ReturnToPool(); }
void Snowball::OnReturnToPool() {}

}  // namespace game

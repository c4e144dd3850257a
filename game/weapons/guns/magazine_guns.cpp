/*
 * These guns fill in the frost gun's hooks: Shoot gives the sound and visual effect,
 * projectilePool picks the spawner pool, and AnalyticsName gives the logged name. Shoot launches
 * no projectile itself; the short gun's pellets come from the separate LaunchPellets call, which
 * follows it.
 */
#include "game/weapons/guns/magazine_guns.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/weapons/guns/disco_ball.hpp"
#include "game/weapons/projectiles/bullet.hpp"

namespace game {

LW_REGISTER_COMPONENT(BubbleGun);
LW_REGISTER_COMPONENT(BalloonGun);
LW_REGISTER_COMPONENT(Bazooka);
LW_REGISTER_COMPONENT(Glock);
LW_REGISTER_COMPONENT(Revolver);
LW_REGISTER_COMPONENT(ShortGun);
LW_REGISTER_COMPONENT(DiscoGun);

namespace {
void PlayGunSound(std::string_view sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(sound);
}
}  // namespace

void BubbleGun::Describe(engine::Fields<BubbleGun>& f) { f("shootEffect", &BubbleGun::shootEffect); }
void DiscoGun::Describe(engine::Fields<DiscoGun>& f) { f("discoBall", &DiscoGun::discoBall); }

void BubbleGun::PlayShot(std::string_view sound) {
  PlayGunSound(sound);
  if (engine::render::ParticleSystem* effect = shootEffect.Get()) effect->Play();
}

// The balloon gun has no Shoot of its own, so it inherits this one and its sound.
void BubbleGun::Shoot() { PlayShot(StringConst::SOUND_ALIEN_GUN); }
void Bazooka::Shoot() { PlayShot(StringConst::SOUND_BAZOOKA); }
void Glock::Shoot() { PlayShot(StringConst::SOUND_GLOCK); }
void Revolver::Shoot() { PlayShot(StringConst::SOUND_REVOLVE); }
void ShortGun::Shoot() { PlayShot(StringConst::SOUND_SHORT_GUN); }

void DiscoGun::Shoot() {
  PlayGunSound(StringConst::SOUND_DISCO_GUN);
  if (DiscoBall* ball = discoBall.Get()) ball->AddSpeed(0.f);
}

void ShortGun::LaunchPellets(glm::vec3 forward) {
  engine::Random& random = gameObject().world().random();
  // A look-at rotation needs an up vector that is not parallel to the aim. Within about 2.6
  // degrees of straight up or down (|y| above 0.999) world Y is too close, so Z is used.
  const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
  const glm::quat aim = glm::quatLookAtLH(forward, up);
  for (int i = 0; i < kPellets; ++i) {
    // The random point's x, y and z become Euler angles: (0.5, 0, 0) gives a 7.5 degree tilt,
    // while (0, 0, 0.8) is a 12 degree roll about the aim and leaves the pellet straight on it.
    const glm::quat turn(glm::radians(random.InsideUnitSphere() * kSpreadDegrees));
    // The turn is applied to local forward before the aim, so the spread is centred on the aim
    // whichever way the gun points.
    LaunchProjectile(aim * turn * glm::vec3(0.f, 0.f, 1.f));
  }
}

FrostGun::ProjectilePool BubbleGun::projectilePool() const { return &Spawner::bubbleBulletPool; }
FrostGun::ProjectilePool BalloonGun::projectilePool() const { return &Spawner::balloonBulletPool; }
FrostGun::ProjectilePool Bazooka::projectilePool() const { return &Spawner::bazookaBulletPool; }
FrostGun::ProjectilePool Glock::projectilePool() const { return &Spawner::glockBulletPool; }
FrostGun::ProjectilePool Revolver::projectilePool() const { return &Spawner::revolverBulletPool; }
FrostGun::ProjectilePool ShortGun::projectilePool() const { return &Spawner::shortGunBulletPool; }
FrostGun::ProjectilePool DiscoGun::projectilePool() const { return &Spawner::discoBallBulletPool; }

std::string_view BubbleGun::AnalyticsName() const { return "BubbleGun"; }
std::string_view BalloonGun::AnalyticsName() const { return "BalloonGun"; }
std::string_view Bazooka::AnalyticsName() const { return "Bazooka"; }
std::string_view Glock::AnalyticsName() const { return "Glock"; }
std::string_view Revolver::AnalyticsName() const { return "Revolver"; }
// Spelled unlike the class name; the string goes into the logged event, so changing it changes the
// event.
std::string_view ShortGun::AnalyticsName() const { return "Shortgun"; }
std::string_view DiscoGun::AnalyticsName() const { return "Disco Gun"; }

}  // namespace game

#pragma once
// The magazine guns on the frost gun's base: each plays its own firing sound (and muzzle effect
// when one is set) and logs its own pick-up name. The disco gun spins up its ball instead of a
// muzzle effect.
#include "engine/render/particle_system.hpp"
#include "game/weapons/guns/frost_gun.hpp"

namespace game {

class DiscoBall;

class BubbleGun : public FrostGun {
  LW_COMPONENT(BubbleGun, FrostGun)

 public:
  ProjectilePool projectilePool() const override;
  engine::Ref<engine::render::ParticleSystem> shootEffect;  // muzzle effect; optional

  static void Describe(engine::Fields<BubbleGun>& f);

  void Shoot() override;
  std::string_view AnalyticsName() const override;

 protected:
  // The firing sound, then the muzzle effect when set.
  void PlayShot(std::string_view sound);
};

class BalloonGun : public BubbleGun {
  LW_COMPONENT(BalloonGun, BubbleGun)

 public:
  ProjectilePool projectilePool() const override;
  std::string_view AnalyticsName() const override;
};

class Bazooka : public BubbleGun {
  LW_COMPONENT(Bazooka, BubbleGun)

 public:
  ProjectilePool projectilePool() const override;
  void Shoot() override;
  std::string_view AnalyticsName() const override;
};

class Glock : public BubbleGun {
  LW_COMPONENT(Glock, BubbleGun)

 public:
  ProjectilePool projectilePool() const override;
  void Shoot() override;
  std::string_view AnalyticsName() const override;
};

class Revolver : public BubbleGun {
  LW_COMPONENT(Revolver, BubbleGun)

 public:
  ProjectilePool projectilePool() const override;
  void Shoot() override;
  std::string_view AnalyticsName() const override;
};

class ShortGun : public BubbleGun {
  LW_COMPONENT(ShortGun, BubbleGun)

 public:
  ProjectilePool projectilePool() const override;
  static constexpr int kPellets = 8;             // pellets per blast
  static constexpr float kSpreadDegrees = 15.f;  // the pellets' turn from the aim, at most about this

  void Shoot() override;
  std::string_view AnalyticsName() const override;
  // The blast after `Shoot`: kPellets pellets from the gun's pool at `spawnPos`, each facing
  // `forward` turned by a random point of the unit ball times kSpreadDegrees (Euler angles).
  void LaunchPellets(glm::vec3 forward);
};

class DiscoGun : public FrostGun {
  LW_COMPONENT(DiscoGun, FrostGun)

 public:
  ProjectilePool projectilePool() const override;
  engine::Ref<DiscoBall> discoBall;  // the ball on the barrel, spun up on every shot

  static void Describe(engine::Fields<DiscoGun>& f);

  void Shoot() override;
  std::string_view AnalyticsName() const override;
};

}  // namespace game

#pragma once
// The projectile classes on the `Bullet` base, each with its own reaction on the character it hits
// and its own ending.
#include <glm/glm.hpp>

#include "engine/render/mesh_renderer.hpp"
#include "game/weapons/projectiles/bullet.hpp"

namespace game {

class PlayerAudio;

// Sticks by its tip where it hit and stays (with the character it hit).
class Arrow : public Bullet {
  LW_COMPONENT(Arrow, Bullet)

 public:
  glm::vec3 dirDefaultLocalPos{0.f};  // the tip's local position, recorded at start

  void Start() override;
  void OnRaycastHit() override;
};

// Gives the character (or a prop) a balloon; its own colour per shot.
class BalloonBullet : public Bullet {
  LW_COMPONENT(BalloonBullet, Bullet)

 public:
  engine::Ref<engine::render::ParticleSystem> thisEffect;  // trail; optional
  engine::Ref<engine::render::MeshRenderer> meshRenderer;  // the balloon

  static void Describe(engine::Fields<BalloonBullet>& f);

  void OnEnable() override;
  void CheckBulletHit(engine::GameObject& target) override;
  void OnRaycastHit() override;

 protected:
  void React(NPC& npc) override;
};

// Hits, then blows up.
class BazookaBullet : public Bullet {
  LW_COMPONENT(BazookaBullet, Bullet)

 public:
  void OnRaycastHit() override;
};

class BubbleBullet : public Bullet {
  LW_COMPONENT(BubbleBullet, Bullet)

 public:
  engine::Ref<engine::render::ParticleSystem> thisEffect;  // optional

  static void Describe(engine::Fields<BubbleBullet>& f);

  void OnRaycastHit() override;

 protected:
  void React(NPC& npc) override;
};

class DiscoBallBullet : public Bullet {
  LW_COMPONENT(DiscoBallBullet, Bullet)

 public:
  engine::Ref<engine::render::ParticleSystem> thisEffect;  // optional
  engine::Ref<engine::GameObject> ball;                    // the ball's model

  static void Describe(engine::Fields<DiscoBallBullet>& f);

  void OnEnable() override;
  void OnRaycastHit() override;

 protected:
  void React(NPC& npc) override;
};

// Leaves a bullet hole where it hit.
class GlockBullet : public Bullet {
  LW_COMPONENT(GlockBullet, Bullet)

 public:
  engine::Ref<engine::render::ParticleSystem> bulletEffect;  // trail; optional

  static void Describe(engine::Fields<GlockBullet>& f);

  void Shoot() override;
  void OnRaycastHit() override;

 protected:
  void OnReturnToPool() override;
};

// A shotgun pellet: the pellets that reach a character gather into one blow.
class ShortGunBullet : public GlockBullet {
  LW_COMPONENT(ShortGunBullet, GlockBullet)

 protected:
  void React(NPC& npc) override;
};

class Snowball : public Bullet {
  LW_COMPONENT(Snowball, Bullet)

 public:
  engine::Ref<PlayerAudio> playerAudio;                      // plays "snow_explode"; optional
  engine::Ref<engine::GameObject> modelObject;               // the ball, hidden on impact
  engine::Ref<engine::render::ParticleSystem> bulletEffect;  // trail; optional

  static void Describe(engine::Fields<Snowball>& f);

  void Shoot() override;
  void OnRaycastHit() override;

 protected:
  void React(NPC& npc) override;
  void OnReturnToPool() override;
};

}  // namespace game

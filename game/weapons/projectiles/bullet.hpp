#pragma once
// The pooled projectile base: it flies along its forward direction at `speed` and finds what it
// hits with one ray per frame from its tip (`raycastStartPos`), exactly as long as that frame's
// step, past its own and its shooter's shapes. On a hit it stops, plays its impact effect, gives
// the character behind the hit shape its class's reaction, reports "<name>:Hit <character>" and
// ends as its class says. A projectile that hits nothing flies on until its pool's automatic
// return takes it back.
#include <optional>

#include "engine/physics/collision.hpp"
#include "engine/render/particle_system.hpp"
#include "game/weapons/projectiles/explosion_object.hpp"

namespace game {

class Bullet : public ExplosionObject {
  LW_COMPONENT(Bullet, ExplosionObject)

 public:
  float speed = 20.f;                                     // m/s
  engine::Ref<engine::Transform> raycastStartPos;         // the ray's start, a child at the tip
  engine::Ref<engine::render::ParticleSystem> hitEffect;  // played on impact; optional
  engine::Ref<engine::Collider> thisCollider;  // a trigger after the impact, solid again in the pool; optional

  static void Describe(engine::Fields<Bullet>& f);
  static void RegisterMethods(engine::MethodBuilder<Bullet>& m);

  bool IsShooting = false;                         // flying
  std::optional<engine::physics::RaycastHit> hit;  // the last ray hit
  engine::Ref<engine::GameObject> shooter;         // whose shapes the flight passes through; optional

  // Starts the flight; the launcher has placed and turned the projectile.
  virtual void Shoot();
  // Back to its pool once, however many paths ask (a second ask before it is handed out again
  // does nothing).
  void ReturnToPool() override;
  // What happens after the impact.
  virtual void OnRaycastHit();
  // The effect on the hit object.
  virtual void CheckBulletHit(engine::GameObject& target);

  void OnEnable() override;
  void Update() override;

  // What a projectile or a hole left on `hit` is parented to: `hit` itself, or its nearest
  // ancestor of even scale when `hit` is stretched (a turned child of a stretched parent would be
  // sheared with it).
  static engine::Transform& HoldingParent(engine::Transform& hit);

 protected:
  // The class's reaction entry on the character the projectile hit.
  virtual void React(NPC& npc);
  // The character behind `target`, the projectile parented to `target` and the hit reported as
  // "<name>:Hit <character>"; null when no character is behind it.
  NPC* ReachCharacter(engine::GameObject& target, bool requireTag);
  // 1 s of game time, then `effect` (when set) stops and the projectile goes back to its pool. A
  // return on another path first switches the projectile off, which ends this wait.
  engine::Routine IEStopAndReturn(engine::Ref<engine::render::ParticleSystem> effect);
  // The class's extra steps of the pool return, before the copy goes back.
  virtual void OnReturnToPool() {}

 private:
  // A shape of the projectile itself or of its shooter.
  bool IsOwnShape(const engine::Collider& shape) const;
};

}  // namespace game

#pragma once
// The bomb: every drop lights its fuse; the spark runs along the fuse in 1 s while the wire glows,
// the bomb plays its animation for 1 s and explodes. Switched off and reset afterwards, it is
// brought back by its dispenser.
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/weapons/projectiles/explosion_object.hpp"

namespace game {

class Bomb : public ExplosionObject {
  LW_COMPONENT(Bomb, ExplosionObject)

 public:
  static constexpr float kFuseSeconds = 1.f;       // the spark's run along the fuse
  static constexpr float kAnimationSeconds = 1.f;  // from the end of the fuse to the blast

  engine::Ref<engine::Transform> bombFireTf;                   // the fuse spark
  std::vector<engine::Ref<engine::Transform>> firePaths;       // the fuse's path points, in order
  engine::Ref<engine::render::MeshRenderer> bombWireRenderer;  // the wire ("GLOW_ON", "_FadeAmount")
  engine::Ref<engine::animation::Animator> bombAnimator;       // trigger "Trigger" at the end of the fuse

  static void Describe(engine::Fields<Bomb>& f);
  static void RegisterMethods(engine::MethodBuilder<Bomb>& m);

  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  void ReturnToPool() override;

  engine::Routine IEFuse();
};

}  // namespace game

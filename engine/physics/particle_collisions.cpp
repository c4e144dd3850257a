// Particles colliding with the physics world: the particle systems' collision query answered by
// sphere casts (rays for points) against the colliders; trigger volumes only on the layers a
// particle system names. Installed with the
// physics, so every world that has physics has colliding particles.
#include "engine/physics/detail/particle_collisions.hpp"

#include <memory>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"

namespace engine::physics::detail {

namespace {
class PhysicsParticleCollisions final : public render::ParticleCollisionWorld {
 public:
  explicit PhysicsParticleCollisions(PhysicsWorld& physics) : physics_(physics) {}
  bool Cast(glm::vec3 from, glm::vec3 to, float radius, uint32_t layerMask, uint32_t triggerMask, Hit& hit) override {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-6f) return false;
    auto h = Sweep(from, d / length, length, radius, layerMask, TriggerRule::Ignore);
    if (triggerMask != 0) {
      // Only the trigger volumes of those layers count: a solid shape there is hit by the first sweep or not at all.
      auto t = Sweep(from, d / length, h ? h->distance : length, radius, triggerMask, TriggerRule::Collide);
      if (t && t->collider && t->collider->isTrigger) h = t;
    }
    if (!h || !h->collider) return false;
    hit.point = h->point;
    hit.normal = h->normal;
    hit.object = &h->collider->gameObject();
    return true;
  }

 private:
  std::optional<RaycastHit> Sweep(glm::vec3 from, glm::vec3 dir, float length, float radius, uint32_t mask,
                                  TriggerRule triggers) {
    return radius > 0.f ? physics_.SphereCast(from, radius, dir, length, mask, triggers)
                        : physics_.Raycast(from, dir, length, mask, triggers);
  }

  PhysicsWorld& physics_;
};
}  // namespace

void InstallParticleCollisions(World& world, PhysicsWorld& physics) {
  auto& collisions = world.InstallModule(std::make_shared<PhysicsParticleCollisions>(physics));
  render::SetParticleCollisionWorld(world, &collisions);
}

}  // namespace engine::physics::detail

// Particles colliding with the physics world: the particle systems' collision query answered by
// sphere casts (rays for points) against the colliders, triggers never hit. Installed with the
// physics, so every world that has physics has colliding particles.
#include "engine/physics/detail/particle_collisions.hpp"

#include <memory>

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
  bool Cast(glm::vec3 from, glm::vec3 to, float radius, uint32_t layerMask, Hit& hit) override {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-6f) return false;
    const auto h = radius > 0.f ? physics_.SphereCast(from, radius, d / length, length, layerMask, TriggerRule::Ignore)
                                : physics_.Raycast(from, d / length, length, layerMask, TriggerRule::Ignore);
    if (!h || !h->collider) return false;
    hit.point = h->point;
    hit.normal = h->normal;
    hit.object = &h->collider->gameObject();
    return true;
  }

 private:
  PhysicsWorld& physics_;
};
}  // namespace

void InstallParticleCollisions(World& world, PhysicsWorld& physics) {
  auto& collisions = world.InstallModule(std::make_shared<PhysicsParticleCollisions>(physics));
  render::SetParticleCollisionWorld(world, &collisions);
}

}  // namespace engine::physics::detail

/*
 * Answers the particle systems' collision queries from a world's physics. The adapter is a module
 * of the world, and the particle side is given a plain pointer to it, so installing and removing
 * must keep the two in step.
 */
#include "engine/render/demo/physics_particles.hpp"

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"

namespace engine::render::demo {

namespace {
class PhysicsParticleCollisions final : public ParticleCollisionWorld {
 public:
  explicit PhysicsParticleCollisions(World& world) : world_(world) {}
  bool Cast(glm::vec3 from, glm::vec3 to, float radius, uint32_t layerMask, Hit& hit) override {
    // Looked up on each cast, so no physics pointer is held between casts; without physics nothing
    // is hit.
    physics::PhysicsWorld* physics = physics::PhysicsWorld::Find(world_);
    if (!physics) return false;
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // Dividing by a length near zero would give no usable direction, so a particle that barely
    // moved hits nothing.
    if (length < 1e-6f) return false;
    const auto h = radius > 0.f
                       ? physics->SphereCast(from, radius, d / length, length, layerMask, physics::TriggerRule::Ignore)
                       : physics->Raycast(from, d / length, length, layerMask, physics::TriggerRule::Ignore);
    if (!h || !h->collider) return false;
    hit.point = h->point;
    hit.normal = h->normal;
    hit.object = &h->collider->gameObject();
    return true;
  }

 private:
  World& world_;
};

}  // namespace

void InstallPhysicsParticleCollisions(World& world) {
  auto* collisions = world.FindModule<PhysicsParticleCollisions>();
  // A repeated install reuses the existing module.
  if (!collisions) collisions = &world.InstallModule(std::make_shared<PhysicsParticleCollisions>(world));
  SetParticleCollisionWorld(world, collisions);
}

void RemovePhysicsParticleCollisions(World& world) {
  // Unhook the pointer before the module goes, or the particles could be left with a dangling one.
  SetParticleCollisionWorld(world, nullptr);
  world.RemoveModule<PhysicsParticleCollisions>();
}

}  // namespace engine::render::demo

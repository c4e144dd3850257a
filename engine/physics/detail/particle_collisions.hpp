#pragma once
// The particle systems' collision query over the physics world, installed by physics::Install.
namespace engine {
class World;
}

namespace engine::physics {
class PhysicsWorld;
}

namespace engine::physics::detail {

void InstallParticleCollisions(World& world, PhysicsWorld& physics);

}  // namespace engine::physics::detail

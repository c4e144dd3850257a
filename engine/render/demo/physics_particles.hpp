#pragma once
// Particles colliding with the physics world: the particle systems' collision query answered by
// sphere casts against the colliders (triggers never hit).
namespace engine {
class World;
}

namespace engine::render::demo {

// Needs the physics installed on `world` first; the query lives until Remove or the process ends.
void InstallPhysicsParticleCollisions(World& world);
void RemovePhysicsParticleCollisions(World& world);

}  // namespace engine::render::demo

#pragma once
// The physics of one World, over Bullet. Install puts it into the world's fixed step: after the
// components' FixedUpdate the world syncs every Transform it follows, runs one simulation step
// and writes the dynamic bodies back; right after, it delivers the step's contact-begin and
// trigger enter/exit events. Nothing reaches game code from inside the simulation.
//
// Queries see colliders as of the last fixed step, plus any collider enabled since; call
// SyncTransforms first to make them see Transforms moved since the step.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/collision.hpp"
#include "engine/physics/settings.hpp"

namespace engine {
class World;
}

namespace engine::physics {

namespace detail {
class Impl;
}

// One particle's travel during a step, for CollideParticles.
struct ParticleMove {
  glm::vec3 from{0.f};
  glm::vec3 to{0.f};
};

struct PhysicsStats {
  int bodies = 0;  // rigid bodies in the simulation
  int awakeBodies = 0;
  int colliders = 0;     // enabled colliders
  int contactPairs = 0;  // collider pairs touching after the last step
  int triggerPairs = 0;  // collider pairs overlapping a trigger after the last step
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world, const Settings& settings);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics installed on `world`; asserts when none is.
  static PhysicsWorld& Of(const World& world);
  // The physics installed on `world`, or null.
  static PhysicsWorld* Find(const World& world);
  // The physics of World::Current(), or null.
  static PhysicsWorld* Current();

  // First hit along the ray; a collider the ray starts inside is not seen.
  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                    uint32_t layerMask = kDefaultRaycastLayers,
                                    TriggerRule triggers = TriggerRule::UseGlobal);
  // Every collider along the ray, nearest first, each once.
  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = kDefaultRaycastLayers,
                                     TriggerRule triggers = TriggerRule::UseGlobal);
  // First collider a sphere meets moving along the direction; colliders it overlaps at the start
  // are not seen. A radius of 0 is a ray.
  std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                       float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                       TriggerRule triggers = TriggerRule::UseGlobal);
  // Colliders touching or inside the volume.
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                       TriggerRule triggers = TriggerRule::UseGlobal);
  std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                    glm::quat orientation = glm::quat(1.f, 0.f, 0.f, 0.f),
                                    uint32_t layerMask = kAllLayers, TriggerRule triggers = TriggerRule::UseGlobal);
  // Whether any collider touches or lies inside the box: OverlapBox's answer, without the list.
  bool CheckBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation = glm::quat(1.f, 0.f, 0.f, 0.f),
                uint32_t layerMask = kAllLayers, TriggerRule triggers = TriggerRule::UseGlobal);
  // Sweeps each particle (a sphere of `radius`, 0 for a point) along its move and calls `onHit`
  // with the particle's index and the first hit, once all sweeps are done. Trigger volumes are
  // never hit.
  void CollideParticles(std::span<const ParticleMove> moves, float radius, uint32_t layerMask,
                        const std::function<void(size_t index, const RaycastHit& hit)>& onHit);

  glm::vec3 gravity() const;
  void SetGravity(glm::vec3 gravity);
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool value);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

  // Brings every collider the world follows to its Transform now, outside the fixed step.
  void SyncTransforms();
  // One simulation step of `dt` seconds with its events; what the installed hooks run.
  void Simulate(float dt);
  void DeliverEvents();
  PhysicsStats stats() const;

  detail::Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<detail::Impl> impl_;
};

// Puts physics into the world (once; later calls return the same one). It lives as long as the
// world and is torn down after the world's last scene object.
PhysicsWorld& Install(World& world);
PhysicsWorld& Install(World& world, const Settings& settings);

// The current world's queries, for game code.
std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                  uint32_t layerMask = kDefaultRaycastLayers,
                                  TriggerRule triggers = TriggerRule::UseGlobal);
std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                   uint32_t layerMask = kDefaultRaycastLayers,
                                   TriggerRule triggers = TriggerRule::UseGlobal);
std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = kDefaultRaycastLayers,
                                     TriggerRule triggers = TriggerRule::UseGlobal);
std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                     TriggerRule triggers = TriggerRule::UseGlobal);
std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                  glm::quat orientation = glm::quat(1.f, 0.f, 0.f, 0.f),
                                  uint32_t layerMask = kAllLayers, TriggerRule triggers = TriggerRule::UseGlobal);
bool CheckBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation = glm::quat(1.f, 0.f, 0.f, 0.f),
              uint32_t layerMask = kAllLayers, TriggerRule triggers = TriggerRule::UseGlobal);

}  // namespace engine::physics

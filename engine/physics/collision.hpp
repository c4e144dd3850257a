#pragma once
// What contacts and queries report. `Collider` and `Collision` live in namespace engine because
// the component base names them in its contact steps; everything else is engine::physics.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Transform;
namespace physics {
class Rigidbody;
}

struct ContactPoint {
  glm::vec3 point{0.f};    // m, world space
  glm::vec3 normal{0.f};   // unit, pointing from the other collider towards this one
  float separation = 0.f;  // m, negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Handed to OnCollisionEnter: what this object began touching in the last fixed step. The
// pointers are valid for the call (destruction waits for the end of the frame).
struct Collision {
  Collider* collider = nullptr;             // the other collider
  physics::Rigidbody* rigidbody = nullptr;  // the body that collider belongs to, if any
  GameObject* gameObject = nullptr;         // the other body's object, else the other collider's
  std::vector<ContactPoint> contacts;       // at least one
  glm::vec3 relativeVelocity{0.f};          // m/s, the other's velocity minus this one's, before the step

  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine

namespace engine::physics {

using engine::Collider;
using engine::Collision;
using engine::ContactPoint;

enum class ForceMode {
  Force,           // N, over the next step, divided by the mass
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // N·s, at once, divided by the mass
  VelocityChange,  // m/s, at once, whatever the mass
};

// Whether a query sees trigger volumes.
enum class TriggerRule {
  UseGlobal,  // the world's queriesHitTriggers setting
  Ignore,
  Collide,
};

enum class CollisionDetectionMode {
  Discrete,
  Continuous,             // swept against static geometry so fast bodies do not tunnel
  ContinuousDynamic,      // the same here
  ContinuousSpeculative,  // the same here
};

// Axes a body may not move or turn along, in world axes.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<int>(set) & static_cast<int>(flags)) == static_cast<int>(flags);
}

// Bits of a CharacterController move's outcome.
struct CollisionFlags {
  enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
};

constexpr uint32_t kAllLayers = ~0u;
constexpr uint32_t kIgnoreRaycastLayer = 1u << 2;
constexpr uint32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit {
  glm::vec3 point{0.f};   // m, world space
  glm::vec3 normal{0.f};  // unit, the surface normal at the point
  float distance = 0.f;   // m from the origin along the direction
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
  // The body's transform when there is one, else the collider's.
  Transform* transform() const;
};

}  // namespace engine::physics

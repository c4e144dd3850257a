/*
 * Connects colliders to the physics world and turns their fields into the geometry it builds from.
 * Enabling a collider registers it with the world and disabling takes it out again. In between,
 * shapeDesc gives the current geometry, and for boxes, spheres and capsules shapeFields gives the
 * raw bytes behind it, so an unchanged shape can be noticed without building a description. Meshes
 * give no such bytes and signal edits through a revision number.
 */
#include "engine/physics/collider.hpp"

#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/local_bounds.hpp"
#include "engine/physics/detail/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

physics::Rigidbody* Collider::attachedRigidbody() const {
  return gameObject().GetComponentInParent<physics::Rigidbody>(true);
}

void Collider::OnEnable() {
  if (auto* physics = physics::PhysicsWorld::Find(gameObject().world())) physics->impl().Register(*this);
}

void Collider::OnDisable() {
  if (!record_.get()) return;
  if (auto* physics = physics::PhysicsWorld::Find(gameObject().world())) physics->impl().Unregister(*this);
}

Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

}  // namespace engine

namespace engine::physics {

LW_REGISTER_COMPONENT(BoxCollider);
LW_REGISTER_COMPONENT(SphereCollider);
LW_REGISTER_COMPONENT(CapsuleCollider);
LW_REGISTER_COMPONENT(MeshCollider);

namespace {

// The bytes from the first field to the end of the last, whatever lies between.
template <class First, class Last>
std::span<const std::byte> ColliderFieldBytes(const First& first, const Last& last) {
  const auto* from = reinterpret_cast<const std::byte*>(&first);
  const auto* to = reinterpret_cast<const std::byte*>(&last) + sizeof(Last);
  return {from, static_cast<size_t>(to - from)};
}

}  // namespace

void BoxCollider::Awake() {
  if (size != glm::vec3(0.f)) return;
  // Set before looking for bounds, so a missing source and a source without bounds both leave a 1
  // m cube.
  size = glm::vec3(1.f);
  auto* source = gameObject().GetComponent<LocalBoundsSource>();
  if (!source) return;
  if (const std::optional<LocalBox> box = source->LocalBounds()) {
    // Bounds from (0, 0, 0) to (2, 4, 2) give size (2, 4, 2) and center (1, 2, 1), replacing any
    // center set earlier.
    size = box->max - box->min;
    center = (box->min + box->max) * 0.5f;
  }
}

ShapeDesc BoxCollider::shapeDesc() const {
  ShapeDesc s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.size = size;
  return s;
}

// Relies on declaration order: a field that shapeDesc reads must lie between center and size, or
// its changes go unnoticed.
std::span<const std::byte> BoxCollider::shapeFields() const { return ColliderFieldBytes(center, size); }

ShapeDesc SphereCollider::shapeDesc() const {
  ShapeDesc s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

std::span<const std::byte> SphereCollider::shapeFields() const { return ColliderFieldBytes(center, radius); }

ShapeDesc CapsuleCollider::shapeDesc() const {
  ShapeDesc s;
  s.kind = ShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

std::span<const std::byte> CapsuleCollider::shapeFields() const { return ColliderFieldBytes(center, direction); }

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  // The lists keep their addresses and may keep their lengths, so only this count is sure to show
  // the replacement.
  ++revision_;
}

ShapeDesc MeshCollider::shapeDesc() const {
  ShapeDesc s;
  s.kind = ShapeKind::Mesh;
  s.convex = convex;
  // Points at the component's own lists, so the description must not outlive the collider.
  s.vertices = &vertices;
  s.triangles = &triangles;
  // The sizes take part so that lists filled in place before enabling still count as a change.
  s.meshRevision = revision_ * 1000003u + vertices.size() * 31u + triangles.size();
  return s;
}

Transform* RaycastHit::transform() const {
  if (rigidbody) return &rigidbody->transform();
  return collider ? &collider->transform() : nullptr;
}

}  // namespace engine::physics

#pragma once
// Colliders: the shapes the physics world knows. A collider on an object with a Rigidbody, or on
// any descendant of one, is part of that body; any other collider is static geometry that still
// follows its Transform when moved. A trigger collider does not collide: it reports enter and
// exit to both sides; static geometry switched solid pushes the dynamic bodies inside it out.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/physics/collision.hpp"

namespace engine::physics {

namespace detail {
struct ColliderRecord;
struct BodyRecord;
struct JointRecord;
class Impl;
}  // namespace detail

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// The geometry a collider asks for, in its own (scaled) space. The world rebuilds the shape
// whenever this or the object's scale changes.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};  // box
  float radius = 0.5f;  // sphere, capsule
  float height = 2.f;   // capsule, end to end
  int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
  bool convex = false;  // mesh
  const std::vector<glm::vec3>* vertices = nullptr;
  const std::vector<int>* triangles = nullptr;
  uint64_t meshRevision = 0;
  bool operator==(const ShapeDesc&) const = default;
};

}  // namespace engine::physics

namespace engine {

class Collider : public Component {
  LW_ABSTRACT_COMPONENT(Collider, Component)

 public:
  static void Describe(Fields<Collider>& f) { f("isTrigger", &Collider::isTrigger); }

  bool isTrigger = false;  // reports enter and exit instead of colliding

  // The Rigidbody on this object or the nearest parent that has one.
  physics::Rigidbody* attachedRigidbody() const;
  virtual physics::ShapeDesc shapeDesc() const = 0;
  // The bytes of this object that hold every field shapeDesc reads, or none: while they stay as
  // they were, so does the shape, and the physics world does not ask shapeDesc each step.
  virtual std::span<const std::byte> shapeFields() const { return {}; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics::detail::Impl;
  NotCopied<physics::detail::ColliderRecord*> record_;  // the physics world's bookkeeping
};

}  // namespace engine

namespace engine::physics {

class BoxCollider final : public Collider {
  LW_COMPONENT(BoxCollider, Collider)

 public:
  static void Describe(Fields<BoxCollider>& f) { f("center", &BoxCollider::center)("size", &BoxCollider::size); }
  glm::vec3 center{0.f};  // m, in the object's space
  // m, full edge lengths before the object's scale. Left at zero, the box fits the bounds of the
  // object's mesh when it wakes (size and center), or is a 1 m cube on an object without one.
  glm::vec3 size{0.f};
  void Awake() override;
  ShapeDesc shapeDesc() const override;
  std::span<const std::byte> shapeFields() const override;
};

class SphereCollider final : public Collider {
  LW_COMPONENT(SphereCollider, Collider)

 public:
  static void Describe(Fields<SphereCollider>& f) {
    f("center", &SphereCollider::center)("radius", &SphereCollider::radius);
  }
  glm::vec3 center{0.f};  // m, in the object's space
  float radius = 0.5f;    // m, before the largest axis of the object's scale
  ShapeDesc shapeDesc() const override;
  std::span<const std::byte> shapeFields() const override;
};

class CapsuleCollider final : public Collider {
  LW_COMPONENT(CapsuleCollider, Collider)

 public:
  static void Describe(Fields<CapsuleCollider>& f) {
    f("center", &CapsuleCollider::center)("radius", &CapsuleCollider::radius)("height", &CapsuleCollider::height)(
        "direction", &CapsuleCollider::direction);
  }
  glm::vec3 center{0.f};  // m, in the object's space
  float radius = 0.5f;    // m
  float height = 2.f;     // m, end to end, caps included
  int direction = 1;      // axis of the capsule: 0 X, 1 Y, 2 Z
  ShapeDesc shapeDesc() const override;
  std::span<const std::byte> shapeFields() const override;
};

// Triangles in the object's space, counter-clockwise seen from the outside (rays hit the front
// side only). A non-convex mesh is static geometry; on a body it stands in as its convex hull.
class MeshCollider final : public Collider {
  LW_COMPONENT(MeshCollider, Collider)

 public:
  static void Describe(Fields<MeshCollider>& f) {
    f("convex", &MeshCollider::convex)("vertices", &MeshCollider::vertices)("triangles", &MeshCollider::triangles);
  }
  bool convex = false;              // use the convex hull of the vertices
  std::vector<glm::vec3> vertices;  // m, in the object's space
  std::vector<int> triangles;       // three vertex indices per triangle
  // Replaces the mesh; edit the lists directly only before the collider is enabled, or call
  // MeshChanged afterwards.
  void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);
  void MeshChanged() { ++revision_; }
  ShapeDesc shapeDesc() const override;

 private:
  uint64_t revision_ = 0;
};

}  // namespace engine::physics

#pragma once
#include <cstring>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"

namespace engine {

class Transform;

// Hears of changes to the world values of the transforms that name it as their watcher.
class TransformWatcher {
 public:
  // `t`'s world pose or scale may have changed: it or a transform above it moved, was scaled or
  // took a new parent. Called once after each Transform::ArmWatch, from inside the change; it
  // must not change transforms itself.
  virtual void TransformChanged(Transform& t) = 0;

 protected:
  ~TransformWatcher() = default;
};

// Position, rotation and scale relative to the parent; every GameObject has exactly one, first
// among its components. World values (matrix and its inverse, position, rotation, scale) are
// composed from the chain of parents when first read and kept until this transform or one above
// it changes.
class Transform final : public Component {
  LW_COMPONENT(Transform, Component)

 public:
  Transform() = default;
  // A copy keeps the local pose; it is not in any hierarchy until the world places it.
  Transform(const Transform& o)
      : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

  static void Describe(Fields<Transform>& f) {
    f("localPosition", &Transform::localPosition_)("localRotation", &Transform::localRotation_)(
        "localScale", &Transform::localScale_);
    f.self().Changed();  // a loader or an editor may have written them
  }

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  Transform* Find(std::string_view childName) const;  // direct child by exact name
  // Re-parents; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  Transform* root();

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  // A value written over the very same one (bit for bit) changes nothing and tells no one.
  void SetLocalPosition(glm::vec3 p) { Put(localPosition_, p); }
  void SetLocalRotation(glm::quat q) { Put(localRotation_, glm::normalize(q)); }
  void SetLocalScale(glm::vec3 s) { Put(localScale_, s); }
  // Position, rotation (normalised here) and scale at once: a part that compares equal to the one
  // held is left as it is, and what hangs below hears of the change once.
  void SetLocalPose(glm::vec3 p, glm::quat q, glm::vec3 s);
  // Goes up with every change of the local values or of the parent: while it stays the same, the
  // local values are the very ones last read or written.
  uint32_t localSerial() const { return localSerial_; }
  // Starts fetching the local values and their serial into the cache ahead of a batch of writes.
  void PrefetchLocalPose() const {
    __builtin_prefetch(&localPosition_);
    __builtin_prefetch(&localSerial_);
  }
  glm::vec3 localEulerAngles() const;           // degrees
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(glm::vec3 p);
  void SetRotation(glm::quat q);
  glm::vec3 eulerAngles() const;  // degrees, each in [0, 360)
  void SetEulerAngles(glm::vec3 degrees);

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 p) const;
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  glm::vec3 TransformDirection(glm::vec3 d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

  // Unit axes in world space (+Z forward, +Y up, +X right).
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  void Translate(glm::vec3 delta) { SetPosition(position() + delta); }
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

  // The watcher (null for none) hears of the next change to this transform's world values, then
  // of none until ArmWatch is called again. A watcher that goes away clears itself first.
  void SetWatcher(TransformWatcher* watcher);
  TransformWatcher* watcher() const { return watcher_; }
  void ArmWatch();

 private:
  friend class GameObject;
  friend class World;
  // Forgets the kept world values of this transform and everything below it.
  void Changed() {
    ++localSerial_;
    if (kept_) ForgetBelow();
  }
  template <class V>
  void Put(V& field, const V& value) {
    if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
    field = value;
    Changed();
  }
  void ForgetBelow();

  // kArmed: the watcher waits for the next change; it is kept like the world values, so that a
  // change above reaches it.
  enum Kept : uint8_t { kMatrix = 1, kRotation = 2, kScale = 4, kArmed = 8, kInverse = 16, kPosition = 32 };
  const glm::mat4& WorldMatrix() const;    // kept with kMatrix
  const glm::mat4& InverseMatrix() const;  // kept with kInverse
  // A value kept here is kept by every parent above too, so a transform that keeps nothing has
  // children that keep nothing.
  mutable uint8_t kept_ = 0;
  TransformWatcher* watcher_ = nullptr;
  mutable glm::mat4 worldMatrix_{1.f};
  mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable glm::vec3 worldScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.f};                 // m, relative to the parent
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};  // relative to the parent
  glm::vec3 localScale_{1.f};                    // factor per axis
  uint32_t localSerial_ = 0;                     // see localSerial()
  mutable glm::vec3 worldPosition_{0.f};         // kept with kPosition
  mutable glm::mat4 inverseMatrix_{1.f};         // kept with kInverse (read less often than the rest)
};

// Euler helpers in degrees, applied Z then X then Y (yaw outermost), each angle in [0, 360).
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat q);

}  // namespace engine

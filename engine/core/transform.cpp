/*
 * Composes world matrices, positions, rotations and scales from the chain of parents on first read
 * and keeps them, marked by bits in `kept_`, until something here or above changes. Setters store
 * local values only; the world setters first convert through the parent. A change goes through
 * Changed, which walks down with ForgetBelow and calls armed watchers on the way. SetParent also
 * moves the object between child and root lists and settles whether it is active.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace engine {

LW_REGISTER_COMPONENT(Transform);

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  // A tiny negative angle such as -1e-6 rounds to exactly 360 once 360 is added, which would leave
  // the range [0, 360).
  if (r >= 360.f - 1e-4f) r = 0.f;
  return r;
}
}  // namespace

glm::quat QuatFromEuler(glm::vec3 d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(glm::quat q) {
  q = glm::normalize(q);
  // Rotation matrix of qy*qx*qz; m[col][row] in GLM.
  const glm::mat3 m = glm::mat3_cast(q);
  // Rounding can push the entry just past 1, where asin gives NaN.
  const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sinX);
  float y, z;
  // Near a pitch of 90 degrees the cosine of x goes to zero, and with it both arguments of each
  // atan2 below.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole roll into the heading.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == childName) return c;
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
  }
  const auto& roots = gameObject().scene()->roots();
  for (size_t i = 0; i < roots.size(); ++i)
    if (&roots[i]->transform() == this) return static_cast<int>(i);
  return 0;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  LW_ASSERT(!parent || !parent->IsChildOf(this), "an object cannot become a child of its own descendant");
  GameObject& go = gameObject();
  // Read before the detach, while the old parent still takes part in the world values.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  World& world = go.world();
  world.DetachFromParentOrScene(go);
  Scene* scene = parent ? parent->gameObject().scene() : go.scene();
  if (!scene) scene = world.activeScene();
  parent_ = parent;
  // The detach calls Changed only when there was a parent, so a former root still keeps world
  // values made without the new one. This must follow the write to `parent_`.
  Changed();
  if (parent) {
    parent->children_.push_back(this);
  } else {
    scene->roots_.push_back(&go);
  }
  // Every object of the subtree holds its own scene pointer, so all of them are rewritten, not
  // just the one moved.
  if (scene != go.scene()) {
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject().scene_ = scene;
      for (Transform* c : t->children_) stack.push_back(c);
    }
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // World scale is the product of the local ones, so the local scale is the quotient: 6 under a
    // parent of 2 gives 3. An axis where the parent is 0 cannot be divided and takes the world
    // value.
    const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1);
    localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z);
    Changed();
  }
  // activeInHierarchy still tells the state before the move, so comparing it with the new state
  // calls the enable or disable steps only on a real change.
  const bool parentActive = parent ? parent->gameObject().activeInHierarchy() : scene->isLive();
  const bool nowActive = go.activeSelf() && parentActive;
  if (nowActive && !go.activeInHierarchy()) world.OnActivated(go);
  if (!nowActive && go.activeInHierarchy()) world.OnDeactivated(go);
}

void Transform::SetLocalPose(glm::vec3 p, glm::quat q, glm::vec3 s) {
  // Compared as floats first, then written only where the bits differ, as each setter would.
  const glm::quat n = glm::normalize(q);
  bool changed = false;
  const auto put = [&changed](auto& field, const auto& value) {
    // The float test leaves 0 in place of -0; the byte test catches identical NaNs, which compare
    // unequal as floats.
    if (field == value || std::memcmp(&field, &value, sizeof(value)) == 0) return;
    field = value;
    changed = true;
  };
  put(localPosition_, p);
  put(localRotation_, n);
  put(localScale_, s);
  if (changed) Changed();
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { Put(localRotation_, QuatFromEuler(degrees)); }

void Transform::ForgetBelow() {
  // A child whose values are not kept has nothing kept below it either (a value is only kept
  // once its parent's is), so the walk stops there.
  if (!kept_) return;
  // The bits are cleared before the watcher is called, so a watcher that reads `t` gets newly
  // composed values and its ArmWatch is not wiped afterwards.
  const bool armed = kept_ & kArmed;
  kept_ = 0;
  if (armed && watcher_) watcher_->TransformChanged(*this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForgetBelow();
}

void Transform::SetWatcher(TransformWatcher* watcher) {
  watcher_ = watcher;
  // An arm left from the previous watcher must not fire for the new one.
  kept_ &= static_cast<uint8_t>(~kArmed);
  if (watcher) ArmWatch();
}

void Transform::ArmWatch() {
  rotation();  // keeps a value up the whole chain, so that every change above comes down here
  kept_ |= kArmed;
}

glm::mat4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

const glm::mat4& Transform::WorldMatrix() const {
  if (!(kept_ & kMatrix)) {
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1), localScale_);
    // Asking the parent makes it keep its matrix as well, which upholds the rule ForgetBelow
    // relies on to stop early.
    worldMatrix_ = parent_ ? parent_->WorldMatrix() * m : m;
    kept_ |= kMatrix;
  }
  return worldMatrix_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return InverseMatrix(); }

const glm::mat4& Transform::InverseMatrix() const {
  if (!(kept_ & kInverse)) {
    inverseMatrix_ = glm::inverse(WorldMatrix());
    kept_ |= kInverse;
  }
  return inverseMatrix_;
}

glm::vec3 Transform::position() const {
  if (!(kept_ & kPosition)) {
    // TransformPoint goes through the parent's matrix, so the parent ends up keeping a value here
    // too.
    worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    kept_ |= kPosition;
  }
  return worldPosition_;
}

glm::quat Transform::rotation() const {
  if (!(kept_ & kRotation)) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    kept_ |= kRotation;
  }
  return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
  if (!(kept_ & kScale)) {
    // Multiplied axis by axis without regard to rotation, so the skew of a turned child under an
    // uneven parent scale does not show.
    worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    kept_ |= kScale;
  }
  return worldScale_;
}

void Transform::SetPosition(glm::vec3 p) { Put(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(glm::quat q) {
  // The parent's rotation times this result gives `q` back. Normalising stops rounding from
  // building up over repeated writes.
  Put(localRotation_, glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q));
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(WorldMatrix() * glm::vec4(p, 1)); }

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const { return glm::vec3(InverseMatrix() * glm::vec4(p, 1)); }

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 dir = target - position();
  // A target closer than 1e-6 gives no usable direction, and normalising a zero vector would yield
  // NaN.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  // Looking straight up or down with the default up vector makes the cross product below vanish,
  // so +Z stands in for it.
  if (std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f) worldUp = glm::vec3(0, 0, 1);
  // +Z forward: build the basis and take its rotation.
  const glm::vec3 right = glm::normalize(glm::cross(worldUp, dir));
  const glm::vec3 up = glm::cross(dir, right);
  SetRotation(glm::quat_cast(glm::mat3(right, up, dir)));
}

}  // namespace engine

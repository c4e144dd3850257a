// The character controller's sweep-and-slide: depenetrate, then an up pass (the step offset and
// any upward motion), a side pass that slides along walls and climbs walkable slopes, and a down
// pass that undoes the step and applies any downward motion. A step that lands on ground too
// steep to stand on is taken back, so the step offset never climbs steep slopes.
#include "engine/physics/character_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/detail/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::physics {

namespace detail {

// What the capsule overlapped at its last look, and the push that came of it. The contacts of a
// pair are the narrow phase's answer for two shapes at two poses, so the same capsule at the
// same place among the same objects, each as it was, gets the same push.
struct DepenetrationMemo {
  struct Seen {
    const btCollisionObject* object = nullptr;
    btTransform pose;
    unsigned parts = 0;  // a body's shape revision
  };
  bool valid = false;
  glm::vec3 center{0.f};
  uint64_t revision = 0;
  uint32_t mask = 0;
  const btCollisionShape* shape = nullptr;
  std::vector<Seen> seen;  // by object address
  glm::vec3 push{0.f};
};

}  // namespace detail

LW_REGISTER_COMPONENT(CharacterController);

ShapeDesc CharacterController::shapeDesc() const {
  ShapeDesc s;
  s.kind = ShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = 1;
  return s;
}

namespace {

constexpr glm::vec3 kUp(0.f, 1.f, 0.f);
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;

struct Outcome {
  glm::vec3 center{0.f};
  int flags = CollisionFlags::None;
  float stepTaken = 0.f;
  bool landed = false;
  bool landedWalkable = false;
};

class Mover {
 public:
  Mover(detail::Impl& impl, detail::ColliderRecord& r, const CharacterController& cc)
      : impl_(impl), record_(r), shape_(static_cast<const btConvexShape&>(*r.shape)), cc_(cc) {
    skin_ = std::max(cc.skinWidth, 1e-3f);
    cosSlope_ = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.f, 90.f)));
    filter_.triggers = false;
    filter_.ignore = r.object.get();
    filter_.mask = 0;
    for (int l = 0; l < Layers::kCount; ++l)
      if (impl.settings.Collides(r.layer, l)) filter_.mask |= 1u << l;
  }

  void Depenetrate(glm::vec3& center) {
    for (int i = 0; i < kDepenetrationIterations; ++i) {
      impl_.PlaceControllerAt(record_, center);
      const glm::vec3 push = PushOut(center);
      if (glm::length(push) < 1e-4f) break;
      center += push;
    }
  }

  Outcome Attempt(glm::vec3 start, glm::vec3 motion, float stepUp) {
    Outcome o;
    o.center = start;
    const float vertical = motion.y;
    // Up: the step offset first, then any upward motion.
    const float upLength = std::max(vertical, 0.f) + stepUp;
    if (upLength > 0.f) {
      const Cast c = Sweep(o.center, kUp, upLength);
      o.center += kUp * c.moved;
      o.stepTaken = std::min(stepUp, c.moved);
      if (c.hit && vertical > 0.f && c.moved < upLength - 1e-5f) o.flags |= CollisionFlags::Above;
    }
    Slide(o, glm::vec3(motion.x, 0.f, motion.z));
    // Down: take the step back and apply any downward motion.
    const float downLength = o.stepTaken + std::max(-vertical, 0.f);
    if (downLength > 0.f) {
      const Cast c = Sweep(o.center, -kUp, downLength);
      o.center -= kUp * c.moved;
      if (c.hit && c.normal.y > 1e-3f) {
        o.flags |= CollisionFlags::Below;
        o.landed = true;
        o.landedWalkable = c.normal.y >= cosSlope_ - 1e-4f || SurfaceBeyondIsWalkable(c.point, o.center);
      }
    }
    return o;
  }

 private:
  struct Cast {
    float moved = 0.f;
    bool hit = false;
    glm::vec3 normal{0.f};
    glm::vec3 point{0.f};
  };

  // Sweeps the capsule `length` along `dir`, looking further so that surfaces within the skin
  // still count as touched; stops where the gap to what it meets, across that surface, is a skin.
  Cast Sweep(glm::vec3 from, glm::vec3 dir, float length) {
    Cast out;
    out.moved = length;
    if (length <= 1e-7f) return out;
    const float reach = length + 2.f * skin_;
    const btTransform a(btQuaternion::getIdentity(), detail::ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), detail::ToBt(from + dir * reach));
    const auto hit = impl_.Sweep(shape_, a, b, filter_);
    if (!hit) return out;
    const float distance = hit->fraction * reach;
    const float facing = std::max(-glm::dot(dir, hit->normal), 0.05f);
    if (distance - length > skin_ / facing) return out;  // beyond the skin: not touched
    out.moved = std::clamp(distance - skin_ / facing, 0.f, length);
    out.hit = true;
    out.normal = hit->normal;
    out.point = hit->point;
    return out;
  }

  void Slide(Outcome& o, glm::vec3 remaining) {
    glm::vec3 firstWall(0.f);
    for (int i = 0; i < kSlideIterations; ++i) {
      const float len = glm::length(remaining);
      if (len < 1e-6f) return;
      const glm::vec3 dir = remaining / len;
      const Cast c = Sweep(o.center, dir, len);
      o.center += dir * c.moved;
      if (!c.hit) return;
      glm::vec3 rest = dir * (len - c.moved);
      if (c.normal.y >= cosSlope_) {
        // A slope to walk on: go up along it.
        rest -= glm::dot(rest, c.normal) * c.normal;
      } else {
        o.flags |= CollisionFlags::Sides;
        glm::vec3 wall(c.normal.x, 0.f, c.normal.z);
        if (glm::length(wall) < 1e-5f) return;
        wall = glm::normalize(wall);
        rest -= glm::dot(rest, wall) * wall;
        rest.y = std::max(rest.y, 0.f);
        if (glm::length(firstWall) > 0.f && glm::dot(rest, firstWall) < 0.f) {
          // Wedged between two walls: only the line where they meet is left.
          glm::vec3 crease = glm::cross(firstWall, wall);
          crease.y = 0.f;
          if (glm::length(crease) < 1e-5f) return;
          crease = glm::normalize(crease);
          rest = crease * glm::dot(rest, crease);
        }
        if (glm::length(firstWall) == 0.f) firstWall = wall;
      }
      if (c.moved >= len - 1e-6f) return;
      remaining = rest;
    }
  }

  // Whether what the capsule landed on can be stood on. Landing on an edge gives a tilted contact
  // normal, so look at the surface just past the contact point, away from the capsule's axis:
  // the top of a step is flat there, a steep slope is still steep.
  bool SurfaceBeyondIsWalkable(glm::vec3 contact, glm::vec3 center) {
    glm::vec3 out(contact.x - center.x, 0.f, contact.z - center.z);
    if (glm::length(out) < 1e-4f) return false;
    out = glm::normalize(out);
    const glm::vec3 origin = contact + out * 0.02f + kUp * 0.05f;
    detail::QueryFilter f = filter_;
    f.start = detail::ToBt(origin);
    const auto hit = impl_.RayClosest(origin, -kUp, 0.1f, f);
    return hit && hit->normal.y >= cosSlope_ - 1e-4f;
  }

  // The objects the capsule's bounds meet that the push looks at, as contactTest finds them.
  struct Neighbours : btBroadphaseAabbCallback {
    Neighbours(detail::Impl& impl, const detail::QueryFilter& f, const btCollisionObject& self)
        : impl_(impl), filter_(f), self_(self) {}
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o == &self_ || !impl_.SeesObject(o, filter_)) return true;
      const detail::Proxy* p = detail::ProxyOf(o);
      const unsigned parts = p && p->kind == detail::ProxyKind::Body && p->body ? p->body->shapeRevision : 0;
      seen.push_back({o, o->getWorldTransform(), parts});
      return true;
    }
    detail::Impl& impl_;
    const detail::QueryFilter& filter_;
    const btCollisionObject& self_;
    std::vector<detail::DepenetrationMemo::Seen> seen;
  };

  // The way out of what the capsule, placed at `center`, overlaps.
  glm::vec3 PushOut(glm::vec3 center) {
    if (!record_.depenetration) record_.depenetration = std::make_shared<detail::DepenetrationMemo>();
    detail::DepenetrationMemo& memo = *record_.depenetration;
    const btCollisionObject& self = *record_.object;
    btVector3 lo, hi;
    self.getCollisionShape()->getAabb(self.getWorldTransform(), lo, hi);
    Neighbours near(impl_, filter_, self);
    impl_.broadphase->aabbTest(lo, hi, near);
    using Seen = detail::DepenetrationMemo::Seen;
    std::sort(near.seen.begin(), near.seen.end(), [](const Seen& a, const Seen& b) {
      return std::less<const btCollisionObject*>()(a.object, b.object);
    });
    const auto same = [](const Seen& a, const Seen& b) {
      return a.object == b.object && a.parts == b.parts && std::memcmp(&a.pose, &b.pose, sizeof a.pose) == 0;
    };
    if (memo.valid && std::memcmp(&memo.center, &center, sizeof center) == 0 &&
        memo.revision == impl_.structureRevision && memo.mask == filter_.mask && memo.shape == &shape_ &&
        std::equal(memo.seen.begin(), memo.seen.end(), near.seen.begin(), near.seen.end(), same))
      return memo.push;
    Pusher pusher(impl_, filter_, self);
    impl_.dynamics->contactTest(record_.object.get(), pusher);
    memo.valid = true;
    memo.center = center;
    memo.revision = impl_.structureRevision;
    memo.mask = filter_.mask;
    memo.shape = &shape_;
    memo.seen = std::move(near.seen);
    memo.push = pusher.push;
    return pusher.push;
  }

  struct Pusher : btCollisionWorld::ContactResultCallback {
    Pusher(detail::Impl& impl, const detail::QueryFilter& f, const btCollisionObject& self)
        : impl_(impl), filter_(f), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o != &self_ && impl_.SeesObject(o, filter_);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      const float depth = -cp.getDistance();
      if (depth <= 1e-4f) return 0;
      const bool selfFirst = w0->getCollisionObject() == &self_;
      const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
      const auto* p = static_cast<const detail::Proxy*>(other->getUserPointer());
      const bool body = p && p->kind == detail::ProxyKind::Body;
      if (!impl_.SeesCollider(impl_.ColliderAt(other, body ? (selfFirst ? index1 : index0) : -1), filter_)) return 0;
      // Bullet's normal points from the second object towards the first.
      const glm::vec3 n = detail::ToGlm(cp.m_normalWorldOnB) * (selfFirst ? 1.f : -1.f);
      const glm::vec3 wanted = n * depth;
      // The deepest push per direction, not their sum, so several points of one face do not
      // push several times.
      for (int axis = 0; axis < 3; ++axis) {
        if (wanted[axis] > 0.f) push[axis] = std::max(push[axis], wanted[axis]);
        if (wanted[axis] < 0.f) push[axis] = std::min(push[axis], wanted[axis]);
      }
      return 0;
    }
    detail::Impl& impl_;
    const detail::QueryFilter& filter_;
    const btCollisionObject& self_;
    glm::vec3 push{0.f};
  };

  detail::Impl& impl_;
  detail::ColliderRecord& record_;
  const btConvexShape& shape_;
  const CharacterController& cc_;
  detail::QueryFilter filter_;
  float skin_ = 0.08f;
  float cosSlope_ = 0.7f;
};

}  // namespace

int CharacterController::Move(glm::vec3 motion) {
  PhysicsWorld* physics = PhysicsWorld::Find(gameObject().world());
  if (!physics || !isActiveAndEnabled()) return CollisionFlags::None;
  detail::Impl& impl = physics->impl();
  impl.Flush();
  detail::ColliderRecord* r = detail::Impl::RecordOf(*this);
  Transform& t = transform();
  const glm::vec3 start = t.position();
  const double dt = gameObject().world().time().deltaTime;
  if (!r || !r->placed || !r->object) {
    // No capsule to sweep (a controller scaled to nothing): nothing to collide with.
    t.SetPosition(start + motion);
    flags_ = CollisionFlags::None;
    velocity_ = dt > 0 ? motion / static_cast<float>(dt) : glm::vec3(0.f);
    return flags_;
  }
  if (glm::length(motion) < minMoveDistance) {
    velocity_ = glm::vec3(0.f);
    return flags_;
  }
  const glm::quat rot = t.rotation();
  const glm::vec3 offset = rot * r->offset;
  glm::vec3 center = start + offset;
  Mover mover(impl, *r, *this);
  mover.Depenetrate(center);
  const bool sideways = glm::length(glm::vec2(motion.x, motion.z)) > 1e-6f;
  const float stepUp = sideways && isGrounded() ? std::max(stepOffset, 0.f) : 0.f;
  Outcome o = mover.Attempt(center, motion, stepUp);
  const bool climbed = o.center.y > center.y + std::max(motion.y, 0.f) + 1e-3f;
  if (o.stepTaken > 0.f && climbed && !o.landedWalkable) o = mover.Attempt(center, motion, 0.f);
  impl.PlaceControllerAt(*r, o.center);
  t.SetPosition(o.center - offset);
  flags_ = o.flags;
  velocity_ = dt > 0 ? (t.position() - start) / static_cast<float>(dt) : glm::vec3(0.f);
  return flags_;
}

}  // namespace engine::physics

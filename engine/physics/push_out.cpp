// Static geometry that turns solid over a dynamic body (a trigger volume switched to solid) pushes
// the body out before the step, so the step never starts with a body deep inside: Bullet would
// push it out through the nearest face, which for a small fast body is often the far one.
//
// A body of one convex shape goes back along its path to where it first touched the collider
// (its path over the last two steps, from its velocity), also when a fast one held by the volume
// is already through it, and bounces off there; a body that was already inside then, or is of
// several shapes, goes out the shortest way and keeps its velocity.
#include <algorithm>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/core/world.hpp"
#include "engine/physics/detail/bullet_world.hpp"

namespace engine::physics::detail {

namespace {

constexpr float kPushOutMinSpeed = 1e-3f;  // m/s below which a body has no path to go back along
constexpr int kPushOutPathSteps = 2;       // fixed steps of path looked back over

// The deepest point of each dynamic body inside the collider, and the way out along it.
struct PushOutCollector final : btCollisionWorld::ContactResultCallback {
  PushOutCollector(const Impl& impl, const btCollisionObject& solid, int layer)
      : impl_(impl), solid_(solid), layer_(layer) {}

  struct Inside {
    BodyRecord* body = nullptr;
    float depth = 0.f;   // m
    glm::vec3 out{0.f};  // unit, from the collider towards the body
  };

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return p && p->kind == ProxyKind::Body && p->Dynamic() && impl_.settings.Collides(layer_, p->layer);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() >= 0.f) return 0;
    const bool solidFirst = w0->getCollisionObject() == &solid_;
    const Proxy* p = ProxyOf(solidFirst ? w1->getCollisionObject() : w0->getCollisionObject());
    if (!p || !p->body) return 0;
    // Bullet's normal points from the second object towards the first.
    const glm::vec3 out = solidFirst ? -ToGlm(cp.m_normalWorldOnB) : ToGlm(cp.m_normalWorldOnB);
    const float depth = -cp.getDistance();
    for (Inside& in : found)
      if (in.body == p->body) {
        if (depth > in.depth) in = {p->body, depth, out};
        return 0;
      }
    found.push_back({p->body, depth, out});
    return 0;
  }

  std::vector<Inside> found;

 private:
  const Impl& impl_;
  const btCollisionObject& solid_;
  int layer_;
};

// True when `shape` at `pose` overlaps the collision object.
bool ShapeOverlaps(btCollisionWorld& world, const btCollisionShape& shape, const btTransform& pose,
                   btCollisionObject& other) {
  struct AnyPoint final : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      if (cp.getDistance() < 0.f) hit = true;
      return 0;
    }
  };
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(pose);
  AnyPoint cb;
  world.contactPairTest(&probe, &other, cb);
  return cb.hit;
}

}  // namespace

std::optional<Impl::PushOut> Impl::PathBackOut(BodyRecord& b, ColliderRecord& solid) {
  const btCollisionShape* shape = b.body->getCollisionShape();
  if (!shape || !shape->isConvex()) return std::nullopt;
  const glm::vec3 v = ToGlm(b.body->getLinearVelocity());
  const float speed = glm::length(v);
  if (speed < kPushOutMinSpeed) return std::nullopt;
  const btTransform now = b.body->getWorldTransform();
  btTransform before = now;
  before.setOrigin(now.getOrigin() - ToBt(v * (fixedDt * static_cast<float>(kPushOutPathSteps))));
  // Inside already where the path starts: the path says nothing about the way in.
  if (ShapeOverlaps(*dynamics, *shape, before, *solid.object)) return std::nullopt;
  btCollisionWorld::ClosestConvexResultCallback cb(before.getOrigin(), now.getOrigin());
  btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(shape), before, now, solid.object.get(),
                                      solid.shape.get(), solid.object->getWorldTransform(), cb, 0.f);
  if (!cb.hasHit()) return std::nullopt;
  const glm::vec3 from = ToGlm(before.getOrigin());
  const glm::vec3 to = ToGlm(now.getOrigin());
  const glm::vec3 touch = from + (to - from) * static_cast<float>(cb.m_closestHitFraction);
  glm::vec3 normal = ToGlm(cb.m_hitNormalWorld);
  if (glm::dot(normal, from - to) < 0.f) normal = -normal;  // out of the collider, towards the path
  return PushOut{touch - to, glm::length(normal) > 0.f ? glm::normalize(normal) : glm::vec3(0.f)};
}

void Impl::PushOutOf(ColliderRecord& solid) {
  if (!solid.object || solid.proxy.kind != ProxyKind::Static) return;
  // Bodies are bounded where the last step left them, not where it began.
  dynamics->updateAabbs();
  PushOutCollector cb(*this, *solid.object, solid.layer);
  dynamics->contactTest(solid.object.get(), cb);
  // A trigger volume sees bodies where a step began, so a fast one that it held may be through it
  // by now: its path still says where it came in.
  const ObjectId self = solid.component->Id();
  for (const PairKey& k : triggerPairs) {
    if (k.a != self && k.b != self) continue;
    auto* other = dynamic_cast<Collider*>(world.Resolve(k.a == self ? k.b : k.a));
    ColliderRecord* r = other ? RecordOf(*other) : nullptr;
    BodyRecord* b = r ? r->body : nullptr;
    if (!b || !b->Dynamic() || !b->inWorld) continue;
    const bool listed =
        std::any_of(cb.found.begin(), cb.found.end(), [b](const PushOutCollector::Inside& in) { return in.body == b; });
    if (!listed) cb.found.push_back({b, 0.f, glm::vec3(0.f)});
  }
  for (const PushOutCollector::Inside& in : cb.found) {
    BodyRecord& b = *in.body;
    // Left just touching. One that came in along its path bounces off where it touched, as the
    // solid collider would have turned it back there; one that was inside already is only moved.
    std::optional<PushOut> out = PathBackOut(b, solid);
    if (out) {
      const btVector3 v = b.body->getLinearVelocity();
      const float into = glm::dot(ToGlm(v), out->normal);
      if (into < 0.f) b.body->setLinearVelocity(v - ToBt(out->normal * (2.f * into)));
    } else if (in.depth > 0.f) {
      out = PushOut{in.out * in.depth, in.out};
    } else {
      continue;
    }
    Transform& t = b.component->transform();
    t.SetPosition(t.position() + out->shift);
    const Pose tf = TransformPose(t);
    b.body->setWorldTransform(b.BodyPose(tf).ToBt());
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->activate(true);
    dynamics->updateSingleAabb(b.body.get());
    b.synced = tf;
    b.tfPose = tf;
  }
}

}  // namespace engine::physics::detail

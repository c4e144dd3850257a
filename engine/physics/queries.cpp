// Ray casts, sphere casts, overlaps and the particle sweeps. Each query collects Bullet's answers
// first and hands them out after Bullet has returned.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/assert.hpp"
#include "engine/physics/detail/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::physics {

namespace {
// A finite cap is needed because the far end is computed as from + dir * distance: with an
// infinite distance a zero component of dir would give 0 * infinity, which is NaN. Prepare applies
// it to lengths above it as well as to infinite ones.
constexpr float kLongestQuery = 10000.f;  // m: an "infinite" query stops here
// m: Bullet reports a ray or sweep that starts inside a convex shape as a hit at (about) zero
// distance, or not at all, so only hits this close need the inside test.
constexpr float kInsideCheck = 0.01f;
}  // namespace

namespace detail {

namespace {

// The child index Bullet reports for a compound's part; -1 for anything else.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

}  // namespace

QueryFilter Impl::MakeFilter(uint32_t mask, TriggerRule rule) const {
  QueryFilter f;
  f.mask = mask;
  // Collide and any rule other than UseGlobal decide alone; only UseGlobal looks at
  // settings.queriesHitTriggers. The setting is read for each query, so a change applies from the
  // next one.
  f.triggers = rule == TriggerRule::Collide || (rule == TriggerRule::UseGlobal && settings.queriesHitTriggers);
  return f;
}

// The coarse test, made per Bullet object before the narrow phase. A body passes whatever the mask
// says, because its parts can lie on different layers; the collectors must therefore still ask
// SeesCollider about the part that was hit. An object without a Proxy is never seen.
bool Impl::SeesObject(const btCollisionObject* o, const QueryFilter& f) const {
  if (!o || o == f.ignore) return false;
  const Proxy* p = ProxyOf(o);
  if (!p) return false;
  if (p->kind == ProxyKind::Trigger && !f.triggers) return false;
  if (p->kind == ProxyKind::Body) return true;  // its parts are judged one by one
  // The & 31 keeps the shift within the 32-bit mask, where a larger shift would be undefined.
  // Layer 3 with mask 0b1000 gives 1 and is seen.
  return (f.mask >> (p->layer & 31)) & 1u;
}

// Turns Bullet's answer back into a collider. Anything but a body has exactly one, so childIndex
// is ignored there. For a body the index picks the part; without a usable index a single part is
// still certain, while with several parts the result is null, which SeesCollider then refuses.
ColliderRecord* Impl::ColliderAt(const btCollisionObject* o, int childIndex) const {
  const Proxy* p = ProxyOf(o);
  if (!p) return nullptr;
  if (p->kind != ProxyKind::Body) return p->collider;
  const auto& children = p->body->children;
  if (childIndex >= 0 && childIndex < static_cast<int>(children.size()))
    return children[static_cast<size_t>(childIndex)];
  return children.size() == 1 ? children[0] : nullptr;
}

bool Impl::SeesCollider(const ColliderRecord* r, const QueryFilter& f) const {
  return r && ((f.mask >> (r->layer & 31)) & 1u);
}

// Whether a sphere of this radius at the point (0 for the point itself) overlaps the collider's
// shape. The collectors use it to drop hits on colliders a cast starts in. It works on the part's
// own shape, so for a body the part's place in the compound has to be added to the body's pose.
bool Impl::Contains(const btCollisionObject* o, int childIndex, const btVector3& point, float radius) const {
  const ColliderRecord* r = ColliderAt(o, childIndex);
  if (!r || !r->shape || !r->shape->isConvex()) return false;  // a mesh has no inside
  btTransform pose = o->getWorldTransform();
  const Proxy* p = ProxyOf(o);
  if (p->kind == ProxyKind::Body) {
    // The record's own childIndex is checked against the compound's present size before it is
    // used; a body without a compound has no child transform to read and answers false.
    if (r->childIndex < 0 || !p->body->compound || r->childIndex >= p->body->compound->getNumChildShapes())
      return false;
    pose = pose * p->body->compound->getChildTransform(r->childIndex);
  }
  btGjkEpaSolver2::sResults results;
  const btScalar d =
      btGjkEpaSolver2::SignedDistance(point, radius, static_cast<const btConvexShape*>(r->shape.get()), pose, results);
  return d < 0.f;
}

// The collider must not be null; callers get here only with one that was found. A normal too short
// to divide by is passed on as it is, so the result never holds a NaN from a zero length. The
// rigidbody is null for a collider that belongs to no body.
RaycastHit Impl::MakeHit(ColliderRecord* r, glm::vec3 point, glm::vec3 normal, float distance) const {
  RaycastHit hit;
  hit.point = point;
  const float len = glm::length(normal);
  hit.normal = len > 1e-9f ? normal / len : normal;
  hit.distance = distance;
  hit.collider = r->component;
  hit.rigidbody = r->body ? r->body->component : nullptr;
  return hit;
}

namespace {

struct RayCollector : btCollisionWorld::RayResultCallback {
  using Found = Impl::RayFound;
  // Only references to the world and the filter are kept, so both must outlive the rayTest call.
  // With `all` false the collector narrows the ray to the nearest hit so far; with `all` true it
  // leaves the ray at full length and keeps one hit per collider.
  RayCollector(const Impl& impl, const QueryFilter& f, float length, bool all)
      : impl_(impl), filter_(f), length_(length), all_(all) {
    // Triangles facing away from the ray are skipped, so a mesh is hit from its front side only.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!impl_.SeesObject(o, filter_)) return false;
    if (looked) {
      // Everything the narrow phase's answer for this object can depend on is noted here: shape,
      // pose, part revision and broadphase bounds. RayAnswerHolds compares these later to decide
      // whether the cast can be skipped.
      const btDbvtVolume& leaf = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
      const Proxy* p = ProxyOf(o);
      looked->push_back(
          {o, o->getCollisionShape(), o->getWorldTransform(), p ? ShapeRevisionOf(*p) : 0u, leaf.Mins(), leaf.Maxs()});
    }
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const Proxy* p = ProxyOf(r.m_collisionObject);
    // The same Bullet field carries a triangle number for a mesh, so it is read as a part index
    // only when the object is a body.
    const int child = p && p->kind == ProxyKind::Body ? ChildIndex(r.m_localShapeInfo) : -1;
    ColliderRecord* c = impl_.ColliderAt(r.m_collisionObject, child);
    if (!impl_.SeesCollider(c, filter_)) return m_closestHitFraction;
    // The fraction is turned into metres first: on a 100 m ray a fraction of 0.00005 is 0.005 m
    // and gets the inside test, while 0.001 is 0.1 m and does not. Returning the unchanged closest
    // fraction ignores this hit without shortening the ray, so colliders behind it are still
    // found.
    if (r.m_hitFraction * length_ <= kInsideCheck && impl_.Contains(r.m_collisionObject, child, filter_.start, 0.f))
      return m_closestHitFraction;
    // Bullet may give the normal in the object's own space; turning it by the object's rotation
    // makes it a world normal. No translation applies to a direction.
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all_) {
      // A mesh or a body's part can report several hits. The map keeps the smallest fraction for
      // each collider, and m_closestHitFraction is left alone, since lowering it would make Bullet
      // drop the colliders further along.
      Found& f = perCollider[c];
      if (!f.collider || r.m_hitFraction < f.fraction) f = {r.m_hitFraction, normal, c};
      return m_closestHitFraction;
    }
    if (r.m_hitFraction > closest.fraction) return m_closestHitFraction;
    closest = {r.m_hitFraction, normal, c};
    // Lowering the fraction lets Bullet pass over whatever lies beyond this hit.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }
  const Impl& impl_;
  const QueryFilter& filter_;
  float length_;
  bool all_;
  Found closest;
  std::unordered_map<ColliderRecord*, Found> perCollider;
  std::vector<Impl::RayLooked>* looked = nullptr;  // where to list the objects the narrow phase is asked about
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(const Impl& impl, const QueryFilter& f, float length) : impl_(impl), filter_(f), length_(length) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return impl_.SeesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
  }
  // Works like the closest mode of RayCollector, but for a moving convex shape. A refused hit
  // returns the present closest fraction, so it does not hide a collider further along.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const bool body = ProxyOf(r.m_hitCollisionObject) && ProxyOf(r.m_hitCollisionObject)->kind == ProxyKind::Body;
    const int child = body ? ChildIndex(r.m_localShapeInfo) : -1;
    ColliderRecord* c = impl_.ColliderAt(r.m_hitCollisionObject, child);
    if (!impl_.SeesCollider(c, filter_)) return m_closestHitFraction;
    // Only a query that asked for skipInside drops shapes it starts in, and then start and
    // startRadius must describe the sphere at the beginning of the sweep. Without it, an overlap
    // at the start is reported as a hit near fraction 0.
    if (filter_.skipInside && r.m_hitFraction * length_ <= kInsideCheck &&
        impl_.Contains(r.m_hitCollisionObject, child, filter_.start, filter_.startRadius))
      return m_closestHitFraction;
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit.fraction = r.m_hitFraction;
    // Despite the field's name Bullet gives this point in world space, so unlike the normal it
    // needs no transform.
    hit.point = ToGlm(r.m_hitPointLocal);
    hit.normal =
        ToGlm(normalInWorldSpace ? r.m_hitNormalLocal
                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    hit.collider = c;
    return r.m_hitFraction;
  }
  const Impl& impl_;
  const QueryFilter& filter_;
  float length_;
  Impl::SweepHit hit;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const Impl& impl, const QueryFilter& f, const btCollisionObject& query, bool firstOnly)
      : impl_(impl), filter_(f), query_(query), firstOnly_(firstOnly) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // One collider answers a firstOnly query, so every object after the first find is turned away
    // before its narrow phase.
    if (firstOnly_ && !found.empty()) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != &query_ && impl_.SeesObject(o, filter_);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are near but still apart. Those have a positive distance and
    // are dropped; exactly 0 counts as touching.
    if (cp.getDistance() > 0.f) return 0;
    // Bullet may put the query on either side of the pair, so the other object and its part index
    // have to be taken from the same, opposite side.
    const bool queryFirst = w0->getCollisionObject() == &query_;
    const btCollisionObject* other = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    const int index = queryFirst ? index1 : index0;
    const bool body = ProxyOf(other) && ProxyOf(other)->kind == ProxyKind::Body;
    ColliderRecord* c = impl_.ColliderAt(other, body ? index : -1);
    if (!impl_.SeesCollider(c, filter_) || (firstOnly_ && !found.empty())) return 0;
    if (found.empty()) firstObject = other;
    // One pair can yield several contact points, and a collider is listed once however many it
    // has.
    if (std::find(found.begin(), found.end(), c->component) == found.end()) found.push_back(c->component);
    return 0;
  }
  const Impl& impl_;
  const QueryFilter& filter_;
  const btCollisionObject& query_;
  bool firstOnly_;
  std::vector<Collider*> found;
  const btCollisionObject* firstObject = nullptr;  // the object of found[0]
};

}  // namespace

namespace {

// The ray's nearest hit; `looked`, when given, lists the objects the narrow phase is asked about.
RayCollector::Found CastClosest(Impl& impl, glm::vec3 from, glm::vec3 dir, float distance, const QueryFilter& f,
                                std::vector<Impl::RayLooked>* looked) {
  // The caller's filter is const, so a copy carries the start point that the inside test needs.
  // The collector refers to this copy, which lives until the cast is over.
  QueryFilter filter = f;
  filter.start = ToBt(from);
  RayCollector cb(impl, filter, distance, false);
  cb.looked = looked;
  impl.dynamics->rayTest(ToBt(from), ToBt(from + dir * distance), cb);
  return cb.closest;
}

// The direction must be unit length, since the fraction is scaled by the distance alone: a
// fraction of 0.25 on a 20 m ray gives a hit 5 m along it. No collider means no hit.
std::optional<RaycastHit> HitOf(const Impl& impl, const RayCollector::Found& found, glm::vec3 from, glm::vec3 dir,
                                float distance) {
  if (!found.collider) return std::nullopt;
  const float t = found.fraction;
  return impl.MakeHit(found.collider, from + dir * (distance * t), ToGlm(found.normal), distance * t);
}

}  // namespace

std::optional<RaycastHit> Impl::RayClosest(glm::vec3 from, glm::vec3 dir, float distance, const QueryFilter& f) {
  return HitOf(*this, CastClosest(*this, from, dir, distance, f, nullptr), from, dir, distance);
}

namespace {

// The broadphase leaf of an object in the world, or null.
const btDbvtVolume* LeafOf(const btCollisionObject& o) {
  // The cast relies on the world's broadphase being a btDbvtBroadphase, whose proxies carry the
  // tree leaf. An object outside the world has no handle.
  const btBroadphaseProxy* h = o.getBroadphaseHandle();
  return h ? &static_cast<const btDbvtProxy*>(h)->leaf->volume : nullptr;
}

bool SameCorner(const btVector3& a, const btVector3& b) {
  // Compares three floats bit by bit and leaves out the fourth, which is only padding. A
  // difference such as 0 against -0 counts as a change, which at worst costs a fresh cast.
  return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0;
}

bool SameLeaf(const btVector3& min, const btVector3& max, const btDbvtVolume& v) {
  return SameCorner(min, v.Mins()) && SameCorner(max, v.Maxs());
}

// m: the kept ray's box is this much larger than the segment, so that every leaf Bullet's ray
// test could visit meets it.
constexpr float kRayBoxMargin = 0.05f;

}  // namespace

// Gives the proxies of the bodies in the world and the placed controllers. The list holds raw
// pointers, valid only for the revision it was built at, so code that adds, removes or re-creates
// such a proxy must raise structureRevision.
const std::vector<const btDbvtProxy*>& Impl::MovingProxies() {
  // Objects join and leave the world, or get a new proxy, only where the structure revision goes up.
  if (movingRevision == structureRevision) return movingProxies;
  movingProxies.clear();
  const auto add = [&](const btCollisionObject& o) {
    if (const btBroadphaseProxy* h = o.getBroadphaseHandle())
      movingProxies.push_back(static_cast<const btDbvtProxy*>(h));
  };
  for (const auto& b : bodies)
    if (b->inWorld && b->body) add(*b->body);
  for (const ColliderRecord* r : controllerRecords)
    if (r->placed && r->object) add(*r->object);
  movingRevision = structureRevision;
  return movingProxies;
}

// Two things could change a kept answer: an object the ray looked at has changed, or another has
// moved into its way. The first loop covers the former and the leaf count the latter. The revision
// must be compared first, because the kept object pointers are only good while it stands.
bool Impl::RayAnswerHolds(const RayAnswer& a) {
  if (a.revision != structureRevision) return false;
  for (const RayLooked& l : a.looked) {
    const btCollisionObject& o = *l.object;
    const Proxy* p = ProxyOf(&o);
    const btDbvtVolume* leaf = LeafOf(o);
    // The pose is compared as well as the leaf, since an object can turn or shift a little inside
    // a leaf whose bounds stay the same.
    if (o.getCollisionShape() != l.shape || !SamePose(o.getWorldTransform(), l.pose) ||
        (p ? ShapeRevisionOf(*p) : 0u) != l.parts || !leaf || !SameLeaf(l.min, l.max, *leaf))
      return false;
  }
  // Bodies and controllers move their leaves in the step; every one that meets the box now must
  // be one that met it then, unmoved, and all of those must still be there.
  size_t met = 0;
  for (const btDbvtProxy* proxy : MovingProxies()) {
    const btDbvtVolume& leaf = proxy->leaf->volume;
    if (!Intersect(leaf, a.box)) continue;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto kept = std::find_if(a.leaves.begin(), a.leaves.end(), [&](const RayLeaf& l) { return l.object == o; });
    if (kept == a.leaves.end() || !SameLeaf(kept->min, kept->max, leaf)) return false;
    ++met;
  }
  // Catches a body that has left the box: with three leaves kept and only two still meeting it,
  // the counts differ and the ray is cast again.
  return met == a.leaves.size();
}

// RayAnswerHolds watches the objects the ray looked at plus bodies and controllers. Any other
// object moving into a kept ray's box goes unnoticed by it unless the structure revision rises,
// and this drops the answers concerned. It uses the object's present leaf, so the leaf must be
// updated before the call.
void Impl::ForgetRayAnswersMeeting(const btCollisionObject& o) {
  const btDbvtVolume* leaf = LeafOf(o);
  if (!leaf) return;
  for (RayAnswer& a : rayAnswers)
    if (a.valid && Intersect(*leaf, a.box)) a.valid = false;
}

// A question is noted when first asked, cast with its surroundings recorded the second time, and
// answered from the record from then on while that holds. Rays asked once thus avoid the
// recording. Of the filter only mask and triggers are compared, so a filter with an ignored object
// must not be passed here.
std::optional<RaycastHit> Impl::RayClosestKept(glm::vec3 from, glm::vec3 dir, float distance, const QueryFilter& f) {
  const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  RayAnswer* kept = nullptr;
  for (RayAnswer& a : rayAnswers) {
    if (a.asked && same(a.from, from) && same(a.dir, dir) && same(a.distance, distance) && a.mask == f.mask &&
        a.triggers == f.triggers) {
      kept = &a;
      break;
    }
  }
  if (!kept) {
    // Asked for the first time lately: noted, answered as any ray.
    RayAnswer& a = rayAnswers[nextRayAnswer];
    // The slots are used in a ring: after the last comes slot 0 again, and the question noted
    // longest ago is overwritten.
    nextRayAnswer = (nextRayAnswer + 1) % rayAnswers.size();
    a.asked = true;
    a.valid = false;
    a.from = from;
    a.dir = dir;
    a.distance = distance;
    a.mask = f.mask;
    a.triggers = f.triggers;
    return RayClosest(from, dir, distance, f);
  }
  RayAnswer& a = *kept;
  if (!a.valid || !RayAnswerHolds(a)) {
    // CastClosest appends to this list, so entries of the previous cast have to go first.
    a.looked.clear();
    a.found = CastClosest(*this, from, dir, distance, f, &a.looked);
    const btVector3 start = ToBt(from), end = ToBt(from + dir * distance);
    const btVector3 margin(kRayBoxMargin, kRayBoxMargin, kRayBoxMargin);
    // The ray may run towards smaller coordinates, so the corners are sorted per axis: from x = 5
    // to x = -3 gives -3 to 5, and -3.05 to 5.05 with the margin.
    btVector3 lo = start, hi = start;
    lo.setMin(end);
    hi.setMax(end);
    a.box = btDbvtVolume::FromMM(lo - margin, hi + margin);
    a.leaves.clear();
    for (const btDbvtProxy* proxy : MovingProxies()) {
      const btDbvtVolume& leaf = proxy->leaf->volume;
      if (Intersect(leaf, a.box))
        a.leaves.push_back({static_cast<const btCollisionObject*>(proxy->m_clientObject), leaf.Mins(), leaf.Maxs()});
    }
    a.revision = structureRevision;
    a.valid = true;
  }
  // The fraction is kept rather than the finished hit, so the collider and rigidbody pointers are
  // read anew for each caller.
  return HitOf(*this, a.found, from, dir, distance);
}

std::vector<RaycastHit> Impl::RayAll(glm::vec3 from, glm::vec3 dir, float distance, const QueryFilter& f) {
  QueryFilter filter = f;
  filter.start = ToBt(from);
  RayCollector cb(*this, filter, distance, true);
  dynamics->rayTest(ToBt(from), ToBt(from + dir * distance), cb);
  std::vector<RaycastHit> hits;
  for (auto& [collider, found] : cb.perCollider)
    hits.push_back(
        MakeHit(collider, from + dir * (distance * found.fraction), ToGlm(found.normal), distance * found.fraction));
  // The map has no useful order. Equal distances are settled by the collider's id index, so the
  // same hits come out in the same order each time.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider->Id().index < y.collider->Id().index;
  });
  return hits;
}

namespace {

// Lists the objects a sweep's broadphase pass visits, in order, and sweeps against none.
struct SweepVisits : btCollisionWorld::ConvexResultCallback {
  // Refusing every object leaves only the broadphase part of the sweep. Objects are noted before
  // any filter, in visiting order; the callback is const, hence the mutable list.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Proxy* p = ProxyOf(o);
    const unsigned parts = p && p->kind == ProxyKind::Body && p->body ? p->body->shapeRevision : 0;
    seen.push_back({o, o->getWorldTransform(), parts});
    return false;
  }
  // Not reached, because no object passes needsCollision, but the base class requires it.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override { return 1.f; }
  mutable std::vector<Impl::SweepSeen> seen;
};

// Compares each filter field a sweep's answer depends on. A field added to QueryFilter that
// affects sweeps has to be added here too, or a memo would answer for a different filter.
bool SameFilter(const QueryFilter& a, const QueryFilter& b) {
  return a.mask == b.mask && a.triggers == b.triggers && a.ignore == b.ignore && a.skipInside == b.skipInside &&
         std::memcmp(&a.start, &b.start, sizeof a.start) == 0 &&
         std::memcmp(&a.startRadius, &b.startRadius, sizeof a.startRadius) == 0;
}

}  // namespace

// With a memo the broadphase pass is made every time, and the costlier narrow phase is skipped
// when it visits the same objects, in the same poses and order, as last time. The shape is
// compared by address only, so a caller that resizes it in place must clear memo->valid.
std::optional<Impl::SweepHit> Impl::Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                          const QueryFilter& f, SweepMemo* memo) {
  std::vector<SweepSeen> seen;
  if (memo) {
    SweepVisits visits;
    dynamics->convexSweepTest(&shape, from, to, visits);
    seen = std::move(visits.seen);
    const auto same = [](const SweepSeen& a, const SweepSeen& b) {
      return a.object == b.object && a.parts == b.parts && std::memcmp(&a.pose, &b.pose, sizeof a.pose) == 0;
    };
    if (memo->valid && memo->shape == &shape && memo->revision == structureRevision &&
        std::memcmp(&memo->from, &from, sizeof from) == 0 && std::memcmp(&memo->to, &to, sizeof to) == 0 &&
        SameFilter(memo->filter, f) && std::equal(memo->seen.begin(), memo->seen.end(), seen.begin(), seen.end(), same))
      return memo->hit;
  }
  // The collector gets the length in metres to turn hit fractions into distances for its inside
  // test.
  SweepCollector cb(*this, f, (to.getOrigin() - from.getOrigin()).length());
  dynamics->convexSweepTest(&shape, from, to, cb);
  std::optional<SweepHit> hit;
  if (cb.hit.collider) hit = cb.hit;
  if (memo) {
    memo->valid = true;
    memo->shape = &shape;
    memo->from = from;
    memo->to = to;
    memo->filter = f;
    memo->revision = structureRevision;
    memo->seen = std::move(seen);
    // A miss is kept too, as an empty hit, so a repeated sweep through free space is also answered
    // from the memo.
    memo->hit = hit;
  }
  return hit;
}

std::vector<Collider*> Impl::Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter& f,
                                     bool firstOnly) {
  // The query object is never added to the world; contactTest takes its bounds from the shape and
  // pose set here.
  btCollisionObject query;
  query.setCollisionShape(&shape);
  query.setWorldTransform(pose);
  OverlapCollector cb(*this, f, query, firstOnly);
  dynamics->contactTest(&query, cb);
  return cb.found;
}

namespace {

unsigned PartsRevision(const btCollisionObject& o) {
  const Proxy* p = ProxyOf(&o);
  return p && p->kind == ProxyKind::Body && p->body ? p->body->shapeRevision : 0;
}

}  // namespace

// Only a yes is remembered, together with the one object that gave it: while that object and the
// box stay as they were, nothing else can change the answer. A no could be overturned by any
// object moving in, so it is searched for again each time.
bool Impl::BoxTouchesAny(glm::vec3 center, glm::vec3 half, glm::quat orientation, const QueryFilter& f) {
  BoxAnswer& memo = boxAnswer;
  // The narrow phase's answer for one pair depends on the two shapes and poses alone, and one
  // collider found is the whole answer.
  const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  // The order of these tests matters: memo.object is followed only after the revision has matched,
  // since the pointer may be stale otherwise.
  if (memo.valid && memo.revision == structureRevision && same(memo.center, center) && same(memo.half, half) &&
      same(memo.orientation, orientation) && memo.mask == f.mask && memo.triggers == f.triggers &&
      same(memo.pose, memo.object->getWorldTransform()) && memo.shapeRevision == PartsRevision(*memo.object))
    return true;
  btBoxShape box(ToBt(half));
  // The margin is taken from inside the box and has to stay below its smallest half extent. A half
  // extent of 0.5 keeps 0.04; one of 0.02 gets 0.01.
  box.setMargin(std::min(0.04f, 0.5f * std::min(half.x, std::min(half.y, half.z))));
  btCollisionObject query;
  query.setCollisionShape(&box);
  query.setWorldTransform(btTransform(ToBt(orientation), ToBt(center)));
  OverlapCollector cb(*this, f, query, true);
  dynamics->contactTest(&query, cb);
  memo.valid = cb.firstObject != nullptr;
  if (!memo.valid) return false;
  memo.center = center;
  memo.half = half;
  memo.orientation = orientation;
  memo.mask = f.mask;
  memo.triggers = f.triggers;
  memo.revision = structureRevision;
  memo.object = cb.firstObject;
  memo.pose = cb.firstObject->getWorldTransform();
  memo.shapeRevision = PartsRevision(*cb.firstObject);
  return true;
}

// The pose is recorded even when the controller has no placed object. The capsule is kept upright,
// so only its centre is given. The bounds are updated at once; otherwise the broadphase would go
// on finding it at its old place, and kept rays would not notice the move.
void Impl::PlaceControllerAt(ColliderRecord& r, glm::vec3 capsuleCenter) {
  r.pose = {capsuleCenter, glm::quat(1.f, 0.f, 0.f, 0.f)};
  if (!r.object || !r.placed) return;
  r.object->setWorldTransform(r.pose.ToBt());
  r.object->setInterpolationWorldTransform(r.pose.ToBt());
  dynamics->updateSingleAabb(r.object.get());
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Public queries

namespace {

// A usable direction and length, or nothing to cast.
bool Prepare(glm::vec3& direction, float& maxDistance) {
  const float len = glm::length(direction);
  // Written as negated comparisons so that NaN is refused as well; `len <= 1e-9f` would let it
  // through.
  if (!(len > 1e-9f) || !(maxDistance > 0.f)) return false;
  direction /= len;
  // Both arguments are changed in place, and callers must use the changed length to turn fractions
  // into metres. A direction of (0, 0, 5) with a length of 3 becomes (0, 0, 1) and still reaches 3
  // m, not 15.
  if (!std::isfinite(maxDistance) || maxDistance > kLongestQuery) maxDistance = kLongestQuery;
  return true;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                uint32_t layerMask, TriggerRule triggers) {
  impl_->Flush();
  if (!Prepare(direction, maxDistance)) return std::nullopt;
  // This is the query that uses the kept answers, which pays off for a caller repeating the very
  // same ray.
  return impl_->RayClosestKept(origin, direction, maxDistance, impl_->MakeFilter(layerMask, triggers));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 uint32_t layerMask, TriggerRule triggers) {
  impl_->Flush();
  if (!Prepare(direction, maxDistance)) return {};
  return impl_->RayAll(origin, direction, maxDistance, impl_->MakeFilter(layerMask, triggers));
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                   float maxDistance, uint32_t layerMask, TriggerRule triggers) {
  // Zero, negative and NaN radii all take the ray path, which does its own flush and preparation.
  if (!(radius > 0.f)) return Raycast(origin, direction, maxDistance, layerMask, triggers);
  impl_->Flush();
  if (!Prepare(direction, maxDistance)) return std::nullopt;
  detail::QueryFilter f = impl_->MakeFilter(layerMask, triggers);
  f.skipInside = true;
  f.start = detail::ToBt(origin);
  f.startRadius = radius;
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), detail::ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), detail::ToBt(origin + direction * maxDistance));
  auto hit = impl_->Sweep(sphere, from, to, f);
  if (!hit) return std::nullopt;
  // The distance is how far the sphere's centre travels, not how far away the touched point is: a
  // 0.5 m sphere heading straight at a wall 5 m off reports about 4.5.
  return impl_->MakeHit(hit->collider, hit->point, hit->normal, hit->fraction * maxDistance);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask,
                                                   TriggerRule triggers) {
  impl_->Flush();
  // A zero or negative radius becomes a tiny sphere, so the query acts as a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  return impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), detail::ToBt(center)),
                        impl_->MakeFilter(layerMask, triggers));
}

namespace {

// A box query's extents, never quite zero.
glm::vec3 QueryHalfExtents(glm::vec3 halfExtents) { return glm::max(glm::abs(halfExtents), glm::vec3(1e-4f)); }

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation,
                                                uint32_t layerMask, TriggerRule triggers) {
  impl_->Flush();
  // Signs are dropped and flat sides get a little thickness: (-1, 0, 2) becomes (1, 0.0001, 2).
  const glm::vec3 half = QueryHalfExtents(halfExtents);
  btBoxShape box(detail::ToBt(half));
  box.setMargin(std::min(0.04f, 0.5f * std::min(half.x, std::min(half.y, half.z))));
  // The rotation is normalized because Bullet expects a unit quaternion; a zero one has no
  // direction to normalize to.
  return impl_->Overlap(box, btTransform(detail::ToBt(glm::normalize(orientation)), detail::ToBt(center)),
                        impl_->MakeFilter(layerMask, triggers));
}

bool PhysicsWorld::CheckBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation, uint32_t layerMask,
                            TriggerRule triggers) {
  impl_->Flush();
  return impl_->BoxTouchesAny(center, QueryHalfExtents(halfExtents), glm::normalize(orientation),
                              impl_->MakeFilter(layerMask, triggers));
}

void PhysicsWorld::CollideParticles(std::span<const ParticleMove> moves, float radius, uint32_t layerMask,
                                    const std::function<void(size_t index, const RaycastHit& hit)>& onHit) {
  impl_->Flush();
  detail::QueryFilter f = impl_->MakeFilter(layerMask, TriggerRule::Ignore);
  btSphereShape sphere(std::max(radius, 1e-4f));
  std::vector<std::pair<size_t, RaycastHit>> hits;
  for (size_t i = 0; i < moves.size(); ++i) {
    glm::vec3 dir = moves[i].to - moves[i].from;
    float len = glm::length(dir);
    // A particle that did not move has no direction and is skipped, so it never reaches onHit.
    if (!Prepare(dir, len)) continue;
    if (radius <= 0.f) {
      // Goes past the kept answers, so a crowd of particles does not push repeated game rays out
      // of their slots.
      if (auto hit = impl_->RayClosest(moves[i].from, dir, len, f)) hits.emplace_back(i, *hit);
      continue;
    }
    // Each particle starts elsewhere, so each needs its own copy of the filter for the inside
    // test.
    detail::QueryFilter sf = f;
    sf.skipInside = true;
    sf.start = detail::ToBt(moves[i].from);
    sf.startRadius = radius;
    const btTransform from(btQuaternion::getIdentity(), detail::ToBt(moves[i].from));
    const btTransform to(btQuaternion::getIdentity(), detail::ToBt(moves[i].to));
    if (auto hit = impl_->Sweep(sphere, from, to, sf))
      hits.emplace_back(i, impl_->MakeHit(hit->collider, hit->point, hit->normal, hit->fraction * len));
  }
  if (!onHit) return;
  // The callbacks run after Bullet has returned and after the last read of `moves`, in rising
  // index order, with at most one hit per particle. The hits hold plain collider pointers, so a
  // callback that destroys a collider affects later hits on it.
  for (const auto& [index, hit] : hits) onHit(index, hit);
}

// The current world's physics, for the static-style calls.
namespace {
// The free functions below need a current world with physics installed; its absence is a caller's
// mistake and not reported as an empty result.
PhysicsWorld& CurrentPhysics() {
  PhysicsWorld* p = PhysicsWorld::Current();
  LW_ASSERT(p, "physics query without physics installed on the current world");
  return *p;
}
}  // namespace

std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                                  TriggerRule triggers) {
  return CurrentPhysics().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                                   TriggerRule triggers) {
  return CurrentPhysics().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                     uint32_t layerMask, TriggerRule triggers) {
  return CurrentPhysics().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

// The overlap queries default to kAllLayers in the header, while the casts default to
// kDefaultRaycastLayers, so the two can see different colliders when no mask is given.
std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask, TriggerRule triggers) {
  return CurrentPhysics().OverlapSphere(center, radius, layerMask, triggers);
}

std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation, uint32_t layerMask,
                                  TriggerRule triggers) {
  return CurrentPhysics().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

bool CheckBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation, uint32_t layerMask,
              TriggerRule triggers) {
  return CurrentPhysics().CheckBox(center, halfExtents, orientation, layerMask, triggers);
}

}  // namespace engine::physics

// Trigger pairs in the narrow phase. A trigger never pushes anything, so a pair with a trigger
// on either side needs no contact points: each step the dispatcher asks only whether the two
// colliders overlap (a GJK test, no penetration depth) and notes the pairs that do. The answer
// depends only on the two objects' poses and shapes, so a pair whose objects are bit for bit as
// at its last test repeats that test's answer. Every other pair goes through Bullet's own contact
// generation.
#include <new>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/detail/bullet_world.hpp"

namespace engine::physics::detail {

namespace {

// One convex or concave piece of a collision object, with the collider it belongs to.
struct TriggerLeaf {
  const btCollisionShape* shape = nullptr;
  btTransform pose;
  ColliderRecord* collider = nullptr;
  btVector3 min, max;
  // The inverse of `pose`, worked out the first time a test asks for it.
  mutable bool inverseReady = false;
  mutable btTransform inverse;
  const btTransform& Inverse() const {
    if (!inverseReady) {
      inverse = pose.inverse();
      inverseReady = true;
    }
    return inverse;
  }
};

// The pieces of an object: a body's compound children (or its one direct shape), else the
// object's own collider.
void AppendTriggerLeaves(const btCollisionObject& o, const Proxy& p, std::vector<TriggerLeaf>& out) {
  const btCollisionShape* shape = o.getCollisionShape();
  const btTransform& pose = o.getWorldTransform();
  auto add = [&](const btCollisionShape* s, const btTransform& t, ColliderRecord* c) {
    if (!c) return;
    TriggerLeaf leaf{s, t, c, {}, {}, false, {}};
    s->getAabb(t, leaf.min, leaf.max);
    out.push_back(leaf);
  };
  if (p.kind != ProxyKind::Body) {
    add(shape, pose, p.collider);
    return;
  }
  const auto& children = p.body->children;
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const int n = std::min(compound->getNumChildShapes(), static_cast<int>(children.size()));
    for (int i = 0; i < n; ++i)
      add(compound->getChildShape(i), pose * compound->getChildTransform(i), children[static_cast<size_t>(i)]);
  } else if (children.size() == 1) {
    add(shape, pose, children[0]);
  }
}

constexpr btScalar kTriggerTouchSlack = 1e-5f;  // m

// Whether two convex shapes touch or overlap, margins included.
bool TriggerConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                          const btTransform& tb) {
  btGjkEpaSolver2::sResults res;
  const btVector3 guess = tb.getOrigin() - ta.getOrigin();
  // Distance works on the shapes without their margins.
  // Shapes that touch to within rounding count as touching.
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, res))
    return res.distance <= a.getMargin() + b.getMargin() + kTriggerTouchSlack;
  if (res.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  return btGjkEpaSolver2::Penetration(&a, ta, &b, tb, guess, res);
}

// Whether a convex shape touches any triangle of a concave one.
class TriggerTriangleTest final : public btTriangleCallback {
 public:
  TriggerTriangleTest(const btConvexShape& convex, const btTransform& convexPose, const btTransform& meshPose,
                      btScalar margin)
      : convex_(convex), convexPose_(convexPose), meshPose_(meshPose), margin_(margin) {}
  void processTriangle(btVector3* v, int, int) override {
    if (hit) return;
    btTriangleShape triangle(v[0], v[1], v[2]);
    triangle.setMargin(margin_);
    hit = TriggerConvexOverlap(convex_, convexPose_, triangle, meshPose_);
  }
  bool hit = false;

 private:
  const btConvexShape& convex_;
  const btTransform& convexPose_;
  const btTransform& meshPose_;
  btScalar margin_;
};

// Against a box the answer is often plain from the other shape's bounds in the box's frame:
// outside the box, or wholly inside it. Returns 1 for overlap, 0 for none, -1 when unsure.
int TriggerBoxVerdict(const TriggerLeaf& box, const TriggerLeaf& other) {
  const btVector3 half = static_cast<const btBoxShape*>(box.shape)->getHalfExtentsWithMargin();
  btVector3 min, max;
  other.shape->getAabb(box.Inverse() * other.pose, min, max);
  if (min.x() > half.x() || min.y() > half.y() || min.z() > half.z() || max.x() < -half.x() || max.y() < -half.y() ||
      max.z() < -half.z())
    return 0;
  if (min.x() >= -half.x() && min.y() >= -half.y() && min.z() >= -half.z() && max.x() <= half.x() &&
      max.y() <= half.y() && max.z() <= half.z())
    return 1;
  return -1;
}

bool TriggerLeavesOverlap(const TriggerLeaf& a, const TriggerLeaf& b) {
  if (!TestAabbAgainstAabb2(a.min, a.max, b.min, b.max)) return false;
  const bool convexA = a.shape->isConvex(), convexB = b.shape->isConvex();
  if (convexA && convexB) {
    int verdict = -1;
    if (b.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) verdict = TriggerBoxVerdict(b, a);
    if (verdict < 0 && a.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) verdict = TriggerBoxVerdict(a, b);
    if (verdict >= 0) return verdict == 1;
    return TriggerConvexOverlap(*static_cast<const btConvexShape*>(a.shape), a.pose,
                                *static_cast<const btConvexShape*>(b.shape), b.pose);
  }
  if (convexA == convexB || !(a.shape->isConcave() || b.shape->isConcave())) return false;
  const TriggerLeaf& convex = convexA ? a : b;
  const TriggerLeaf& mesh = convexA ? b : a;
  const auto& concave = *static_cast<const btConcaveShape*>(mesh.shape);
  // The convex piece's bounds in the mesh's frame select the triangles to test.
  btVector3 min, max;
  convex.shape->getAabb(mesh.Inverse() * convex.pose, min, max);
  TriggerTriangleTest test(*static_cast<const btConvexShape*>(convex.shape), convex.pose, mesh.pose,
                           concave.getMargin());
  concave.processAllTriangles(&test, min, max);
  return test.hit;
}

// What a trigger pair's last test saw and found. It sits in the pair's slot for a collision
// algorithm, which trigger pairs do not use otherwise, so it lives and dies with the pair: a
// collider that changes shape, kind, layer or body gets new pairs.
class TriggerPairMemo final : public btCollisionAlgorithm {
 public:
  explicit TriggerPairMemo(const btCollisionAlgorithmConstructionInfo& info) : btCollisionAlgorithm(info) {}
  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                        btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.f;
  }
  void getAllContactManifolds(btManifoldArray&) override {}

  // One side of the pair as the test saw it.
  struct Seen {
    btTransform pose;
    const btCollisionShape* shape = nullptr;
    unsigned revision = 0;
    bool Matches(const btCollisionObject& o, const Proxy& p) const {
      return SamePose(o.getWorldTransform(), pose) && o.getCollisionShape() == shape && ShapeRevisionOf(p) == revision;
    }
    void Note(const btCollisionObject& o, const Proxy& p) {
      pose = o.getWorldTransform();
      shape = o.getCollisionShape();
      revision = ShapeRevisionOf(p);
    }
  };

  bool valid = false;
  Seen a, b;
  std::vector<PairKey> hits;
};

// A trigger pair's overlap test, noted in the pair's memo.
void TriggerPairStep(btBroadphasePair& pair, btCollisionDispatcher& d, const btCollisionObject* a, const Proxy* pa,
                     const btCollisionObject* b, const Proxy* pb) {
  // A pair's objects keep their kinds for its whole life, so its algorithm slot holds only a memo.
  if (!pair.m_algorithm) {
    btCollisionAlgorithmConstructionInfo ci;
    ci.m_dispatcher1 = &d;
    // Freed by the dispatcher with the pair, as memory outside its pool.
    pair.m_algorithm = new (btAlignedAlloc(sizeof(TriggerPairMemo), 16)) TriggerPairMemo(ci);
  }
  auto& memo = *static_cast<TriggerPairMemo*>(pair.m_algorithm);
  std::vector<PairKey>& hits = static_cast<PhysicsDispatcher&>(d).impl.triggerHits;
  if (memo.valid && memo.a.Matches(*a, *pa) && memo.b.Matches(*b, *pb)) {
    if (!memo.hits.empty()) hits.insert(hits.end(), memo.hits.begin(), memo.hits.end());
    return;
  }
  const size_t before = hits.size();
  static_cast<PhysicsDispatcher&>(d).impl.TestTriggerPair(*a, *pa, *b, *pb);
  memo.valid = true;
  memo.a.Note(*a, *pa);
  memo.b.Note(*b, *pb);
  memo.hits.assign(hits.begin() + static_cast<std::ptrdiff_t>(before), hits.end());
}

// A pair's objects and their proxies, as its near phase reads them.
struct NearPair {
  const btCollisionObject* a;
  const btCollisionObject* b;
  const Proxy* pa;
  const Proxy* pb;
  bool trigger;  // one of the two is a trigger
  bool Asleep() const { return !a->isActive() && !b->isActive(); }
};

inline NearPair ReadNearPair(const btBroadphasePair& pair) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const Proxy* pa = ProxyOf(a);
  const Proxy* pb = ProxyOf(b);
  return {a, b, pa, pb, pa && pb && (pa->kind == ProxyKind::Trigger || pb->kind == ProxyKind::Trigger)};
}

inline void StepNearPair(btBroadphasePair& pair, const NearPair& p, btCollisionDispatcher& d,
                         const btDispatcherInfo& info) {
  if (p.trigger) {
    TriggerPairStep(pair, d, p.a, p.pa, p.b, p.pb);
    return;
  }
  // Bullet's own callback looks no further at two objects that are both asleep.
  if (p.Asleep()) return;
  btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

inline void TriggerAwareNearPair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
  StepNearPair(pair, ReadNearPair(pair), d, info);
}

void TriggerAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
  TriggerAwareNearPair(pair, d, info);
}

}  // namespace

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* config, Impl& owner)
    : btCollisionDispatcher(config), impl(owner) {
  setNearCallback(TriggerAwareNearCallback);
}

void PhysicsDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
  // Bullet's own walks the hashed cache's pairs in list order through a callback object per pair
  // and removes none, as the near callback never asks it to; its sorted walk is left to it.
  auto* counted = dynamic_cast<CountedPairCache*>(pairs);
  if (info.m_deterministicOverlappingPairs || getNearCallback() != TriggerAwareNearCallback || !counted) {
    walkedValid_ = false;
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    return;
  }
  btBroadphasePairArray& list = pairs->getOverlappingPairArray();
  // A pair of two objects asleep, neither a trigger, is passed over. Fixed geometry never wakes,
  // so while the list and the objects stay and no other object woke or fell asleep, the pairs
  // passed over are those of the last walk.
  auto& world = static_cast<PhysicsDynamicsWorld&>(*impl.dynamics);
  const std::vector<int>& unfixed = world.Unfixed();
  const btCollisionObjectArray& objects = world.getCollisionObjectArray();
  bool same = walkedValid_ && walkedPairs_ == counted->revision() && walkedObjects_ == world.objectsRevision() &&
              awake_.size() == unfixed.size();
  awake_.resize(unfixed.size());
  for (size_t k = 0; k < unfixed.size(); ++k) {
    const char awake = objects[unfixed[k]]->isActive() ? 1 : 0;
    if (awake_[k] != awake) {
      awake_[k] = awake;
      same = false;
    }
  }
  if (same) {
    for (int i : walked_) TriggerAwareNearPair(list[i], *this, info);
    return;
  }
  walked_.clear();
  for (int i = 0; i < list.size(); ++i) {
    btBroadphasePair& pair = list[i];
    const NearPair p = ReadNearPair(pair);
    if (!p.trigger && p.Asleep()) continue;
    walked_.push_back(i);
    StepNearPair(pair, p, *this, info);
  }
  walkedValid_ = true;
  walkedPairs_ = counted->revision();
  walkedObjects_ = world.objectsRevision();
}

// A trigger meets every body inside it each step: its pieces, with their inverse poses once
// asked for, are kept while the world's objects stay and the trigger is bit for bit as when they
// were made.
struct KeptTriggerLeaves {
  unsigned long objectsRevision = 0;
  const btCollisionObject* object = nullptr;
  const ColliderRecord* collider = nullptr;
  TriggerPairMemo::Seen seen;
  std::vector<TriggerLeaf> leaves;
};

void Impl::TestTriggerPair(const btCollisionObject& a, const Proxy& pa, const btCollisionObject& b, const Proxy& pb) {
  static thread_local std::vector<TriggerLeaf> scratch;
  if (!keptTriggerLeaves) keptTriggerLeaves = std::make_shared<KeptTriggerLeaves>();
  KeptTriggerLeaves& kept = *keptTriggerLeaves;
  const unsigned long objects = static_cast<PhysicsDynamicsWorld&>(*dynamics).objectsRevision();
  auto keptLeaves = [&](const btCollisionObject& o, const Proxy& p) -> const std::vector<TriggerLeaf>& {
    if (kept.object != &o || kept.objectsRevision != objects || kept.collider != p.collider ||
        !kept.seen.Matches(o, p)) {
      kept.leaves.clear();
      AppendTriggerLeaves(o, p, kept.leaves);
      kept.objectsRevision = objects;
      kept.object = &o;
      kept.collider = p.collider;
      kept.seen.Note(o, p);
    }
    return kept.leaves;
  };
  auto ownLeaves = [&](const btCollisionObject& o, const Proxy& p) -> const std::vector<TriggerLeaf>& {
    scratch.clear();
    AppendTriggerLeaves(o, p, scratch);
    return scratch;
  };
  // One side keeps its pieces: the trigger, or the first of two.
  const bool keepA = pa.kind == ProxyKind::Trigger;
  const std::vector<TriggerLeaf>& la = keepA ? keptLeaves(a, pa) : ownLeaves(a, pa);
  const std::vector<TriggerLeaf>& lb = keepA ? ownLeaves(b, pb) : keptLeaves(b, pb);
  for (const TriggerLeaf& x : la) {
    for (const TriggerLeaf& y : lb) {
      if (x.collider == y.collider || !TriggerLeavesOverlap(x, y)) continue;
      triggerHits.push_back(MakePairKey(x.collider->ComponentId(), y.collider->ComponentId()));
    }
  }
}

}  // namespace engine::physics::detail

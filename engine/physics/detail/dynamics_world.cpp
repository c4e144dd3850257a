#include "engine/physics/detail/dynamics_world.hpp"

#include <cstring>
#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <xmmintrin.h>

#include "engine/core/assert.hpp"
#include "engine/physics/detail/bullet_world.hpp"
#include "engine/physics/detail/island_solve.hpp"
#include "engine/physics/detail/mass_scale_solver.hpp"

namespace engine::physics::detail {

namespace {

StepMemo* StepMemoOf(const btCollisionObject* o) {
  const Proxy* p = ProxyOf(o);
  return p && p->kind == ProxyKind::Body && p->body ? &p->body->memo : nullptr;
}

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Static geometry that is not a body: Bullet never wakes it, the solver treats it as the one
// fixed body, and the island passes give it the same marks every step.
bool FixedGeometry(const btCollisionObject& o) {
  return o.getInternalType() == btCollisionObject::CO_COLLISION_OBJECT &&
         (o.getCollisionFlags() & (btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT)) ==
             btCollisionObject::CF_STATIC_OBJECT;
}

// The island a manifold belongs to, as Bullet's island passes sort them.
int IslandOfManifold(const btPersistentManifold* m) {
  const int a = m->getBody0()->getIslandTag();
  return a >= 0 ? a : m->getBody1()->getIslandTag();
}

// Every object of `world` gets what Bullet's island passes would give it, the fixed ones once
// (their marks stay), the others every step.
//
// The islands (the union-find of the objects that can move, each object's island tag) are a
// function of the objects in the world in their order, which of them are static, kinematic or
// without contact response, the pair list in its order (only pairs of two objects that merge
// islands unite), the enabled constraints between two such objects in their order, and the
// predictive contacts. While the world's objects and the pair cache's counts of pairs added and
// removed are as at the last step, and the flags, constraints and predictive contacts too, the
// union-find and the tags come out as the last step left them, so they are kept: the union-find
// stays sorted as the last step's island pass sorted it, and each object gets its tag again.
class UnfixedIslandManager final : public btSimulationIslandManager {
 public:
  explicit UnfixedIslandManager(PhysicsDynamicsWorld& world) : world_(world) {}

  void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
    const std::vector<int>& unfixed = world_.Unfixed();
    if (colWorld != &world_ || world_.UnfixedFresh()) {
      btSimulationIslandManager::updateActivationState(colWorld, dispatcher);
      return;
    }
    CheckFixed();
    const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    int index = 0;
    for (int i : unfixed) {
      btCollisionObject* o = objects[i];
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(btScalar(1.));
    }
    initUnionFind(index);
    findUnions(dispatcher, colWorld);
  }

  void storeIslandActivationState(btCollisionWorld* colWorld) override {
    if (colWorld != &world_ || world_.UnfixedFresh()) {
      btSimulationIslandManager::storeIslandActivationState(colWorld);
      if (colWorld == &world_) world_.UnfixedUsed();
      return;
    }
    const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    int index = 0;
    for (int i : world_.Unfixed()) {
      btCollisionObject* o = objects[i];
      if (!o->isStaticOrKinematicObject()) {
        o->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = i;
        o->setCompanionId(-1);
        index++;
      } else {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
      }
    }
  }

  // Gives every object that is not fixed geometry what the island passes gave it at the last
  // step, when nothing the islands come from changed since; false when they must be worked out.
  bool ReuseIslands(const btAlignedObjectArray<btTypedConstraint*>& constraints, int predictive, unsigned long pairs) {
    reused_ = false;
    if (!kept_.sorted || world_.UnfixedFresh() || predictive != 0 || kept_.pairs != pairs ||
        kept_.objects != world_.objectsRevision() || !SameConstraints(constraints))
      return false;
    const std::vector<int>& unfixed = world_.Unfixed();
    if (unfixed.size() != kept_.flags.size()) return false;
    CheckFixed();
    const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    // A mismatch part way leaves the rest to the full passes, which set every one of these again.
    for (size_t k = 0; k < unfixed.size(); ++k) {
      btCollisionObject* o = objects[unfixed[k]];
      if (IslandFlags(*o) != kept_.flags[k]) return false;
      o->setIslandTag(kept_.tags[k]);
      o->setCompanionId(o->isStaticOrKinematicObject() ? -2 : -1);
      o->setHitFraction(btScalar(1.));
    }
    reused_ = true;
    return true;
  }

  // Notes what the islands just worked out came from and what they gave.
  void NoteIslands(const btAlignedObjectArray<btTypedConstraint*>& constraints, int predictive, bool counted,
                   unsigned long pairs) {
    kept_.sorted = false;
    kept_.valid = counted && predictive == 0 && !world_.UnfixedFresh();
    if (!kept_.valid) return;
    kept_.pairs = pairs;
    kept_.objects = world_.objectsRevision();
    kept_.constraints.resize(static_cast<size_t>(constraints.size()));
    for (int i = 0; i < constraints.size(); ++i)
      kept_.constraints[static_cast<size_t>(i)] = KeepConstraint(constraints[i]);
    const std::vector<int>& unfixed = world_.Unfixed();
    const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    kept_.flags.resize(unfixed.size());
    kept_.tags.resize(unfixed.size());
    for (size_t k = 0; k < unfixed.size(); ++k) {
      const btCollisionObject* o = objects[unfixed[k]];
      kept_.flags[k] = IslandFlags(*o);
      kept_.tags[k] = o->getIslandTag();
    }
  }

  // Bullet's buildAndProcessIslands, step for step, over lists of its own; the union-find is
  // sorted only when the islands were worked out this step (kept islands are sorted already).
  void BuildAndProcessIslands(btDispatcher* dispatcher, btCollisionWorld* collisionWorld, IslandCallback* callback) {
    BuildIslands(dispatcher, collisionWorld);
    ProcessIslands(dispatcher, collisionWorld, callback);
  }

 private:
  struct KeptConstraint {
    const btTypedConstraint* constraint = nullptr;
    unsigned char bits = 0;  // 1: enabled, 2: between two objects that can move
    bool operator==(const KeptConstraint&) const = default;
  };
  struct KeptIslands {
    bool valid = false;
    bool sorted = false;  // valid, and the union-find sorted by the island pass after it
    unsigned long pairs = 0, objects = 0;
    std::vector<KeptConstraint> constraints;
    std::vector<unsigned char> flags;  // per object that is not fixed geometry
    std::vector<int> tags;
  };

  static unsigned char IslandFlags(const btCollisionObject& o) {
    return static_cast<unsigned char>(o.getCollisionFlags() &
                                      (btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE));
  }

  static KeptConstraint KeepConstraint(const btTypedConstraint* c) {
    KeptConstraint k;
    k.constraint = c;
    if (c->isEnabled()) {
      k.bits = 1;
      if (!c->getRigidBodyA().isStaticOrKinematicObject() && !c->getRigidBodyB().isStaticOrKinematicObject())
        k.bits |= 2;
    }
    return k;
  }

  bool SameConstraints(const btAlignedObjectArray<btTypedConstraint*>& constraints) const {
    if (static_cast<size_t>(constraints.size()) != kept_.constraints.size()) return false;
    for (int i = 0; i < constraints.size(); ++i)
      if (!(KeepConstraint(constraints[i]) == kept_.constraints[static_cast<size_t>(i)])) return false;
    return true;
  }

  void BuildIslands(btDispatcher* dispatcher, btCollisionWorld* collisionWorld) {
    btCollisionObjectArray& objects = collisionWorld->getCollisionObjectArray();
    islandManifolds_.resize(0);
    if (!reused_) getUnionFind().sortIslands();
    kept_.sorted = kept_.valid;
    reused_ = false;
    btUnionFind& islands = getUnionFind();
    const int numElem = islands.getNumElements();
    // A whole island asleep once none of its objects is awake or kept awake; an island with one
    // that is wakes those asleep.
    int end = 1;
    for (int start = 0; start < numElem; start = end) {
      const int islandId = islands.getElement(start).m_id;
      for (end = start + 1; end < numElem && islands.getElement(end).m_id == islandId; end++) {
      }
      bool allSleeping = true;
      for (int idx = start; idx < end; idx++) {
        const btCollisionObject* o = objects[islands.getElement(idx).m_sz];
        if (o->getIslandTag() == islandId &&
            (o->getActivationState() == ACTIVE_TAG || o->getActivationState() == DISABLE_DEACTIVATION))
          allSleeping = false;
      }
      for (int idx = start; idx < end; idx++) {
        btCollisionObject* o = objects[islands.getElement(idx).m_sz];
        if (o->getIslandTag() != islandId) continue;
        if (allSleeping) {
          o->setActivationState(ISLAND_SLEEPING);
        } else if (o->getActivationState() == ISLAND_SLEEPING) {
          o->setActivationState(WANTS_DEACTIVATION);
          o->setDeactivationTime(0.f);
        }
      }
    }
    const int numManifolds = dispatcher->getNumManifolds();
    const bool withContactsOnly = collisionWorld->getDispatchInfo().m_deterministicOverlappingPairs;
    for (int i = 0; i < numManifolds; i++) {
      btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
      if (withContactsOnly && manifold->getNumContacts() == 0) continue;
      const btCollisionObject* a = manifold->getBody0();
      const btCollisionObject* b = manifold->getBody1();
      if ((a && a->getActivationState() != ISLAND_SLEEPING) || (b && b->getActivationState() != ISLAND_SLEEPING)) {
        // Kinematic objects do not merge islands but wake what they touch.
        if (a->isKinematicObject() && a->getActivationState() != ISLAND_SLEEPING && a->hasContactResponse())
          b->activate();
        if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING && b->hasContactResponse())
          a->activate();
        if (getSplitIslands() && dispatcher->needsResponse(a, b)) islandManifolds_.push_back(manifold);
      }
    }
  }

  void ProcessIslands(btDispatcher* dispatcher, btCollisionWorld* collisionWorld, IslandCallback* callback) {
    btCollisionObjectArray& objects = collisionWorld->getCollisionObjectArray();
    if (!getSplitIslands()) {
      callback->processIsland(objects.size() ? &objects[0] : nullptr, objects.size(),
                              dispatcher->getInternalManifoldPointer(), dispatcher->getNumManifolds(), -1);
      return;
    }
    const int numManifolds = islandManifolds_.size();
    islandManifolds_.quickSort([](const btPersistentManifold* l, const btPersistentManifold* r) {
      return IslandOfManifold(l) < IslandOfManifold(r);
    });
    btUnionFind& islands = getUnionFind();
    const int numElem = islands.getNumElements();
    int startManifold = 0, endManifold = 1, end = 1;
    for (int start = 0; start < numElem; start = end) {
      const int islandId = islands.getElement(start).m_id;
      bool islandSleeping = true;
      for (end = start; end < numElem && islands.getElement(end).m_id == islandId; end++) {
        btCollisionObject* o = objects[islands.getElement(end).m_sz];
        islandBodies_.push_back(o);
        if (o->isActive()) islandSleeping = false;
      }
      int numIslandManifolds = 0;
      btPersistentManifold** first = nullptr;
      if (startManifold < numManifolds && IslandOfManifold(islandManifolds_[startManifold]) == islandId) {
        first = &islandManifolds_[startManifold];
        for (endManifold = startManifold + 1;
             endManifold < numManifolds && IslandOfManifold(islandManifolds_[endManifold]) == islandId; endManifold++) {
        }
        numIslandManifolds = endManifold - startManifold;
      }
      if (!islandSleeping)
        callback->processIsland(&islandBodies_[0], islandBodies_.size(), first, numIslandManifolds, islandId);
      if (numIslandManifolds) startManifold = endManifold;
      islandBodies_.resize(0);
    }
  }

  // Debug builds check that the fixed objects are as the passes left them and asleep.
  void CheckFixed() {
#ifndef NDEBUG
    const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    const std::vector<int>& unfixed = world_.Unfixed();
    size_t next = 0;
    for (int i = 0; i < objects.size(); ++i) {
      if (next < unfixed.size() && unfixed[next] == i) {
        ++next;
        continue;
      }
      const btCollisionObject* o = objects[i];
      LW_ASSERT(FixedGeometry(*o) && !o->isActive() && o->getIslandTag() == -1 && o->getCompanionId() == -2 &&
                    o->getHitFraction() == btScalar(1.),
                "fixed geometry changed behind the physics step's back");
    }
#endif
  }

  PhysicsDynamicsWorld& world_;
  KeptIslands kept_;
  bool reused_ = false;  // this step's islands are the last step's
  btAlignedObjectArray<btPersistentManifold*> islandManifolds_;
  btAlignedObjectArray<btCollisionObject*> islandBodies_;
};

}  // namespace

namespace {

// As Bullet's own: the generic test, false for a NaN bound.
bool BroadphaseBoxesMeet(const btDbvtVolume& a, const btVector3& mi, const btVector3& mx) {
  const btVector3& ami = a.Mins();
  const btVector3& amx = a.Maxs();
  return ami.x() <= mx.x() && amx.x() >= mi.x() && ami.y() <= mx.y() && amx.y() >= mi.y() && ami.z() <= mx.z() &&
         amx.z() >= mi.z();
}

void BroadphaseListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
  if (item->links[0])
    item->links[0]->links[1] = item->links[1];
  else
    list = item->links[1];
  if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

void BroadphaseListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
  item->links[0] = nullptr;
  item->links[1] = list;
  if (list) list->links[0] = item;
  list = item;
}

}  // namespace

btBroadphasePair* CountedPairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  if (getNumOverlappingPairs() != before) ++revision_;
  return pair;
}

void* CountedPairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
  ++revision_;
  return btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
}

void CountedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  ++revision_;
  btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

// Bullet frees the cache with the broadphase.
PhysicsBroadphase::PhysicsBroadphase() : btDbvtBroadphase(new CountedPairCache) { m_releasepaircache = true; }

void PhysicsBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher*) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  ATTRIBUTE_ALIGNED16(btDbvtVolume) aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
  bool docollide = false;
  if (proxy->stage == STAGECOUNT) {
    // From the fixed set back to the dynamic one.
    m_sets[1].remove(proxy->leaf);
    proxy->leaf = m_sets[0].insert(aabb, proxy);
    docollide = true;
  } else {
    ++m_updates_call;
    if (BroadphaseBoxesMeet(proxy->leaf->volume, aabb.Mins(), aabb.Maxs())) {
      // Moving: re-inserted, grown by the margin, only once it leaves its fat box (Bullet's
      // update does nothing else while the box holds it).
      const bool held = proxy->leaf->volume.Contain(aabb);
      const btVector3 delta = aabbMin - proxy->m_aabbMin;
      btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
      if (delta[0] < 0) velocity[0] = -velocity[0];
      if (delta[1] < 0) velocity[1] = -velocity[1];
      if (delta[2] < 0) velocity[2] = -velocity[2];
      if (!held && m_sets[0].update(proxy->leaf, aabb, velocity, gDbvtMargin)) {
        ++m_updates_done;
        docollide = true;
      }
    } else {
      // Teleported.
      m_sets[0].update(proxy->leaf, aabb);
      ++m_updates_done;
      docollide = true;
    }
  }
  BroadphaseListRemove(proxy, m_stageRoots[proxy->stage]);
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  proxy->stage = m_stageCurrent;
  BroadphaseListAppend(proxy, m_stageRoots[m_stageCurrent]);
  if (!docollide) return;
  m_needcleanup = true;
  if (m_deferedcollide) return;
  CollideLeaf(m_sets[1].m_root, proxy->leaf);
  CollideLeaf(m_sets[0].m_root, proxy->leaf);
}

void PhysicsBroadphase::CollideLeaf(const btDbvtNode* root, const btDbvtNode* leaf) {
  if (!root || root == leaf) return;
  // The leaf's box as four lanes; the fourth lane is left out of every test.
  const __m128 mi = _mm_loadu_ps(leaf->volume.Mins().m_floats);
  const __m128 mx = _mm_loadu_ps(leaf->volume.Maxs().m_floats);
  // Bullet's generic test, lane by lane: a NaN bound never meets.
  auto meets = [&](const btDbvtNode* n) {
    const __m128 lo = _mm_cmple_ps(_mm_loadu_ps(n->volume.Mins().m_floats), mx);
    const __m128 hi = _mm_cmpge_ps(_mm_loadu_ps(n->volume.Maxs().m_floats), mi);
    return (_mm_movemask_ps(_mm_and_ps(lo, hi)) & 7) == 7;
  };
  if (!meets(root)) return;
  auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
  // Every node on the stack meets the leaf's box and is not the leaf.
  if (stack_.size() < 64) stack_.resize(64);
  const btDbvtNode** stack = stack_.data();
  size_t capacity = stack_.size();
  size_t top = 0;
  stack[top++] = root;
  while (top > 0) {
    const btDbvtNode* n = stack[--top];
    if (n->isleaf()) {
      m_paircache->addOverlappingPair(static_cast<btBroadphaseProxy*>(n->data), other);
      ++m_newpairs;
      continue;
    }
    if (top + 2 > capacity) {
      stack_.resize(capacity * 2);
      stack = stack_.data();
      capacity = stack_.size();
    }
    const btDbvtNode* first = n->childs[0];
    const btDbvtNode* second = n->childs[1];
    if (first != leaf && meets(first)) stack[top++] = first;
    if (second != leaf && meets(second)) stack[top++] = second;
  }
}

PhysicsDynamicsWorld::PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                           MassScaleSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config),
      islandBatches_(std::make_unique<IslandBatches>(*solver)) {
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = new (btAlignedAlloc(sizeof(UnfixedIslandManager), 16)) UnfixedIslandManager(*this);
  m_ownsIslandManager = true;
}

PhysicsDynamicsWorld::~PhysicsDynamicsWorld() = default;

const std::vector<int>& PhysicsDynamicsWorld::Unfixed() {
  if (unfixedDirty_) {
    unfixed_.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i)
      if (!FixedGeometry(*m_collisionObjects[i])) unfixed_.push_back(i);
    unfixedDirty_ = false;
    unfixedFresh_ = true;
  }
  return unfixed_;
}

void PhysicsDynamicsWorld::ObjectsChanged() {
  unfixedDirty_ = true;
  ++objectsRevision_;
}

void PhysicsDynamicsWorld::addRigidBody(btRigidBody* body) {
  staticBodyAdded_ = staticBodyAdded_ || body->isStaticObject();
  ObjectsChanged();
  btDiscreteDynamicsWorld::addRigidBody(body);
}

void PhysicsDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  staticBodyAdded_ = staticBodyAdded_ || body->isStaticObject();
  ObjectsChanged();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void PhysicsDynamicsWorld::removeRigidBody(btRigidBody* body) {
  ObjectsChanged();
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void PhysicsDynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  ObjectsChanged();
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void PhysicsDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  ObjectsChanged();
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void PhysicsDynamicsWorld::updateAabbs() {
  // Fixed geometry is never awake, so only the rest can need new bounds; the sync re-bounds
  // fixed geometry it moves.
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  for (int i : Unfixed()) {
    btCollisionObject* o = m_collisionObjects[i];
    if (o->isActive()) updateSingleAabb(o);
  }
}

void PhysicsDynamicsWorld::saveKinematicState(btScalar timeStep) {
  // Each body's velocities come from its own poses alone, so any order of bodies gives the same.
  // A body added while static is among the objects only; every body is an object that is not
  // fixed geometry, so then the bodies are looked for among those.
  if (!staticBodyAdded_) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) SaveKinematicState(*m_nonStaticRigidBodies[i], timeStep);
    return;
  }
  for (int i : Unfixed())
    if (btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i])) SaveKinematicState(*body, timeStep);
}

void PhysicsDynamicsWorld::SaveKinematicState(btRigidBody& body, btScalar timeStep) {
  if (body.getActivationState() == ISLAND_SLEEPING || !body.isKinematicObject()) return;
  StepMemo* m = body.getMotionState() ? nullptr : StepMemoOf(&body);
  if (!m) {
    body.saveKinematicState(timeStep);
    return;
  }
  // Both poses the same as when the velocities were last worked out from two equal poses.
  const btTransform& pose = body.getWorldTransform();
  const bool still = SamePose(body.getInterpolationWorldTransform(), pose);
  if (still && m->kinematicValid && SamePose(m->kinematicPose, pose) && SameBits(m->kinematicDt, timeStep) &&
      SameBits(body.getLinearVelocity(), m->linear) && SameBits(body.getAngularVelocity(), m->angular) &&
      SameBits(body.getInterpolationLinearVelocity(), m->linear) &&
      SameBits(body.getInterpolationAngularVelocity(), m->angular))
    return;
  body.saveKinematicState(timeStep);
  m->kinematicValid = still;
  if (!still) return;
  m->kinematicPose = pose;
  m->kinematicDt = timeStep;
  m->linear = body.getLinearVelocity();
  m->angular = body.getAngularVelocity();
}

void PhysicsDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    StepMemo* m = StepMemoOf(body);
    const btTransform& pose = body->getWorldTransform();
    if (m && m->predictValid && SamePose(m->predictPose, pose) &&
        SameBits(m->predictLinear, body->getLinearVelocity()) &&
        SameBits(m->predictAngular, body->getAngularVelocity()) && SameBits(m->predictDt, timeStep) &&
        SameBits(m->predictLinearDamping, body->getLinearDamping()) &&
        SameBits(m->predictAngularDamping, body->getAngularDamping()) &&
        SamePose(m->predicted, body->getInterpolationWorldTransform()))
      continue;
    const btVector3 linear = body->getLinearVelocity(), angular = body->getAngularVelocity();
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    if (!m) continue;
    // Worth keeping only when damping left the velocities as they were: then the same inputs
    // come back next step.
    m->predictValid = SameBits(body->getLinearVelocity(), linear) && SameBits(body->getAngularVelocity(), angular);
    if (!m->predictValid) continue;
    m->predictPose = pose;
    m->predictLinear = linear;
    m->predictAngular = angular;
    m->predictDt = timeStep;
    m->predictLinearDamping = body->getLinearDamping();
    m->predictAngularDamping = body->getAngularDamping();
    m->predicted = body->getInterpolationWorldTransform();
  }
}

void PhysicsDynamicsWorld::calculateSimulationIslands() {
  auto* islands = static_cast<UnfixedIslandManager*>(m_islandManager);
  const auto* counted = dynamic_cast<const CountedPairCache*>(getPairCache());
  const unsigned long pairs = counted ? counted->revision() : 0;
  if (counted && islands->ReuseIslands(m_constraints, m_predictiveManifolds.size(), pairs)) {
    ++keptIslandSteps_;
    return;
  }
  btDiscreteDynamicsWorld::calculateSimulationIslands();
  islands->NoteIslands(m_constraints, m_predictiveManifolds.size(), counted != nullptr, pairs);
}

void PhysicsDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  // The constraints sorted by island with Bullet's own sort and order, so that each island's come
  // in the order Bullet gives them. The sort gives the same order again for the same constraints
  // in the same order with the same islands, so then the last order stands.
  const int count = m_constraints.size();
  bool same = static_cast<int>(sortInput_.size()) == count && m_sortedConstraints.size() == count;
  sortKeys_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; i++) {
    const int island = IslandOfConstraint(m_constraints[i]);
    same =
        same && sortInput_[static_cast<size_t>(i)] == m_constraints[i] && sortKeys_[static_cast<size_t>(i)] == island;
    sortKeys_[static_cast<size_t>(i)] = island;
  }
  if (!same) {
    sortInput_.resize(static_cast<size_t>(count));
    m_sortedConstraints.resize(count);
    for (int i = 0; i < count; i++) sortInput_[static_cast<size_t>(i)] = m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort([](const btTypedConstraint* lhs, const btTypedConstraint* rhs) {
      return IslandOfConstraint(lhs) < IslandOfConstraint(rhs);
    });
  }
  btTypedConstraint** constraints = m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr;
  islandBatches_->Begin(solverInfo, constraints, m_sortedConstraints.size(), m_dispatcher1);
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
  static_cast<UnfixedIslandManager*>(m_islandManager)
      ->BuildAndProcessIslands(m_dispatcher1, this, islandBatches_.get());
  islandBatches_->End();
  m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

}  // namespace engine::physics::detail

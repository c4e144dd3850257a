#pragma once
// Internal to engine_physics: Bullet's discrete world with two per-step passes that skip the
// bodies whose inputs have not changed since the pass last worked on them. Each pass's result is
// a function of its inputs alone, so a body whose inputs are bit for bit those of the last time
// already holds the result, and the world steps exactly as Bullet's own would:
//   - a kinematic body's velocity from its last two poses (saveKinematicState),
//   - a dynamic body's damping and its predicted pose (predictUnconstraintMotion): a body at
//     rest predicts the pose it has.
// The passes over every object (bounds, islands) skip fixed geometry: an object that is no body,
// static and never woken has nothing to update, and the island passes leave it as they found it
// once they have set it up. The islands themselves are kept from the last step while the objects,
// their flags, the pair list, the constraints and the predictive contacts are as they were.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine::physics::detail {

class IslandBatches;
class MassScaleSolver;

// What the passes last did with one body; kept in its record. Poses and velocities are compared
// as stored, bit for bit (unused lanes too, which only makes a match rarer).
struct StepMemo {
  // saveKinematicState with both poses at `pose`: the velocities it gave.
  bool kinematicValid = false;
  btTransform kinematicPose = btTransform::getIdentity();
  float kinematicDt = 0.f;
  btVector3 linear{0, 0, 0}, angular{0, 0, 0};

  // Damping and the predicted pose of a dynamic body whose damping left its velocities as they
  // were: the pose it predicted from `predictPose`.
  bool predictValid = false;
  btTransform predictPose = btTransform::getIdentity(), predicted = btTransform::getIdentity();
  btVector3 predictLinear{0, 0, 0}, predictAngular{0, 0, 0};
  float predictDt = 0.f, predictLinearDamping = 0.f, predictAngularDamping = 0.f;
};

// Bullet's hashed pair cache, counting every pair added or removed: while the count stays, the
// list holds the same pairs in the same places (only the dispatcher's sorted walk, which Bullet
// uses when asked for order-independent pairs, reorders it).
class CountedPairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  unsigned long revision() const { return revision_; }

 private:
  unsigned long revision_ = 0;
};

// Bullet's DBVT broadphase (over a CountedPairCache), step for step: a moved proxy's bounds, stage and tree as Bullet's
// own setAabb leaves them. The search for what a re-inserted proxy overlaps visits the trees in Bullet's order (the
// second child's side first) and adds the same pairs in the same order, with the same count of new pairs that sizes the
// next clean-up, by one descent that tests a node's children before it goes down to them.
class PhysicsBroadphase final : public btDbvtBroadphase {
 public:
  PhysicsBroadphase();
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;

 private:
  void CollideLeaf(const btDbvtNode* root, const btDbvtNode* leaf);
  std::vector<const btDbvtNode*> stack_;
};

class PhysicsDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, MassScaleSolver* solver,
                       btCollisionConfiguration* config);
  ~PhysicsDynamicsWorld() override;

  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;
  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void updateAabbs() override;

  // The places in the object list of every object that is not fixed geometry, in list order.
  // Right after the list changed, `fresh` says the island passes have not yet set up the fixed ones.
  const std::vector<int>& Unfixed();
  bool UnfixedFresh() const { return unfixedFresh_; }
  void UnfixedUsed() { unfixedFresh_ = false; }
  // Counts the objects added to and removed from the world: while it stays, every object keeps
  // its shape's parts and what its user pointer names.
  unsigned long objectsRevision() const { return objectsRevision_; }
  // Counts the steps that kept the last step's islands.
  unsigned long keptIslandSteps() const { return keptIslandSteps_; }

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void predictUnconstraintMotion(btScalar timeStep) override;
  // Bullet's islands, those of the last step kept while nothing they come from changed.
  void calculateSimulationIslands() override;
  // Bullet's solve of the islands, each island's constraints found where the last one's ended.
  void solveConstraints(btContactSolverInfo& solverInfo) override;

 private:
  void ObjectsChanged();  // an object came or went
  void SaveKinematicState(btRigidBody& body, btScalar timeStep);
  // A body added while static is in the object list but not among the non-static bodies.
  bool staticBodyAdded_ = false;
  std::vector<int> unfixed_;
  bool unfixedDirty_ = true;
  bool unfixedFresh_ = true;
  unsigned long objectsRevision_ = 0;
  unsigned long keptIslandSteps_ = 0;
  std::unique_ptr<IslandBatches> islandBatches_;
  // The constraints and their islands the sorted list was last sorted from.
  std::vector<btTypedConstraint*> sortInput_;
  std::vector<int> sortKeys_;
};

}  // namespace engine::physics::detail

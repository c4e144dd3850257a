/*
 * Gathers a step's islands into batches and hands each batch to the solver as one group. Begin
 * stores pointers to the caller's solver info and sorted constraint list without copying them, so
 * both must stay valid until End. Each processIsland call then moves a shared cursor forward
 * through that list, and End solves what is still gathered.
 */
#include "engine/physics/detail/island_solve.hpp"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/mass_scale_solver.hpp"

namespace engine::physics::detail {

// A negative tag on body A means it belongs to no island, as with a static body, so body B's tag
// decides.
int IslandOfConstraint(const btTypedConstraint* c) {
  const int a = c->getRigidBodyA().getIslandTag();
  return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

namespace {

template <class T>
T** IslandListData(std::vector<T*>& v) {
  return v.empty() ? nullptr : v.data();
}

}  // namespace

void IslandBatches::Begin(const btContactSolverInfo& info, btTypedConstraint** sorted, int numConstraints,
                          btDispatcher* dispatcher) {
  info_ = &info;
  sorted_ = sorted;
  numSorted_ = numConstraints;
  nextSorted_ = 0;
  dispatcher_ = dispatcher;
  bodies_.clear();
  manifolds_.clear();
  constraints_.clear();
}

void IslandBatches::processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                  int numManifolds, int islandId) {
  if (islandId < 0) {
    // Islands not split: everything in one group.
    solver_.solveGroup(bodies, numBodies, manifolds, numManifolds, sorted_, numSorted_, *info_, nullptr, dispatcher_);
    return;
  }
  // Islands come in rising order of id, as the constraints are sorted: this island's are the run
  // of its id.
  while (nextSorted_ < numSorted_ && IslandOfConstraint(sorted_[nextSorted_]) < islandId) ++nextSorted_;
  // With constraint islands 2, 2, 5, 7 and island 5, the cursor skips two, so first is 2 and the
  // run ends at 3: one constraint. The cursor never moves back, so an island arriving out of order
  // would miss its constraints.
  const int first = nextSorted_;
  while (nextSorted_ < numSorted_ && IslandOfConstraint(sorted_[nextSorted_]) == islandId) ++nextSorted_;
  btTypedConstraint** constraints = nextSorted_ > first ? sorted_ + first : nullptr;
  const int numConstraints = nextSorted_ - first;

  if (info_->m_minimumSolverBatchSize <= 1) {
    solver_.solveGroup(bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, *info_, nullptr,
                       dispatcher_);
    return;
  }
  bodies_.insert(bodies_.end(), bodies, bodies + numBodies);
  manifolds_.insert(manifolds_.end(), manifolds, manifolds + numManifolds);
  constraints_.insert(constraints_.end(), constraints, constraints + numConstraints);
  // Bodies don't count towards the size, and the test is strict: with a minimum of 128, 100
  // manifolds and 28 constraints keep gathering.
  if (static_cast<int>(constraints_.size() + manifolds_.size()) > info_->m_minimumSolverBatchSize) Flush();
}

void IslandBatches::End() { Flush(); }

void IslandBatches::Flush() {
  // A group of nothing changes nothing.
  if (!bodies_.empty() || !manifolds_.empty() || !constraints_.empty()) {
    solver_.solveGroup(IslandListData(bodies_), static_cast<int>(bodies_.size()), IslandListData(manifolds_),
                       static_cast<int>(manifolds_.size()), IslandListData(constraints_),
                       static_cast<int>(constraints_.size()), *info_, nullptr, dispatcher_);
  }
  // Emptied so that the next batch doesn't solve these islands again.
  bodies_.clear();
  manifolds_.clear();
  constraints_.clear();
}

}  // namespace engine::physics::detail

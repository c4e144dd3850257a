#pragma once
// Internal to engine_physics: the solve of a step's islands, as Bullet's own island callback does
// it: islands gathered into batches of more than the solver info's minimum size, each batch one
// solver group with the constraints of its islands. Each island finds its constraints where the
// last one's ended, instead of searching the whole sorted list once per island.
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;
class btTypedConstraint;
struct btContactSolverInfo;

namespace engine::physics::detail {

class MassScaleSolver;

// The island a constraint belongs to, as Bullet's world sorts and finds them.
int IslandOfConstraint(const btTypedConstraint* c);

class IslandBatches final : public btSimulationIslandManager::IslandCallback {
 public:
  explicit IslandBatches(MassScaleSolver& solver) : solver_(solver) {}

  // `sorted` are the world's constraints ordered by island, as Bullet's world sorts them.
  void Begin(const btContactSolverInfo& info, btTypedConstraint** sorted, int numConstraints, btDispatcher* dispatcher);
  void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                     int islandId) override;
  // Solves the batch still gathering.
  void End();

 private:
  void Flush();

  MassScaleSolver& solver_;
  const btContactSolverInfo* info_ = nullptr;
  btTypedConstraint** sorted_ = nullptr;
  int numSorted_ = 0;
  int nextSorted_ = 0;
  btDispatcher* dispatcher_ = nullptr;

  std::vector<btCollisionObject*> bodies_;
  std::vector<btPersistentManifold*> manifolds_;
  std::vector<btTypedConstraint*> constraints_;
};

}  // namespace engine::physics::detail

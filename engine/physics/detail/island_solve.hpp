#pragma once
// Internal to engine_physics: the solve of a step's islands, as Bullet's own island callback does
// it (islands gathered into batches of at least the solver info's minimum size, each batch one
// solver group), with the islands of a batch that share no body worked out side by side.
//
// A row touches only the bodies of its island, so an island's rows run the same sequence in a
// group of its own as among other islands, as long as they keep their order. What islands share:
// the fixed body and kinematic bodies, which no impulse changes, and which the solver marks with a
// group index (its companion id): islands that meet the same kinematic body stay in one group. What
// a group decides as a whole: how many iterations to run (a group stops early only when every row
// of it has stopped changing). The groups' iteration counts are compared before anything is
// written back; where the one batch could have iterated differently, it is solved again as one
// group, so the results are Bullet's own, whatever the threads.
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;
class btTypedConstraint;
struct btContactSolverInfo;

namespace engine::physics::detail {

class MassScaleSolver;
class SolveThreads;

class IslandBatches final : public btSimulationIslandManager::IslandCallback {
 public:
  explicit IslandBatches(MassScaleSolver& solver);
  ~IslandBatches() override;

  // Most threads a batch is spread over, the calling thread one of them; 1 solves every batch as
  // one group on the calling thread.
  void SetThreads(int threads);
  int threads() const { return threads_; }

  // `sorted` are the world's constraints ordered by island, as Bullet's world sorts them.
  void Begin(const btContactSolverInfo& info, btTypedConstraint** sorted, int numConstraints, btDispatcher* dispatcher);
  void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                     int islandId) override;
  // Solves the batch still gathering.
  void End();

  // What the batches did since the world was made.
  struct Counts {
    long batches = 0;      // batches solved
    long split = 0;        // batches solved as more than one group
    long solvedAgain = 0;  // of those, solved again as one group
  };
  const Counts& counts() const { return counts_; }

 private:
  struct Island {
    int bodies = 0, manifolds = 0, constraints = 0;  // where it starts in the batch's lists
    int rows = 0;                                    // about how many rows it gives the solver
    int group = 0;
  };
  struct Group;

  void Flush();
  bool SolveSplit();
  void SolveWhole();
  // Runs the groups' iterations on from where each stopped, as the one batch would have.
  void IterateAlike(int groups, int longest, int most);

  MassScaleSolver& solver_;
  const btContactSolverInfo* info_ = nullptr;
  btTypedConstraint** sorted_ = nullptr;
  int numSorted_ = 0;
  int nextSorted_ = 0;
  btDispatcher* dispatcher_ = nullptr;

  std::vector<btCollisionObject*> bodies_;
  std::vector<btPersistentManifold*> manifolds_;
  std::vector<btTypedConstraint*> constraints_;
  std::vector<Island> islands_;

  std::vector<std::unique_ptr<Group>> groups_;
  std::unordered_map<const btCollisionObject*, int> kinematicIsland_;
  std::vector<int> parent_;
  std::vector<int> work_, groupWork_, partGroup_;
  int threads_ = 1;
  std::unique_ptr<SolveThreads> pool_;
  Counts counts_;
};

}  // namespace engine::physics::detail

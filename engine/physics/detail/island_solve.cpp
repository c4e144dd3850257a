#include "engine/physics/detail/island_solve.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <thread>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/mass_scale_solver.hpp"

namespace engine::physics::detail {

// Threads kept for the world's life, asleep between batches.
class SolveThreads {
 public:
  explicit SolveThreads(int workers) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Serve(); });
  }
  ~SolveThreads() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // Calls each(context, i) once for every i below count, on up to `threads` threads (the calling
  // thread one of them), each index taken by whichever thread is free next.
  void Run(int count, int threads, void (*each)(void*, int), void* context) {
    const int helpers = std::min({count, threads, static_cast<int>(threads_.size()) + 1}) - 1;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      each_ = each;
      context_ = context;
      count_ = count;
      next_.store(0, std::memory_order_relaxed);
      seats_ = helpers;
      ++job_;
    }
    for (int i = 0; i < helpers; ++i) wake_.notify_one();
    Work();
    std::unique_lock<std::mutex> lock(mutex_);
    seats_ = 0;  // a helper not yet awake has nothing left to take
    done_.wait(lock, [this] { return busy_ == 0; });
  }

 private:
  void Work() {
    for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) each_(context_, i);
  }

  void Serve() {
    unsigned long seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || (job_ != seen && seats_ > 0); });
      if (stop_) return;
      seen = job_;
      --seats_;
      ++busy_;
      lock.unlock();
      Work();
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  bool stop_ = false;
  unsigned long job_ = 0;
  int seats_ = 0, busy_ = 0, count_ = 0;
  std::atomic<int> next_{0};
  void (*each_)(void*, int) = nullptr;
  void* context_ = nullptr;
};

// The islands of a batch that are solved as one group, in the batch's order, and their solver.
struct IslandBatches::Group {
  std::vector<btCollisionObject*> bodies;
  std::vector<btPersistentManifold*> manifolds;
  std::vector<btTypedConstraint*> constraints;
  MassScaleSolver solver;
  MassScaleSolver::Outcome outcome;
  const btContactSolverInfo* info = nullptr;

  btScalar Iterate(int iteration) {
    return solver.Iterate(iteration, bodies.data(), static_cast<int>(bodies.size()), manifolds.data(),
                          static_cast<int>(manifolds.size()), constraints.data(), static_cast<int>(constraints.size()),
                          *info);
  }

  void Solve() {
    outcome = solver.SolveUnwritten(bodies.data(), static_cast<int>(bodies.size()), manifolds.data(),
                                    static_cast<int>(manifolds.size()), constraints.data(),
                                    static_cast<int>(constraints.size()), *info);
  }
};

namespace {

// The island a constraint belongs to, as Bullet's world sorts and finds them.
int IslandOfConstraint(const btTypedConstraint* c) {
  const int a = c->getRigidBodyA().getIslandTag();
  return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

// The solver gives a kinematic body a solver body of the group's own, marked in the body itself.
bool KinematicBody(const btCollisionObject* o) {
  const btRigidBody* rb = btRigidBody::upcast(o);
  return rb && rb->isKinematicObject();
}

// Rough rows a contact point and a joint give the solver: the contact, its friction and the three
// rolling and spinning rows; a joint's rows.
constexpr int kIslandRowsPerContact = 5;
constexpr int kIslandRowsPerConstraint = 6;
// Rows (at ten iterations each) that pay for waking a thread: below this the batch is solved as
// one group on the calling thread.
constexpr int kIslandSplitRows = 128;

template <class T>
T** IslandListData(std::vector<T*>& v) {
  return v.empty() ? nullptr : v.data();
}

}  // namespace

IslandBatches::IslandBatches(MassScaleSolver& solver)
    : solver_(solver), threads_(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u))) {}

IslandBatches::~IslandBatches() = default;

void IslandBatches::SetThreads(int threads) {
  threads_ = std::max(1, threads);
  if (pool_ && threads_ <= 1) pool_.reset();
}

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
  islands_.clear();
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
  const int first = nextSorted_;
  while (nextSorted_ < numSorted_ && IslandOfConstraint(sorted_[nextSorted_]) == islandId) ++nextSorted_;
  btTypedConstraint** constraints = nextSorted_ > first ? sorted_ + first : nullptr;
  const int numConstraints = nextSorted_ - first;

  if (info_->m_minimumSolverBatchSize <= 1) {
    solver_.solveGroup(bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, *info_, nullptr,
                       dispatcher_);
    return;
  }
  int rows = kIslandRowsPerConstraint * numConstraints;
  for (int m = 0; m < numManifolds; ++m) rows += kIslandRowsPerContact * manifolds[m]->getNumContacts();
  islands_.push_back({static_cast<int>(bodies_.size()), static_cast<int>(manifolds_.size()),
                      static_cast<int>(constraints_.size()), rows, 0});
  bodies_.insert(bodies_.end(), bodies, bodies + numBodies);
  manifolds_.insert(manifolds_.end(), manifolds, manifolds + numManifolds);
  constraints_.insert(constraints_.end(), constraints, constraints + numConstraints);
  if (static_cast<int>(constraints_.size() + manifolds_.size()) > info_->m_minimumSolverBatchSize) Flush();
}

void IslandBatches::End() { Flush(); }

void IslandBatches::Flush() {
  if (!bodies_.empty() || !manifolds_.empty() || !constraints_.empty()) {
    ++counts_.batches;
    if (threads_ <= 1 || islands_.size() < 2 || !SolveSplit()) SolveWhole();
  }
  bodies_.clear();
  manifolds_.clear();
  constraints_.clear();
  islands_.clear();
}

void IslandBatches::SolveWhole() {
  solver_.solveGroup(IslandListData(bodies_), static_cast<int>(bodies_.size()), IslandListData(manifolds_),
                     static_cast<int>(manifolds_.size()), IslandListData(constraints_),
                     static_cast<int>(constraints_.size()), *info_, nullptr, dispatcher_);
}

bool IslandBatches::SolveSplit() {
  // A random row order draws from the solver's one seed, and a residual threshold above zero
  // adds up over the whole group: either ties the islands together.
  if ((info_->m_solverMode & SOLVER_RANDMIZE_ORDER) || info_->m_leastSquaresResidualThreshold > 0) return false;

  // Joining islands into groups only adds to the largest.
  const int n = static_cast<int>(islands_.size());
  int allRows = 0, islandMost = 0;
  for (const Island& is : islands_) {
    allRows += is.rows;
    islandMost = std::max(islandMost, is.rows);
  }
  if (allRows - islandMost < kIslandSplitRows) return false;

  // Islands that meet the same kinematic body go into one group.
  parent_.resize(static_cast<size_t>(n));
  std::iota(parent_.begin(), parent_.end(), 0);
  auto root = [&](int i) {
    while (parent_[static_cast<size_t>(i)] != i)
      i = parent_[static_cast<size_t>(i)] = parent_[static_cast<size_t>(parent_[static_cast<size_t>(i)])];
    return i;
  };
  kinematicIsland_.clear();
  auto meet = [&](const btCollisionObject* o, int island) {
    if (!KinematicBody(o)) return;
    const auto [it, added] = kinematicIsland_.try_emplace(o, island);
    if (added) return;
    const int a = root(it->second), b = root(island);
    if (a != b) parent_[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
  };
  for (int i = 0; i < n; ++i) {
    const Island& is = islands_[static_cast<size_t>(i)];
    const int manifoldsEnd =
        i + 1 < n ? islands_[static_cast<size_t>(i) + 1].manifolds : static_cast<int>(manifolds_.size());
    const int constraintsEnd =
        i + 1 < n ? islands_[static_cast<size_t>(i) + 1].constraints : static_cast<int>(constraints_.size());
    for (int m = is.manifolds; m < manifoldsEnd; ++m) {
      meet(static_cast<const btCollisionObject*>(manifolds_[static_cast<size_t>(m)]->getBody0()), i);
      meet(static_cast<const btCollisionObject*>(manifolds_[static_cast<size_t>(m)]->getBody1()), i);
    }
    for (int c = is.constraints; c < constraintsEnd; ++c) {
      meet(&constraints_[static_cast<size_t>(c)]->getRigidBodyA(), i);
      meet(&constraints_[static_cast<size_t>(c)]->getRigidBodyB(), i);
    }
  }
  // The islands that must stay together, numbered in the order of their first island.
  int parts = 0;
  for (int i = 0; i < n; ++i) {
    const int r = root(i);
    islands_[static_cast<size_t>(i)].group = r == i ? parts++ : islands_[static_cast<size_t>(r)].group;
  }
  if (parts < 2) return false;
  work_.assign(static_cast<size_t>(parts), 0);
  for (const Island& is : islands_) work_[static_cast<size_t>(is.group)] += is.rows;
  int total = 0, largest = 0;
  for (int w : work_) {
    total += w;
    largest = std::max(largest, w);
  }
  if (total - largest < kIslandSplitRows) return false;
  // Each thread one group: the parts dealt, in order, to the group with the least work so far.
  const int groups = std::min(parts, threads_);
  groupWork_.assign(static_cast<size_t>(groups), 0);
  partGroup_.resize(static_cast<size_t>(parts));
  for (int p = 0; p < parts; ++p) {
    const int g = static_cast<int>(std::min_element(groupWork_.begin(), groupWork_.end()) - groupWork_.begin());
    partGroup_[static_cast<size_t>(p)] = g;
    groupWork_[static_cast<size_t>(g)] += work_[static_cast<size_t>(p)];
  }
  for (Island& is : islands_) is.group = partGroup_[static_cast<size_t>(is.group)];
  while (static_cast<int>(groups_.size()) < groups) groups_.push_back(std::make_unique<Group>());
  for (int g = 0; g < groups; ++g) {
    Group& group = *groups_[static_cast<size_t>(g)];
    group.bodies.clear();
    group.manifolds.clear();
    group.constraints.clear();
    group.info = info_;
  }
  for (int i = 0; i < n; ++i) {
    const Island& is = islands_[static_cast<size_t>(i)];
    Group& group = *groups_[static_cast<size_t>(is.group)];
    const bool last = i + 1 == n;
    const Island* next = last ? nullptr : &islands_[static_cast<size_t>(i) + 1];
    group.bodies.insert(group.bodies.end(), bodies_.begin() + is.bodies,
                        last ? bodies_.end() : bodies_.begin() + next->bodies);
    group.manifolds.insert(group.manifolds.end(), manifolds_.begin() + is.manifolds,
                           last ? manifolds_.end() : manifolds_.begin() + next->manifolds);
    group.constraints.insert(group.constraints.end(), constraints_.begin() + is.constraints,
                             last ? constraints_.end() : constraints_.begin() + next->constraints);
  }

  // The kinematic bodies' marks, to put back if the batch is solved again.
  std::vector<std::pair<btCollisionObject*, int>> marks;
  marks.reserve(kinematicIsland_.size());
  for (const auto& [o, island] : kinematicIsland_) {
    btCollisionObject* body = const_cast<btCollisionObject*>(o);
    marks.emplace_back(body, body->getCompanionId());
  }

  if (!pool_) pool_ = std::make_unique<SolveThreads>(threads_ - 1);
  pool_->Run(
      groups, threads_,
      [](void* self, int g) { static_cast<IslandBatches*>(self)->groups_[static_cast<size_t>(g)]->Solve(); }, this);

  // The one batch pushes out of penetration, and iterates, every group as long as any row of any
  // group still changes. A group without rows changes nothing however long it runs; a group that
  // stopped before the longest is given the iterations the batch would have given it.
  int pushing = 0, longest = 0, most = -1;
  bool alike = true;
  for (int g = 0; g < groups; ++g) {
    const MassScaleSolver::Outcome& o = groups_[static_cast<size_t>(g)]->outcome;
    if (!o.pushless) ++pushing;
    if (o.rowless) continue;
    if (most >= 0 && o.mostIterations != most) alike = false;
    most = o.mostIterations;
    longest = std::max(longest, o.iterations);
  }
  if (pushing > 1) alike = false;
  if (alike && most > 0) IterateAlike(groups, longest, most);
  ++counts_.split;
  if (alike) {
    for (int g = 0; g < groups; ++g) {
      Group& group = *groups_[static_cast<size_t>(g)];
      group.solver.WriteBack(IslandListData(group.bodies), static_cast<int>(group.bodies.size()), *info_);
    }
    return true;
  }
  ++counts_.solvedAgain;
  for (int g = 0; g < groups; ++g) groups_[static_cast<size_t>(g)]->solver.Drop();
  for (const auto& [body, mark] : marks) body->setCompanionId(mark);
  return false;
}

void IslandBatches::IterateAlike(int groups, int longest, int most) {
  const btScalar threshold = info_->m_leastSquaresResidualThreshold;
  // Whether every group's last iteration so far left its rows as they were.
  bool settled = longest < most;
  for (int g = 0; g < groups; ++g) {
    Group& group = *groups_[static_cast<size_t>(g)];
    if (group.outcome.rowless) continue;
    for (int k = group.outcome.iterations; k < longest; ++k) {
      const btScalar residual = group.Iterate(k);
      if (k == longest - 1 && !(residual <= threshold)) settled = false;
    }
  }
  for (int k = longest; !settled && k < most; ++k) {
    settled = true;
    for (int g = 0; g < groups; ++g) {
      Group& group = *groups_[static_cast<size_t>(g)];
      if (group.outcome.rowless) continue;
      if (!(group.Iterate(k) <= threshold)) settled = false;
    }
    if (k == most - 1) settled = true;
  }
}

}  // namespace engine::physics::detail

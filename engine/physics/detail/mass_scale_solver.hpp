#pragma once
// Internal to engine_physics. Bullet's solver has no per-joint mass scale, so this solver scales
// the two bodies' inverse mass and inertia on the rows of the joints that ask for it.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <vector>

namespace engine::physics::detail {

// Marks a constraint whose user pointer is a JointMassScale.
constexpr int kMassScaledJoint = 0x4C574A53;

struct JointMassScale {
  float a = 1.f;  // the constraint's body A
  float b = 1.f;  // body B
};

class MassScaleSolver final : public btSequentialImpulseConstraintSolver {
 public:
  // What one group's iterations did, told apart enough to say whether another grouping of the
  // same islands would have iterated them alike.
  struct Outcome {
    int iterations = -1;     // iterations run
    int mostIterations = 0;  // iterations it could run
    bool rowless = false;    // no rows at all: every iteration leaves everything as it was
    bool pushless = false;   // no contact asks to be pushed out: every push-out pass does nothing
  };

  // solveGroup in two halves: the rows set up and iterated, leaving bodies, contacts and joints as
  // they were; then WriteBack hands the results to them, or Drop forgets them.
  Outcome SolveUnwritten(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                         btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info);
  // One more iteration of the group SolveUnwritten set up, numbered as the solver numbers them;
  // returns its residual.
  btScalar Iterate(int iteration, btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                   int numManifolds, btTypedConstraint** constraints, int numConstraints,
                   const btContactSolverInfo& info);
  void WriteBack(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info);
  void Drop();

 protected:
  void convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) override;

 private:
  std::vector<JointMassScale> rowScales_;
  btSingleConstraintRowSolver baseRow_ = nullptr;  // the solver's own generic row
};

}  // namespace engine::physics::detail

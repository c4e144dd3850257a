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
 protected:
  void convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) override;

 private:
  std::vector<JointMassScale> rowScales_;
  btSingleConstraintRowSolver baseRow_ = nullptr;  // the solver's own generic row
};

}  // namespace engine::physics::detail

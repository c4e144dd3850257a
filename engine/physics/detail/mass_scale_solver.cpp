#include "engine/physics/detail/mass_scale_solver.hpp"

namespace engine::physics::detail {

namespace {

// The solver calls rows through a plain function pointer, so the scaled rows find their scales
// and the solver's own row function here, set for the solve in progress (one thread).
thread_local const std::vector<JointMassScale>* t_rowScales = nullptr;
thread_local btSingleConstraintRowSolver t_baseRow = nullptr;

// A scaled row carries -(slot + 2) in m_frictionIndex, a value no contact friction row uses.
int SlotOf(const btSolverConstraint& c) { return c.m_frictionIndex <= -2 ? -c.m_frictionIndex - 2 : -1; }

// The solver's generic row with the linear impulse scaled per body; the angular parts were
// scaled when the row was set up.
btScalar ScaledRow(btSolverBody& bodyA, btSolverBody& bodyB, const btSolverConstraint& c) {
  const int slot = SlotOf(c);
  if (slot < 0 || !t_rowScales || slot >= static_cast<int>(t_rowScales->size())) return t_baseRow(bodyA, bodyB, c);
  const JointMassScale s = (*t_rowScales)[static_cast<size_t>(slot)];
  btScalar deltaImpulse = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
  const btScalar dv1 = c.m_contactNormal1.dot(bodyA.internalGetDeltaLinearVelocity()) +
                       c.m_relpos1CrossNormal.dot(bodyA.internalGetDeltaAngularVelocity());
  const btScalar dv2 = c.m_contactNormal2.dot(bodyB.internalGetDeltaLinearVelocity()) +
                       c.m_relpos2CrossNormal.dot(bodyB.internalGetDeltaAngularVelocity());
  deltaImpulse -= dv1 * c.m_jacDiagABInv;
  deltaImpulse -= dv2 * c.m_jacDiagABInv;
  const btScalar sum = btScalar(c.m_appliedImpulse) + deltaImpulse;
  if (sum < c.m_lowerLimit) {
    deltaImpulse = c.m_lowerLimit - btScalar(c.m_appliedImpulse);
    c.m_appliedImpulse = c.m_lowerLimit;
  } else if (sum > c.m_upperLimit) {
    deltaImpulse = c.m_upperLimit - btScalar(c.m_appliedImpulse);
    c.m_appliedImpulse = c.m_upperLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  bodyA.internalApplyImpulse(c.m_contactNormal1 * bodyA.internalGetInvMass() * s.a, c.m_angularComponentA,
                             deltaImpulse);
  bodyB.internalApplyImpulse(c.m_contactNormal2 * bodyB.internalGetInvMass() * s.b, c.m_angularComponentB,
                             deltaImpulse);
  return deltaImpulse * (btScalar(1) / c.m_jacDiagABInv);
}

void ScaleRow(btSolverConstraint& row, const btRigidBody& rbA, const btRigidBody& rbB, JointMassScale s, int slot) {
  // The same effective mass the base solver computes, with each side's share scaled.
  const btScalar sumA = (row.m_contactNormal1 * rbA.getInvMass()).dot(row.m_contactNormal1) +
                        (rbA.getInvInertiaTensorWorld() * row.m_relpos1CrossNormal).dot(row.m_relpos1CrossNormal);
  const btScalar sumB = (row.m_contactNormal2 * rbB.getInvMass()).dot(row.m_contactNormal2) +
                        (rbB.getInvInertiaTensorWorld() * row.m_relpos2CrossNormal).dot(row.m_relpos2CrossNormal);
  const btScalar original = sumA + sumB;
  const btScalar scaled = s.a * sumA + s.b * sumB;
  if (original <= SIMD_EPSILON || scaled <= SIMD_EPSILON) return;
  row.m_jacDiagABInv = btScalar(1) / scaled;
  row.m_rhs *= original / scaled;  // the right-hand side was an error times the old effective mass
  row.m_angularComponentA *= s.a;
  row.m_angularComponentB *= s.b;
  row.m_frictionIndex = -(slot + 2);
}

}  // namespace

void MassScaleSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                    const btContactSolverInfo& info) {
  btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
  rowScales_.clear();
  int row = 0;
  for (int i = 0; i < numConstraints; ++i) {
    const int rows = m_tmpConstraintSizesPool[i].m_numConstraintRows;
    btTypedConstraint* c = constraints[i];
    if (rows > 0 && c->getUserConstraintType() == kMassScaledJoint && c->getUserConstraintPtr()) {
      const JointMassScale s = *static_cast<const JointMassScale*>(c->getUserConstraintPtr());
      if (s.a != 1.f || s.b != 1.f) {
        const int slot = static_cast<int>(rowScales_.size());
        rowScales_.push_back(s);
        for (int r = row; r < row + rows; ++r)
          ScaleRow(m_tmpSolverNonContactConstraintPool[r], c->getRigidBodyA(), c->getRigidBodyB(), s, slot);
      }
    }
    row += rows;
  }
  // Set up again on every solve: the base solver reinstalls its own row when its mode changes.
  // A group without scaled rows keeps the solver's own row, which the scaled row would call.
  if (rowScales_.empty()) {
    if (m_resolveSingleConstraintRowGeneric == &ScaledRow) m_resolveSingleConstraintRowGeneric = baseRow_;
    return;
  }
  if (m_resolveSingleConstraintRowGeneric != &ScaledRow) {
    baseRow_ = m_resolveSingleConstraintRowGeneric;
    m_resolveSingleConstraintRowGeneric = &ScaledRow;
  }
  t_baseRow = baseRow_;
  t_rowScales = &rowScales_;
}

}  // namespace engine::physics::detail

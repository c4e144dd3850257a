#include "engine/physics/detail/dynamics_world.hpp"

#include <cstring>

#include "engine/physics/detail/bullet_world.hpp"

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

}  // namespace

void PhysicsDynamicsWorld::addRigidBody(btRigidBody* body) {
  staticBodyAdded_ = staticBodyAdded_ || body->isStaticObject();
  btDiscreteDynamicsWorld::addRigidBody(body);
}

void PhysicsDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  staticBodyAdded_ = staticBodyAdded_ || body->isStaticObject();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void PhysicsDynamicsWorld::saveKinematicState(btScalar timeStep) {
  // Each body's velocities come from its own poses alone, so any order of bodies gives the same.
  const int count = staticBodyAdded_ ? m_collisionObjects.size() : m_nonStaticRigidBodies.size();
  for (int i = 0; i < count; i++) {
    btRigidBody* body = staticBodyAdded_ ? btRigidBody::upcast(m_collisionObjects[i]) : m_nonStaticRigidBodies[i];
    if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
    StepMemo* m = body->getMotionState() ? nullptr : StepMemoOf(body);
    if (!m) {
      body->saveKinematicState(timeStep);
      continue;
    }
    // Both poses the same as when the velocities were last worked out from two equal poses.
    const btTransform& pose = body->getWorldTransform();
    const bool still = SamePose(body->getInterpolationWorldTransform(), pose);
    if (still && m->kinematicValid && SamePose(m->kinematicPose, pose) && SameBits(m->kinematicDt, timeStep) &&
        SameBits(body->getLinearVelocity(), m->linear) && SameBits(body->getAngularVelocity(), m->angular) &&
        SameBits(body->getInterpolationLinearVelocity(), m->linear) &&
        SameBits(body->getInterpolationAngularVelocity(), m->angular))
      continue;
    body->saveKinematicState(timeStep);
    m->kinematicValid = still;
    if (!still) continue;
    m->kinematicPose = pose;
    m->kinematicDt = timeStep;
    m->linear = body->getLinearVelocity();
    m->angular = body->getAngularVelocity();
  }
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

}  // namespace engine::physics::detail

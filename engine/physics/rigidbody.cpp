/*
 * Ties the component to its Bullet body. Enabling registers it with the world's physics, and calls
 * that need the body go through Current first, so a field or Transform changed just before already
 * counts. Without a simulated body, reads fall back to the Transform, zero or false, and pushes do
 * nothing. MovePosition and MoveRotation only leave a target in the record, while MoveBy works
 * through the Transform alone.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/detail/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::physics {

LW_REGISTER_COMPONENT(Rigidbody);

namespace {

// The body brought up to date with the component's fields and its Transform, or null when it is
// not simulated (no physics installed, object inactive).
detail::BodyRecord* Current(const Rigidbody& rb) {
  detail::BodyRecord* b = detail::Impl::RecordOf(rb);
  if (!b) return nullptr;
  auto* physics = PhysicsWorld::Find(rb.gameObject().world());
  if (!physics) return nullptr;
  // Has to come before the test of b->body, so that the answer reflects the updated record.
  physics->impl().EnsureCurrent(*b);
  return b->body ? b : nullptr;
}

// Forces and velocity changes act on dynamic bodies only.
btRigidBody* DynamicBody(const Rigidbody& rb) {
  // Tested on the field itself, so a switch to kinematic counts at once and no update is spent on
  // a call that will do nothing.
  if (rb.isKinematic) return nullptr;
  detail::BodyRecord* b = Current(rb);
  return b && b->Dynamic() ? b->body.get() : nullptr;
}

}  // namespace

void Rigidbody::OnEnable() {
  if (auto* physics = PhysicsWorld::Find(gameObject().world())) physics->impl().Register(*this);
}

void Rigidbody::OnDisable() {
  if (!record_.get()) return;
  if (auto* physics = PhysicsWorld::Find(gameObject().world())) physics->impl().Unregister(*this);
}

glm::vec3 Rigidbody::velocity() const {
  detail::BodyRecord* b = Current(*this);
  if (!b) return glm::vec3(0.f);
  return b->Dynamic() ? detail::ToGlm(b->body->getLinearVelocity()) : b->kinematicVelocity;
}

void Rigidbody::SetVelocity(glm::vec3 v) {
  if (btRigidBody* body = DynamicBody(*this)) {
    // The product is per component, so a frozen axis gains no speed: (3, 4, 5) with a linear
    // factor of (1, 0, 1) becomes (3, 0, 5).
    body->setLinearVelocity(detail::ToBt(v) * body->getLinearFactor());
    // Bullet does not move a sleeping body, so without this the new velocity would show no effect
    // until something else woke it.
    body->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  detail::BodyRecord* b = Current(*this);
  return b && b->Dynamic() ? detail::ToGlm(b->body->getAngularVelocity()) : glm::vec3(0.f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
  if (btRigidBody* body = DynamicBody(*this)) {
    body->setAngularVelocity(detail::ToBt(w) * body->getAngularFactor());
    body->activate(true);
  }
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  btRigidBody* body = DynamicBody(*this);
  if (!body) return;
  const btVector3 f = detail::ToBt(force);
  const btScalar m = body->getMass();
  // With mass 2 and a force of 10 along a free axis, Force accelerates by 5 and Acceleration by 10
  // during the step, while Impulse adds 5 m/s at once and VelocityChange 10. Multiplying by the
  // mass cancels Bullet's own division by it.
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body->applyCentralForce(f * m);
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body->applyCentralImpulse(f * m);
      break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
  btRigidBody* body = DynamicBody(*this);
  if (!body) return;
  const btVector3 f = detail::ToBt(force);
  // The lever arm, in world axes. Bullet adds the torque rel x f, so a force through the centre of
  // mass causes no spin.
  const btVector3 rel = detail::ToBt(position) - body->getCenterOfMassPosition();
  const btScalar m = body->getMass();
  switch (mode) {
    case ForceMode::Force:
      body->applyForce(f, rel);
      break;
    // The mass factor cancels for the linear part only; the spin gained still depends on the
    // inertia.
    case ForceMode::Acceleration:
      body->applyForce(f * m, rel);
      break;
    case ForceMode::Impulse:
      body->applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      body->applyImpulse(f * m, rel);
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  btRigidBody* body = DynamicBody(*this);
  if (!body) return;
  const btVector3 t = detail::ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(t);
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(t);
      break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // These ignore the inertia: turn the wanted change of spin back into a torque.
      const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
      if (mode == ForceMode::Acceleration) {
        body->applyTorque(inertia * t);
      } else {
        // With an inertia of 0.5 about the axis, a wanted change of 4 rad/s becomes a torque
        // impulse of 2, which Bullet divides by 0.5 again.
        body->applyTorqueImpulse(inertia * t);
      }
      break;
    }
  }
  body->activate(true);
}

void Rigidbody::MovePosition(glm::vec3 p) {
  // Only stored here, so of several calls before the target is used the last one wins.
  if (detail::BodyRecord* b = detail::Impl::RecordOf(*this)) b->movePosition = p;
}

void Rigidbody::MoveRotation(glm::quat q) {
  if (detail::BodyRecord* b = detail::Impl::RecordOf(*this)) b->moveRotation = glm::normalize(q);
}

void Rigidbody::MoveBy(glm::vec3 delta) {
  // The simulation takes a Transform that moved since the last step as a teleport that keeps the
  // body's velocity, so shifting the Transform adds the move to the physical motion.
  transform().SetPosition(transform().position() + delta);
}

void Rigidbody::Sleep() {
  detail::BodyRecord* b = Current(*this);
  if (!b || !b->Dynamic()) return;
  // Cleared first so that the body does not resume its old motion when it wakes.
  b->body->setLinearVelocity(btVector3(0, 0, 0));
  b->body->setAngularVelocity(btVector3(0, 0, 0));
  b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (detail::BodyRecord* b = Current(*this); b && b->Dynamic()) b->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  detail::BodyRecord* b = Current(*this);
  return b && b->Dynamic() && !b->body->isActive();
}

glm::vec3 Rigidbody::position() const {
  detail::BodyRecord* b = Current(*this);
  if (!b) return transform().position();
  const btTransform& t = b->body->getWorldTransform();
  // Bullet's origin is the centre of mass, and com is its offset in the body's own axes, so it is
  // rotated before being subtracted. With com (0, 1, 0) and the origin at (5, 3, 0), an unrotated
  // body gives (5, 2, 0); turned 90 degrees about z it gives (6, 3, 0).
  return detail::ToGlm(t.getOrigin() - t.getBasis() * detail::ToBt(b->com));
}

glm::quat Rigidbody::rotation() const {
  detail::BodyRecord* b = Current(*this);
  return b ? detail::ToGlm(b->body->getWorldTransform().getRotation()) : transform().rotation();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
  detail::BodyRecord* b = Current(*this);
  return b ? detail::ToGlm(b->body->getCenterOfMassPosition()) : transform().position();
}

}  // namespace engine::physics

/*
 * Ties bodies together through Bullet constraints, or through plain forces in the case of springs.
 * Enabling a joint only registers a record; BuildJoint does the work later, once both bodies are
 * in the simulation, and an unbuilt record is tried again at each sync. SyncJoints compares a
 * snapshot of the fields with the live ones and rebuilds on a difference. ApplySprings must run
 * after that sync and before Bullet steps, since it needs current anchors and its forces act in
 * that step.
 */
#include "engine/physics/joint.hpp"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.hpp"
#include "engine/physics/detail/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::physics {

LW_REGISTER_COMPONENT(FixedJoint);
LW_REGISTER_COMPONENT(HingeJoint);
LW_REGISTER_COMPONENT(SpringJoint);

void Joint::Awake() {
  if (!GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>();
}

void Joint::OnEnable() {
  if (auto* physics = PhysicsWorld::Find(gameObject().world())) physics->impl().Register(*this);
}

void Joint::OnDisable() {
  // The record is already null when the physics world went first, because its destructor clears
  // it.
  if (!record_.get()) return;
  if (auto* physics = PhysicsWorld::Find(gameObject().world())) physics->impl().Unregister(*this);
}

namespace detail {

namespace {

// Shortest turn taking +Z, the axis a Bullet hinge turns about, onto `axis`. The quaternion (1 +
// d, cross) normalizes to half the angle: for axis (1,0,0), d = 0 and the cross is (0,1,0), giving
// 90 degrees about Y. Opposite vectors make all four terms vanish, hence the explicit half turn; a
// zero axis falls back to Z.
glm::quat RotationFromZ(glm::vec3 axis) {
  const glm::vec3 z(0.f, 0.f, 1.f);
  const float len = glm::length(axis);
  if (len < 1e-6f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  axis /= len;
  const float d = glm::dot(z, axis);
  if (d > 0.999999f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  if (d < -0.999999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.f, 0.f, 0.f));
  const glm::vec3 c = glm::cross(z, axis);
  return glm::normalize(glm::quat(1.f + d, c.x, c.y, c.z));
}

}  // namespace

// Snapshot of the fields whose change forces a rebuild. Mass scales and the spring's own fields
// are left out because they are read afresh without one.
JointConfig Impl::ReadConfig(const JointRecord& j) const {
  const Joint& c = *j.component;
  JointConfig k;
  k.connected = c.connectedBody.Id();
  k.anchor = c.anchor;
  k.connectedAnchor = c.connectedAnchor;
  k.autoConfigure = c.autoConfigureConnectedAnchor;
  k.enableCollision = c.enableCollision;
  if (j.kind == JointKind::Hinge) {
    const auto* h = static_cast<const HingeJoint*>(&c);
    k.axis = h->axis;
    k.useLimits = h->useLimits;
    k.minAngle = h->minAngle;
    k.maxAngle = h->maxAngle;
  }
  return k;
}

// Also works on a record that was never built. The record itself stays listed, so clearing `built`
// lets the next sync try again.
void Impl::RemoveConstraint(JointRecord& j) {
  if (j.constraint) {
    // Bullet keeps a raw pointer, so the constraint leaves the world before it is destroyed.
    dynamics->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  if (j.a) {
    EraseValue(j.a->joints, &j);
    // A sleeping body would otherwise stay hanging where the joint had held it.
    if (j.a->body) j.a->body->activate(true);
  }
  if (j.b) {
    EraseValue(j.b->joints, &j);
    if (j.b->body) j.b->body->activate(true);
  }
  j.a = j.b = nullptr;
  j.built = false;
}

void Impl::DetachJoints(BodyRecord& b) {
  // A copy, because RemoveConstraint erases from b.joints during the loop.
  auto attached = b.joints;
  for (JointRecord* j : attached) RemoveConstraint(*j);
  b.joints.clear();
}

void Impl::BuildJoint(JointRecord& j) {
  Joint& c = *j.component;
  Rigidbody* ra = c.GetComponent<Rigidbody>();
  BodyRecord* a = ra ? RecordOf(*ra) : nullptr;
  if (!a || !a->inWorld) return;
  BodyRecord* b = nullptr;
  Rigidbody* rb = nullptr;
  if (!c.connectedBody.Id().IsNull()) {
    // A connected body that is gone or inactive leaves the joint unbuilt until it is back.
    rb = c.connectedBody.Get();
    b = rb ? RecordOf(*rb) : nullptr;
    if (!b || !b->inWorld || b == a) return;
  }
  const Pose tfA = TransformPose(ra->transform());
  const glm::vec3 scaleA = ra->transform().lossyScale();
  const glm::vec3 anchorWorld = tfA.position + tfA.rotation * (c.anchor * scaleA);
  Pose tfB;
  glm::vec3 scaleB(1.f);
  if (rb) {
    tfB = TransformPose(rb->transform());
    scaleB = rb->transform().lossyScale();
  }
  if (c.autoConfigureConnectedAnchor) {
    // World anchor into the other body's unscaled space, then divided by its scale. With that body
    // unturned at x = 10, scale 2 and the anchor at x = 14, local is 4 and the stored value 2.
    const glm::vec3 local = tfB.Inverse().position + glm::inverse(tfB.rotation) * anchorWorld;
    auto safeDiv = [](float v, float s) { return std::abs(s) > 1e-9f ? v / s : v; };
    c.connectedAnchor =
        rb ? glm::vec3(safeDiv(local.x, scaleB.x), safeDiv(local.y, scaleB.y), safeDiv(local.z, scaleB.z))
           : anchorWorld;
  }
  // Bullet's body origin is the centre of mass, so anchors are shifted by it: anchor 1, scale 2
  // and centre 0.5 give 1.5.
  j.anchorInA = c.anchor * scaleA - a->com;
  j.anchorInB = rb ? c.connectedAnchor * scaleB - b->com : c.connectedAnchor;
  // Read after connectedAnchor was filled in above; an earlier snapshot would differ at the next
  // sync and cause a needless rebuild.
  j.config = ReadConfig(j);
  j.scale = {c.massScale, c.connectedMassScale};

  const btTransform bodyA = a->body->getWorldTransform();
  const btTransform bodyB = b ? b->body->getWorldTransform() : btTransform::getIdentity();
  btRigidBody& other = b ? *b->body : btTypedConstraint::getFixedBody();
  std::unique_ptr<btTypedConstraint> constraint;
  switch (j.kind) {
    case JointKind::Fixed: {
      const btTransform frameA(btQuaternion::getIdentity(), ToBt(j.anchorInA));
      // Frame A seen from the other body as both stand now, so the constraint starts with no
      // error.
      const btTransform frameB = bodyB.inverse() * bodyA * frameA;
      constraint = std::make_unique<btFixedConstraint>(*a->body, other, frameA, frameB);
      break;
    }
    case JointKind::Hinge: {
      const auto& h = static_cast<const HingeJoint&>(c);
      const btTransform frameA(ToBt(RotationFromZ(h.axis)), ToBt(j.anchorInA));
      btTransform frameB = bodyB.inverse() * bodyA * frameA;
      // Only the rotation comes from the current pose, making it the hinge's zero angle; the
      // position follows the connected anchor.
      frameB.setOrigin(ToBt(j.anchorInB));
      auto hinge = std::make_unique<btHingeConstraint>(*a->body, other, frameA, frameB);
      if (h.useLimits) hinge->setLimit(glm::radians(h.minAngle), glm::radians(h.maxAngle));
      constraint = std::move(hinge);
      break;
    }
    case JointKind::Spring:
      break;
  }
  if (constraint) {
    constraint->setUserConstraintType(kMassScaledJoint);
    // Points into the record, so SyncJoints can change the scales without rebuilding.
    constraint->setUserConstraintPtr(&j.scale);
    dynamics->addConstraint(constraint.get(), !c.enableCollision);
    j.constraint = std::move(constraint);
  }
  // Springs get here without a constraint too: the links let ApplySprings find the bodies and
  // DetachJoints find the joint.
  j.a = a;
  j.b = b;
  a->joints.push_back(&j);
  if (b) b->joints.push_back(&j);
  a->body->activate(true);
  if (b) b->body->activate(true);
  j.built = true;
}

void Impl::SyncJoints() {
  for (auto& j : joints) {
    j->scale = {j->component->massScale, j->component->connectedMassScale};
    // Removal clears `built`, so the next line rebuilds in the same pass.
    if (j->built && !(ReadConfig(*j) == j->config)) RemoveConstraint(*j);
    if (!j->built) BuildJoint(*j);
  }
}

void Impl::ApplySprings() {
  for (auto& j : joints) {
    if (!j->built || j->kind != JointKind::Spring || !j->a) continue;
    const auto& s = static_cast<const SpringJoint&>(*j->component);
    btRigidBody& A = *j->a->body;
    btRigidBody* B = j->b ? j->b->body.get() : nullptr;
    const btVector3 pA = A.getWorldTransform() * ToBt(j->anchorInA);
    const btVector3 pB = B ? B->getWorldTransform() * ToBt(j->anchorInB) : ToBt(j->anchorInB);
    const btVector3 d = pB - pA;
    const float len = d.length();
    if (len < 1e-6f) continue;
    const btVector3 dir = d / len;
    float excess = 0.f;
    // The tolerance only decides when the spring acts; the stretch counts from the limit itself.
    // With maxDistance 2 and tolerance 0.025, a length of 2.01 does nothing and 2.5 gives 0.5.
    // Below minDistance the value is negative and pushes the anchors apart.
    if (len > s.maxDistance + s.tolerance) excess = len - s.maxDistance;
    if (len < s.minDistance - s.tolerance) excess = len - s.minDistance;
    if (excess == 0.f) continue;
    // Velocity at the anchor, spin included, which is why the arm is taken from the centre of
    // mass.
    const btVector3 vA = A.getVelocityInLocalPoint(pA - A.getCenterOfMassPosition());
    const btVector3 vB = B ? B->getVelocityInLocalPoint(pB - B->getCenterOfMassPosition()) : btVector3(0, 0, 0);
    // Anchors moving apart give a positive damper term, which adds to the pull.
    const float pull = s.spring * excess + s.damper * (vB - vA).dot(dir);
    const btVector3 force = dir * pull;
    // A force divided by the mass: the joint's mass scale multiplies what each side feels.
    if (j->a->Dynamic()) {
      A.applyForce(force * j->component->massScale, pA - A.getCenterOfMassPosition());
      A.activate(true);
    }
    if (B && j->b->Dynamic()) {
      B->applyForce(-force * j->component->connectedMassScale, pB - B->getCenterOfMassPosition());
      B->activate(true);
    }
  }
}

}  // namespace detail
}  // namespace engine::physics

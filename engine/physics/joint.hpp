#pragma once
// Joints tie the body on their object to another body, or to the world when `connectedBody` is
// empty. They are built at the next fixed step (so fields set right after AddComponent count),
// rebuilt when a field changes, and removed when destroyed or disabled. The joint's object must
// carry a Rigidbody; one is added when it has none.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"

namespace engine::physics {

class Rigidbody;

class Joint : public Component {
  LW_ABSTRACT_COMPONENT(Joint, Component)

 public:
  static void Describe(Fields<Joint>& f) {
    f("connectedBody", &Joint::connectedBody)("anchor", &Joint::anchor)("connectedAnchor", &Joint::connectedAnchor)(
        "autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)("massScale", &Joint::massScale)(
        "connectedMassScale", &Joint::connectedMassScale)("enableCollision", &Joint::enableCollision);
  }

  Ref<Rigidbody> connectedBody;              // the other body; none ties this body to the world
  glm::vec3 anchor{0.f};                     // m, in this object's space
  glm::vec3 connectedAnchor{0.f};            // m, in the other body's space (world space without one)
  bool autoConfigureConnectedAnchor = true;  // put connectedAnchor where the anchor is when built
  float massScale = 1.f;                     // scales this body's inverse mass and inertia inside the joint
  float connectedMassScale = 1.f;            // the same for the connected body
  bool enableCollision = false;              // the two bodies still collide with each other

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::Impl;
  NotCopied<detail::JointRecord*> record_;  // the physics world's bookkeeping
};

// Holds the two bodies in the relative pose they had when the joint was built.
class FixedJoint final : public Joint {
  LW_COMPONENT(FixedJoint, Joint)
};

// Lets the body turn about one axis through the anchor.
class HingeJoint final : public Joint {
  LW_COMPONENT(HingeJoint, Joint)

 public:
  static void Describe(Fields<HingeJoint>& f) {
    f("axis", &HingeJoint::axis)("useLimits", &HingeJoint::useLimits)("minAngle", &HingeJoint::minAngle)(
        "maxAngle", &HingeJoint::maxAngle);
  }
  glm::vec3 axis{1.f, 0.f, 0.f};  // in this object's space
  bool useLimits = false;
  float minAngle = -45.f;  // degrees from the angle at build time
  float maxAngle = 45.f;   // degrees
};

// Pulls the anchors together once their distance leaves [minDistance, maxDistance].
class SpringJoint final : public Joint {
  LW_COMPONENT(SpringJoint, Joint)

 public:
  static void Describe(Fields<SpringJoint>& f) {
    f("spring", &SpringJoint::spring)("damper", &SpringJoint::damper)("minDistance", &SpringJoint::minDistance)(
        "maxDistance", &SpringJoint::maxDistance)("tolerance", &SpringJoint::tolerance);
  }
  float spring = 10.f;       // N/m
  float damper = 0.2f;       // N·s/m
  float minDistance = 0.f;   // m
  float maxDistance = 0.f;   // m
  float tolerance = 0.025f;  // m of slack before the spring acts
};

}  // namespace engine::physics

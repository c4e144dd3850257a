#pragma once
// A simulated body. Its colliders are the colliders on its object and on descendants without a
// body of their own. A dynamic body is moved by the simulation and writes its pose back to its
// Transform after each fixed step; setting the Transform of a dynamic body teleports it and keeps
// its velocity. A kinematic body follows its Transform (a teleport) or MovePosition/MoveRotation
// (a move that pushes what it meets) and is never moved by forces.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"

namespace engine::physics {

class Rigidbody final : public Component {
  LW_COMPONENT(Rigidbody, Component)

 public:
  static void Describe(Fields<Rigidbody>& f) {
    f("mass", &Rigidbody::mass)("drag", &Rigidbody::drag)("angularDrag", &Rigidbody::angularDrag)(
        "useGravity", &Rigidbody::useGravity)("isKinematic", &Rigidbody::isKinematic)(
        "constraints", &Rigidbody::constraints)("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
  }

  float mass = 1.f;                                               // kg
  float drag = 0.f;                                               // 1/s: share of the linear velocity lost per second
  float angularDrag = 0.05f;                                      // 1/s: share of the angular velocity lost per second
  bool useGravity = true;                                         // the world's gravity acts on the body
  bool isKinematic = false;                                       // moved by its Transform or MovePosition only
  RigidbodyConstraints constraints = RigidbodyConstraints::None;  // frozen world axes
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

  // Velocities of the centre of mass; setting them is ignored on a kinematic body.
  glm::vec3 velocity() const;  // m/s
  void SetVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(glm::vec3 w);

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

  // Where the body should be after the next fixed step. A kinematic body travels there and
  // pushes dynamic bodies on its way; a dynamic one is placed there keeping its velocity.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);
  // Shifts the body by `delta` on top of whatever the simulation does with it, keeping its
  // velocity: the relative move a blended tween makes on a thrown object.
  void MoveBy(glm::vec3 delta);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // The pose of the body's Transform as the simulation has it.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 worldCenterOfMass() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::Impl;
  NotCopied<detail::BodyRecord*> record_;  // the physics world's bookkeeping
};

}  // namespace engine::physics

#pragma once
// The player's capsule mover: an upright capsule that never rotates and is moved only by Move.
// Move sweeps the capsule through the world in three passes (up by the step offset, along the
// ground sliding on walls, down again), so it slides along walls, climbs steps no higher than
// stepOffset and knows when it stands on something. Dynamic bodies collide with it but cannot
// push it; trigger volumes see it like any collider.
#include <glm/glm.hpp>

#include "engine/physics/collider.hpp"

namespace engine::physics {

class CharacterController final : public Collider {
  LW_COMPONENT(CharacterController, Collider)

 public:
  static void Describe(Fields<CharacterController>& f) {
    f("center", &CharacterController::center)("radius", &CharacterController::radius)(
        "height", &CharacterController::height)("slopeLimit", &CharacterController::slopeLimit)(
        "stepOffset", &CharacterController::stepOffset)("skinWidth", &CharacterController::skinWidth)(
        "minMoveDistance", &CharacterController::minMoveDistance);
  }

  glm::vec3 center{0.f};           // m, capsule centre in the object's space
  float radius = 0.5f;             // m
  float height = 2.f;              // m, end to end
  float slopeLimit = 45.f;         // degrees: steeper surfaces are walls
  float stepOffset = 0.3f;         // m: highest ledge climbed without jumping
  float skinWidth = 0.08f;         // m: gap kept from surfaces
  float minMoveDistance = 0.001f;  // m: shorter moves are ignored

  // Moves by `motion` (world space) and returns where it touched (CollisionFlags bits). Does
  // nothing while the controller is disabled or its object inactive.
  int Move(glm::vec3 motion);
  bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
  int collisionFlags() const { return flags_; }
  glm::vec3 velocity() const { return velocity_; }  // m/s of the last move

  ShapeDesc shapeDesc() const override;

 private:
  int flags_ = CollisionFlags::None;
  glm::vec3 velocity_{0.f};
};

}  // namespace engine::physics

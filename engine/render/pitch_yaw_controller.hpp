#pragma once
// The first-person view's pitch and yaw: yaw turns one transform about the vertical (the body),
// pitch tilts another about its own right axis (the head), within pitch limits. Positive pitch
// looks down. Drags reach it through the input module's CameraDragRotate.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine::render {

class PitchYawController : public Component {
  LW_COMPONENT(PitchYawController, Component)

 public:
  float pitch = 0.f;              // degrees, positive looks down
  float yaw = 0.f;                // degrees about world up, 0 looks along +Z
  float pitchMin = -70.f;         // degrees (looking up)
  float pitchMax = 70.f;          // degrees (looking down)
  Ref<Transform> yawTransform;    // turned by the yaw; this object when unset
  Ref<Transform> pitchTransform;  // tilted by the pitch; this object when unset

  static void Describe(Fields<PitchYawController>& f) {
    f("pitch", &PitchYawController::pitch)("yaw", &PitchYawController::yaw)("pitchMin", &PitchYawController::pitchMin)(
        "pitchMax", &PitchYawController::pitchMax)("yawTransform", &PitchYawController::yawTransform)(
        "pitchTransform", &PitchYawController::pitchTransform);
  }

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

  void SetPitch(float degrees);
  void SetYaw(float degrees);
  // Adds to both angles (a drag); the pitch stays within its limits.
  void Rotate(float deltaYaw, float deltaPitch);
  void SetPitchLimits(float minDegrees, float maxDegrees);
  // Looks along `direction` at once; the zero vector changes nothing.
  void RotateTo(glm::vec3 direction);
  // The angles that look along `direction`: pitch = -asin(y / |d|), yaw = atan2(x, z).
  static float PitchOf(glm::vec3 direction);
  static float YawOf(glm::vec3 direction);
  glm::vec3 lookDirection() const;

  // Writes the angles to the transforms.
  void Apply();
};

}  // namespace engine::render

/*
 * Turns a pitch and a yaw into local rotations on one or two transforms. The setters store angles
 * and end in Apply. Start and LateUpdate call Apply too, so fields written directly also take
 * effect, but unclamped.
 */
#include "engine/render/pitch_yaw_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(PitchYawController);

void PitchYawController::SetPitch(float degrees) {
  // With reversed limits such as 10 and -10, the max raises the upper bound to 10, since clamp
  // needs low <= high.
  pitch = std::clamp(degrees, pitchMin, std::max(pitchMin, pitchMax));
  Apply();
}

void PitchYawController::SetYaw(float degrees) {
  yaw = degrees;
  Apply();
}

void PitchYawController::Rotate(float deltaYaw, float deltaPitch) {
  // Stored before SetPitch, whose Apply writes both angles.
  yaw += deltaYaw;
  SetPitch(pitch + deltaPitch);
}

void PitchYawController::SetPitchLimits(float minDegrees, float maxDegrees) {
  pitchMin = minDegrees;
  pitchMax = maxDegrees;
  SetPitch(pitch);
}

float PitchYawController::PitchOf(glm::vec3 d) {
  const float len = glm::length(d);
  if (len < 1e-6f) return 0.f;
  // Rounding can push the ratio just past 1, where asin gives NaN.
  return -glm::degrees(std::asin(std::clamp(d.y / len, -1.f, 1.f)));
}

float PitchYawController::YawOf(glm::vec3 d) { return glm::degrees(std::atan2(d.x, d.z)); }

void PitchYawController::RotateTo(glm::vec3 direction) {
  if (glm::length(direction) < 1e-6f) return;
  yaw = YawOf(direction);
  SetPitch(PitchOf(direction));
}

glm::vec3 PitchYawController::lookDirection() const {
  return glm::mat3_cast(QuatFromEuler({pitch, yaw, 0.f})) * glm::vec3(0, 0, 1);
}

void PitchYawController::Apply() {
  Transform* yawT = yawTransform.Get();
  Transform* pitchT = pitchTransform.Get();
  if (!yawT) yawT = &transform();
  if (!pitchT) pitchT = &transform();
  // On a shared transform a second write would replace the first, so both angles go into one
  // rotation.
  if (yawT == pitchT) {
    yawT->SetLocalRotation(QuatFromEuler({pitch, yaw, 0.f}));
  } else {
    yawT->SetLocalRotation(QuatFromEuler({0.f, yaw, 0.f}));
    pitchT->SetLocalRotation(QuatFromEuler({pitch, 0.f, 0.f}));
  }
}

}  // namespace engine::render

#pragma once
// Virtual cameras and the blend controller. Each virtual camera is a pose (its transform) and a
// lens with a priority; the brain on the real camera follows the highest-priority active one and
// either cuts to a new one (blend time 0) or blends into it over the default blend time. A switch
// in the middle of a blend starts from wherever the running blend is, and turning back to the
// camera a blend came from takes only as long as the blend had run.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/component.hpp"

namespace engine::render {

struct CameraState {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 60.f;  // degrees
};
CameraState LerpState(const CameraState& a, const CameraState& b, float t);

class VirtualCamera : public Component {
  LW_COMPONENT(VirtualCamera, Component)

 public:
  int priority = 10;         // the highest active one is live; the latest activated wins a tie
  float fieldOfView = 60.f;  // degrees, vertical

  static void Describe(Fields<VirtualCamera>& f) {
    f("priority", &VirtualCamera::priority)("fieldOfView", &VirtualCamera::fieldOfView);
  }

  void OnEnable() override;
  void OnDisable() override;

  CameraState State() const;
  uint64_t activationStamp() const { return activationStamp_; }

 private:
  uint64_t activationStamp_ = 0;
};

enum class BlendStyle { Cut, EaseInOut, Linear };

class CameraBrain : public Component {
  LW_COMPONENT(CameraBrain, Component)

 public:
  CameraBrain() = default;
  CameraBrain(const CameraBrain& o);  // a copy starts with no live camera and no blend

  float defaultBlend = 1.f;  // s; 0 makes every change a cut
  BlendStyle blendStyle = BlendStyle::EaseInOut;
  bool ignoreTimeScale = false;  // blend on real time

  static void Describe(Fields<CameraBrain>& f) {
    f("defaultBlend", &CameraBrain::defaultBlend)("blendStyle", &CameraBrain::blendStyle)(
        "ignoreTimeScale", &CameraBrain::ignoreTimeScale);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Runs after every LateUpdate of the frame, so the cameras have reached their poses.
  void ManualUpdate(double deltaTime);

  VirtualCamera* activeVirtualCamera() const { return live_.Get(); }
  bool isBlending() const { return blend_ != nullptr; }
  float blendProgress() const;  // 0..1 of the running blend, 1 when none runs
  float blendDuration() const;  // s of the running blend, 0 when none runs
  const CameraState& outputState() const { return output_; }

 private:
  struct Blend;
  struct Source {
    Ref<VirtualCamera> camera;
    std::shared_ptr<Blend> nested;  // a blend interrupted by this one keeps running under it
    CameraState last;               // what it gave last, kept for a camera that goes away
  };
  struct Blend {
    Source from;
    Source to;
    double elapsed = 0;   // s
    double duration = 1;  // s
  };
  VirtualCamera* PickBest() const;
  CameraState Evaluate(Source& s) const;
  CameraState Evaluate(Blend& b) const;
  float Ease(float t) const;
  static bool Advance(Blend& b, double dt);  // true when done

  Ref<VirtualCamera> live_;
  std::shared_ptr<Blend> blend_;
  CameraState output_;
  bool hasOutput_ = false;
  int hook_ = 0;
};

}  // namespace engine::render

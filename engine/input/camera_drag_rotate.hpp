#pragma once
// The camera finger-drag input: turns a pitch-and-yaw controller by what a drag area ("camera")
// moved this frame. Switched off with the player's input by disabling it.
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/pitch_yaw_controller.hpp"

namespace engine::input {

class CameraDragRotate : public Component {
  LW_COMPONENT(CameraDragRotate, Component)

 public:
  Ref<render::PitchYawController> target;  // this object's or a parent's when unset
  std::string drag = "camera";             // the drag area it reads
  float sensitivity = 0.15f;               // degrees per pixel dragged
  bool invertY = false;

  static void Describe(Fields<CameraDragRotate>& f) {
    f("target", &CameraDragRotate::target)("drag", &CameraDragRotate::drag)(
        "sensitivity", &CameraDragRotate::sensitivity)("invertY", &CameraDragRotate::invertY);
  }

  void Update() override;
};

}  // namespace engine::input

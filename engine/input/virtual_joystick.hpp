#pragma once
// The on-screen controls that pointers drive: a virtual joystick (a drag from where the finger
// lands, plus keys and a gamepad stick) and a drag area (finger or mouse movement as a delta,
// plus keys and a stick as a steady drag). Both are registered by name in the input system.
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/input/input_bindings.hpp"
#include "engine/input/input_frame.hpp"

namespace engine::input {

class VirtualJoystick {
 public:
  VirtualJoystick(std::string name, JoystickBinding binding) : name_(std::move(name)), binding_(std::move(binding)) {}

  const std::string& name() const { return name_; }
  const JoystickBinding& binding() const { return binding_; }
  // x right, y up; length at most 1. Zero while the joystick is switched off.
  glm::vec2 Direction() const { return enabled_ ? value_ : glm::vec2(0.f); }
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  bool isDragging() const { return pointer_ >= 0; }
  glm::vec2 dragOrigin() const { return origin_; }  // px, where the finger landed
  glm::vec2 knobPosition() const { return knob_; }  // px, the finger clamped to the radius
  // Switched off it reads zero and lets go of its finger (the HUD hides it).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // A value that wins over every device while set (scripts and tests).
  void SetOverride(std::optional<glm::vec2> value) { override_ = value; }
  // What a finger on the on-screen stick of this name gives, while one holds it.
  void SetScreenValue(std::optional<glm::vec2> value);

  bool Contains(glm::vec2 position, glm::vec2 screen) const;
  int pointer() const { return pointer_; }
  void BeginDrag(int pointer, glm::vec2 position);
  void MoveDrag(glm::vec2 position);
  void EndDrag();
  // Combines the devices for this frame: a finger first, then the stick, then the keys.
  void Update(const InputFrame& frame);

 private:
  std::string name_;
  JoystickBinding binding_;
  glm::vec2 value_{0.f};
  glm::vec2 dragValue_{0.f};
  glm::vec2 origin_{0.f};
  glm::vec2 knob_{0.f};
  int pointer_ = -1;
  bool enabled_ = true;
  std::optional<glm::vec2> override_;
  std::optional<glm::vec2> screen_;
};

class DragArea {
 public:
  DragArea(std::string name, DragBinding binding) : name_(std::move(name)), binding_(std::move(binding)) {}

  const std::string& name() const { return name_; }
  // px moved this frame (+x right, +y down, as the screen counts).
  glm::vec2 delta() const { return enabled_ ? delta_ : glm::vec2(0.f); }
  bool isDragging() const { return pointer_ >= 0 || mouseDragging_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Adds to this frame's delta (scripts and tests).
  void AddDelta(glm::vec2 d) { pending_ += d; }

  bool Contains(glm::vec2 position, glm::vec2 screen) const;
  int pointer() const { return pointer_; }
  void BeginDrag(int pointer, glm::vec2 position);
  void MoveDrag(glm::vec2 position);
  void EndDrag();
  // This frame's delta: what the pointer did, the mouse button drag, the stick and the keys.
  void Update(const InputFrame& frame, float dt);

 private:
  std::string name_;
  DragBinding binding_;
  glm::vec2 delta_{0.f};
  glm::vec2 pending_{0.f};
  glm::vec2 last_{0.f};
  int pointer_ = -1;
  bool mouseDragging_ = false;
  bool enabled_ = true;
};

}  // namespace engine::input

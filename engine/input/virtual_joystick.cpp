/*
 * Works out what a joystick or drag area reads this frame from pointers, gamepad and keys. The
 * pointer calls only store a drag value or pending motion, and Update, run after them, makes it
 * readable. In the joystick one source wins; in the drag area the sources add up.
 */
#include "engine/input/virtual_joystick.hpp"

#include <cmath>

namespace engine::input {

namespace {
// `area` is x, y, width and height as fractions of the screen, with the far edges left out. With x
// 0 and width 0.5 on 1280 px, 639 is inside and 640 is not.
bool InArea(glm::vec4 area, glm::vec2 p, glm::vec2 screen) {
  const glm::vec2 f = p / glm::max(screen, glm::vec2(1.f));
  return f.x >= area.x && f.x < area.x + area.z && f.y >= area.y && f.y < area.y + area.w;
}

glm::vec2 FromKeys(const DirectionKeys& k, const InputFrame& f) {
  if (f.keysHeld.empty()) return glm::vec2(0.f);
  auto any = [&](const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
      if (f.KeyHeld(key)) return true;
    return false;
  };
  glm::vec2 v{0.f};
  if (any(k.right)) v.x += 1.f;
  if (any(k.left)) v.x -= 1.f;
  if (any(k.up)) v.y += 1.f;
  if (any(k.down)) v.y -= 1.f;
  const float len = glm::length(v);
  // Keeps diagonals no faster than straight lines: right and up give (0.71, 0.71), not (1, 1).
  // Opposite keys cancel out.
  return len > 1.f ? v / len : v;
}

glm::vec2 Stick(const std::string& which, const InputFrame& f) {
  if (!f.gamepad.connected) return glm::vec2(0.f);
  if (which == "left") return f.gamepad.leftStick;
  if (which == "right") return f.gamepad.rightStick;
  return glm::vec2(0.f);
}

// Rescales past the dead zone so a stick just outside it reads near zero, not a jump.
glm::vec2 DeadZone(glm::vec2 v, float dead) {
  const float len = glm::length(v);
  if (len <= dead) return glm::vec2(0.f);
  // With a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5. The cap matters for sticks
  // that reach past 1 in the corners.
  const float scaled = std::min(1.f, (len - dead) / std::max(1e-3f, 1.f - dead));
  return v / len * scaled;
}
}  // namespace

void VirtualJoystick::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) EndDrag();
}

bool VirtualJoystick::Contains(glm::vec2 position, glm::vec2 screen) const {
  return enabled_ && InArea(binding_.area, position, screen);
}

void VirtualJoystick::BeginDrag(int pointer, glm::vec2 position) {
  pointer_ = pointer;
  origin_ = knob_ = position;
  dragValue_ = glm::vec2(0.f);
}

// With a radius of 100, a finger 150 px to the right puts the knob at 100 px and reads (1, 0); 50
// px upwards reads (0, 0.5).
void VirtualJoystick::MoveDrag(glm::vec2 position) {
  glm::vec2 d = position - origin_;
  const float r = std::max(1.f, binding_.radius);
  const float len = glm::length(d);
  if (len > r) d *= r / len;
  knob_ = origin_ + d;
  dragValue_ = glm::vec2(d.x, -d.y) / r;  // the screen counts down, the stick up
}

void VirtualJoystick::EndDrag() {
  pointer_ = -1;
  dragValue_ = glm::vec2(0.f);
}

void VirtualJoystick::SetScreenValue(std::optional<glm::vec2> value) {
  screen_ = value;
  // Written straight into `value_` because Update has already run; the next Update replaces it, so
  // it must be set again each frame.
  if (screen_ && !override_) value_ = *screen_;
}

void VirtualJoystick::Update(const InputFrame& frame) {
  if (override_) {
    const float len = glm::length(*override_);
    value_ = len > 1.f ? *override_ / len : *override_;
    return;
  }
  if (isDragging()) {
    value_ = dragValue_;
    return;
  }
  const glm::vec2 stick = DeadZone(Stick(binding_.gamepadStick, frame), binding_.deadZone);
  value_ = glm::length(stick) > 0.f ? stick : FromKeys(binding_.keys, frame);
}

void DragArea::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) EndDrag();
}

bool DragArea::Contains(glm::vec2 position, glm::vec2 screen) const {
  return enabled_ && InArea(binding_.area, position, screen);
}

void DragArea::BeginDrag(int pointer, glm::vec2 position) {
  pointer_ = pointer;
  last_ = position;
}

void DragArea::MoveDrag(glm::vec2 position) {
  pending_ += position - last_;
  last_ = position;
}

// `pending_` is kept, so motion from just before the release still reaches the next Update.
void DragArea::EndDrag() { pointer_ = -1; }

void DragArea::Update(const InputFrame& frame, float dt) {
  glm::vec2 d = pending_;
  // Emptied even while disabled, so old motion doesn't burst out when the area is enabled again.
  pending_ = glm::vec2(0.f);
  const bool button = (frame.mouseRight && binding_.mouseButton == "right") ||
                      (frame.mouseMiddle && binding_.mouseButton == "middle") ||
                      (frame.mouseLeft && binding_.mouseButton == "left");
  mouseDragging_ = button && enabled_;
  if (mouseDragging_) d += frame.mouseDelta;
  glm::vec2 stick = DeadZone(Stick(binding_.gamepadStick, frame), 0.15f);
  // Speed is in px per second: a full push at 600 over 1/60 s adds 10 px. y is flipped because the
  // delta counts downwards.
  d += glm::vec2(stick.x, -stick.y) * binding_.gamepadSpeed * dt;
  const glm::vec2 keys = FromKeys(binding_.keys, frame);
  d += glm::vec2(keys.x, -keys.y) * binding_.keySpeed * dt;
  delta_ = enabled_ ? d : glm::vec2(0.f);
}

}  // namespace engine::input

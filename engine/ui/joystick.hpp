#pragma once
// The on-screen stick. While enabled it is registered under its name ("movement" for the
// player's), so readers find it with FindJoystick. A finger or the mouse held on it sets its
// direction; otherwise the direction given from outside (keys, a gamepad stick) counts.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

class Joystick final : public Graphic, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
  LW_COMPONENT(Joystick, Graphic)

 public:
  std::string joystickName = "movement";  // registry name
  float handleRange = 1.f;                // fraction of the radius the knob travels
  float deadZone = 0.f;                   // fraction of the range read as no input
  float handleSize = 0.45f;               // knob diameter as a fraction of the stick's
  glm::vec4 handleColor{1.f, 1.f, 1.f, 0.85f};

  static void Describe(Fields<Joystick>& f) {
    f("joystickName", &Joystick::joystickName)("handleRange", &Joystick::handleRange)(
        "deadZone", &Joystick::deadZone)("handleSize", &Joystick::handleSize)("handleColor", &Joystick::handleColor);
  }

  // x right, y up; length at most 1.
  glm::vec2 direction() const;
  float Horizontal() const { return direction().x; }
  float Vertical() const { return direction().y; }
  bool isHeld() const { return held_; }
  // Keys or a gamepad; clamped to length 1. Ignored while a pointer holds the stick.
  void SetExternalDirection(glm::vec2 d);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Draw(DrawContext& dc) const override;

 private:
  void TrackPointer(glm::vec2 screenPoint);
  std::string registeredAs_;
  glm::vec2 pointerDirection_{0.f};
  glm::vec2 external_{0.f};
  int heldPointer_ = 0;
  bool held_ = false;
};

// The enabled joystick registered under `name` in the current world, or null.
Joystick* FindJoystick(std::string_view name);

}  // namespace engine::ui

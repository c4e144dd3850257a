/*
 * Turns a held pointer into a direction of length 1 at most and draws the stick as two circles. A
 * press claims the stick for one pointer id; that pointer's drags go through TrackPointer and its
 * release clears the direction. While no pointer holds it, direction() gives the vector from
 * SetExternalDirection.
 */
#include "engine/ui/joystick.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

LW_REGISTER_COMPONENT(Joystick);

namespace {
glm::vec2 ClampToUnit(glm::vec2 d) {
  const float len = glm::length(d);
  return len > 1.f ? d / len : d;
}
}  // namespace

glm::vec2 Joystick::direction() const { return held_ ? pointerDirection_ : external_; }

void Joystick::SetExternalDirection(glm::vec2 d) { external_ = ClampToUnit(d); }

void Joystick::OnEnable() {
  // The name is kept as registered, so OnDisable removes the right entry even if joystickName
  // changes meanwhile.
  registeredAs_ = joystickName;
  UISystem::For(gameObject().world()).RegisterJoystick(registeredAs_, *this);
}

void Joystick::OnDisable() {
  if (UISystem* ui = UISystem::Find(gameObject().world())) ui->UnregisterJoystick(registeredAs_, *this);
  held_ = false;
  pointerDirection_ = glm::vec2(0.f);
  external_ = glm::vec2(0.f);
}

void Joystick::OnPointerDown(PointerEventData& e) {
  if (held_) return;  // a second finger does not take the stick over
  e.useDragThreshold = false;  // the knob follows from the first pixel
  held_ = true;
  heldPointer_ = e.pointerId;
  TrackPointer(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (held_ && e.pointerId == heldPointer_) TrackPointer(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
  if (!held_ || e.pointerId != heldPointer_) return;
  held_ = false;
  pointerDirection_ = glm::vec2(0.f);
}

void Joystick::TrackPointer(glm::vec2 screenPoint) {
  RectTransform& rt = rectTransform();
  glm::vec2 local;
  // When the point cannot be mapped, the last direction stays.
  if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, local)) return;
  const Rect r = rt.rect();
  // A 200 by 100 rectangle with a handleRange of 0.5 gives 25, so a pull of 10 units reads as 0.4.
  const float radius = 0.5f * std::min(r.width, r.height) * handleRange;
  if (radius <= 0.f) return;
  const glm::vec2 d = ClampToUnit((local - r.center()) / radius);
  // The dead zone cuts off without rescaling: at 0.2, a length of 0.19 gives 0 and 0.21 stays
  // 0.21.
  pointerDirection_ = glm::length(d) > deadZone ? d : glm::vec2(0.f);
}

void Joystick::Draw(DrawContext& dc) const {
  const Rect r = rectTransform().rect();
  const float radius = 0.5f * std::min(r.width, r.height);
  dc.FillCircle(r.center(), radius, dc.Color(EffectiveColor()));
  const glm::vec2 knob = r.center() + direction() * radius * handleRange;
  dc.FillCircle(knob, radius * handleSize, dc.Color(handleColor));
}

Joystick* FindJoystick(std::string_view name) {
  World* w = World::Current();
  if (!w) return nullptr;
  UISystem* ui = UISystem::Find(*w);
  return ui ? ui->FindJoystick(name) : nullptr;
}

}  // namespace engine::ui

#pragma once
// A clickable element. A click (press and release over the same button, no drag taken by
// another object) runs the calls authored in the scene, then the listeners added in code.
// A button that is not interactable, or sits under a non-interactable canvas group, still
// catches the pointer but does not click.
#include <glm/glm.hpp>

#include "engine/core/event_list.hpp"
#include "engine/ui/event.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

class Button final : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
  LW_COMPONENT(Button, Component)

 public:
  bool interactable = true;
  glm::vec4 normalColor{1.f, 1.f, 1.f, 1.f};        // tint multiplied into the graphic
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};  // tint while held
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // tint while not interactable
  EventList onClickCalls;  // authored calls, run before the code listeners

  static void Describe(Fields<Button>& f) {
    f("interactable", &Button::interactable)("normalColor", &Button::normalColor)(
        "pressedColor", &Button::pressedColor)("disabledColor", &Button::disabledColor)(
        "onClick", &Button::onClickCalls);
  }

  Event<> onClick;

  // Interactable itself and under every canvas group above it.
  bool IsInteractable() const;
  // A click from elsewhere (a key bound to the button): the same rules as a pointer click.
  void Press();
  bool isPressed() const { return pressed_; }
  glm::vec4 CurrentTint() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine::ui

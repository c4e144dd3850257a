/*
 * Gates presses, clicks and tint behind one interactable check, which folds the canvas groups
 * afresh each time, so a change in a group shows at the next query.
 */
#include "engine/ui/button.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

LW_REGISTER_COMPONENT(Button);

bool Button::IsInteractable() const { return interactable && GroupStateOf(gameObject()).interactable; }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClickCalls.Invoke();
  onClick.Invoke();
}

glm::vec4 Button::CurrentTint() const {
  // Disabled wins over held: a button switched off during a press shows this tint although
  // `pressed_` stays true.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine::ui

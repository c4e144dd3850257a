/*
 * Looks up the input system through the object's world on each update; with no system, name or
 * ui::Button on the object, nothing happens.
 */
#include "engine/input/input_button.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"

namespace engine::input {

LW_REGISTER_COMPONENT(InputButton);

void InputButton::Update() {
  InputSystem* input = InputSystem::Find(gameObject().world());
  if (!input || button.empty() || !input->GetButtonDown(button)) return;
  if (ui::Button* target = GetComponent<ui::Button>()) target->Press();
}

}  // namespace engine::input

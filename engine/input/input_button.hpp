#pragma once
// Clicks the interface button on its object when a named input button goes down: a key, a
// gamepad button or a timed script press the same on-screen button a tap would.
#include <string>

#include "engine/core/component.hpp"

namespace engine::input {

class InputButton final : public Component {
  LW_COMPONENT(InputButton, Component)

 public:
  std::string button;  // the named input button (settings/input.json, or any name a script presses)

  static void Describe(Fields<InputButton>& f) { f("button", &InputButton::button); }

  void Update() override;
};

}  // namespace engine::input

#pragma once
// The input of one world: every frame (at the start of World::Step) it takes the platform's
// input frame and turns it into named buttons, virtual joysticks ("movement") and drag areas
// ("camera"), so the keyboard, the mouse, touches, a gamepad, the HUD and scripts all drive the
// same controls. Game code reads only these.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_bindings.hpp"
#include "engine/input/input_frame.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/virtual_joystick.hpp"

namespace engine {
class World;
}

namespace engine::input {

class InputSystem {
 public:
  InputSystem(World& world, InputBindings bindings);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The system attached to `world`; asserts when none is.
  static InputSystem& Of(const World& world);
  // The system attached to `world`, and to the current world; null when none is.
  static InputSystem* Find(const World& world);
  static InputSystem* Current();

  const InputBindings& bindings() const { return bindings_; }
  // The platform's frame for the coming step; a step with none queued sees no devices.
  void QueueFrame(InputFrame frame);
  const InputFrame& frame() const { return frame_; }
  void SetScript(InputScript script) { script_ = std::move(script); }

  // Named buttons: held, went down this frame, went up this frame.
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  // Holds a button from outside the devices (the HUD, a script) until released; the change
  // shows at the next step.
  void PressButton(std::string_view name);
  void ReleaseButton(std::string_view name);
  // Called on every change of a button: true when it went down.
  int AddButtonListener(std::string_view name, std::function<void(bool down)> listener);
  void RemoveButtonListener(int id);

  // Registered on first use, with the bindings of that name when there are any.
  VirtualJoystick& Joystick(std::string_view name);
  DragArea& Drag(std::string_view name);
  VirtualJoystick* FindJoystick(std::string_view name);
  const std::map<std::string, std::unique_ptr<VirtualJoystick>, std::less<>>& joysticks() const { return joysticks_; }

  // True for screen points the UI owns: a finger landing there drives no joystick or drag.
  std::function<bool(glm::vec2 position)> pointerBlocked;

  // What the input phase runs; public for tests that drive it without a world step.
  void Apply();

 private:
  struct Button {
    bool held = false;
    bool down = false;
    bool up = false;
    int manual = 0;
    const ButtonBinding* binding = nullptr;  // in `bindings_`; null for a button no key drives
  };
  struct Listener {
    int id;
    std::string button;
    std::function<void(bool)> fn;
  };
  Button& State(std::string_view name);
  void RoutePointers();
  void LinkScreenStick(VirtualJoystick& j);

  World& world_;
  InputBindings bindings_;
  InputFrame frame_;
  std::optional<InputFrame> queued_;
  std::optional<InputScript> script_;
  double scriptClock_ = -1;
  std::map<std::string, Button, std::less<>> buttons_;
  std::map<std::string, std::unique_ptr<VirtualJoystick>, std::less<>> joysticks_;
  std::map<std::string, std::unique_ptr<DragArea>, std::less<>> drags_;
  std::set<int> blockedPointers_;
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
  int hook_ = 0;
};

}  // namespace engine::input

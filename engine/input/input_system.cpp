/*
 * Turns the queued device frame into the buttons, joysticks and drags that game code reads. In
 * each input phase Apply takes the frame, lets the script act, routes pointers, updates joysticks
 * and drag areas, then works out button changes and tells the listeners. A pointer has at most one
 * owner from press to release: the UI, a joystick or a drag area. Named controls are created on
 * first use and stay until the system is destroyed.
 */
#include "engine/input/input_system.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::input {

InputSystem::InputSystem(World& world, InputBindings bindings) : world_(world), bindings_(std::move(bindings)) {
  world.AttachModule(*this);
  hook_ = world.AddPhaseHook(FramePhase::Input, [this] { Apply(); });
  for (auto& [name, b] : bindings_.joysticks) Joystick(name);
  for (auto& [name, b] : bindings_.drags) Drag(name);
  // The bound buttons exist from the start, each knowing its binding.
  for (auto& [name, b] : bindings_.buttons) State(name).binding = &b;
}

InputSystem::~InputSystem() {
  world_.RemovePhaseHook(hook_);
  world_.RemoveModule<InputSystem>(this);
}

InputSystem& InputSystem::Of(const World& world) { return world.GetModule<InputSystem>(); }

InputSystem* InputSystem::Find(const World& world) { return world.FindModule<InputSystem>(); }

InputSystem* InputSystem::Current() {
  World* w = World::Current();
  return w ? Find(*w) : nullptr;
}

// Only the last frame queued before a step counts: a second call replaces the first, and the
// presses in the first are lost.
void InputSystem::QueueFrame(InputFrame frame) { queued_ = std::move(frame); }

InputSystem::Button& InputSystem::State(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
  return it->second;
}

bool InputSystem::GetButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up;
}

// Presses are counted, so two holders must both release: after two presses and one release
// `manual` is 1 and the button stays held. Extra releases stop at 0 and can't cancel a later
// press.
void InputSystem::PressButton(std::string_view name) { ++State(name).manual; }

void InputSystem::ReleaseButton(std::string_view name) {
  Button& b = State(name);
  b.manual = std::max(0, b.manual - 1);
}

int InputSystem::AddButtonListener(std::string_view name, std::function<void(bool)> listener) {
  listeners_.push_back({nextListener_, std::string(name), std::move(listener)});
  return nextListener_++;
}

void InputSystem::RemoveButtonListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

VirtualJoystick& InputSystem::Joystick(std::string_view name) {
  auto it = joysticks_.find(name);
  if (it != joysticks_.end()) return *it->second;
  JoystickBinding b;
  if (auto bi = bindings_.joysticks.find(std::string(name)); bi != bindings_.joysticks.end()) b = bi->second;
  return *joysticks_.emplace(std::string(name), std::make_unique<VirtualJoystick>(std::string(name), b)).first->second;
}

VirtualJoystick* InputSystem::FindJoystick(std::string_view name) {
  auto it = joysticks_.find(name);
  return it == joysticks_.end() ? nullptr : it->second.get();
}

DragArea& InputSystem::Drag(std::string_view name) {
  auto it = drags_.find(name);
  if (it != drags_.end()) return *it->second;
  DragBinding b;
  if (auto bi = bindings_.drags.find(std::string(name)); bi != bindings_.drags.end()) b = bi->second;
  return *drags_.emplace(std::string(name), std::make_unique<DragArea>(std::string(name), b)).first->second;
}

void InputSystem::RoutePointers() {
  ui::UISystem* ui = ui::UISystem::Find(world_);
  for (const PointerEvent& e : frame_.pointers) {
    // The UI sees every pointer first; a press it takes (a button, the on-screen stick) is its
    // own until released.
    bool uiTook = false;
    if (ui) {
      ui::PointerEvent ue;
      ue.phase = e.phase == PointerPhase::Down ? ui::PointerEvent::Phase::Down
                 : e.phase == PointerPhase::Up ? ui::PointerEvent::Phase::Up
                                               : ui::PointerEvent::Phase::Move;
      ue.pointerId = e.id;
      ue.position = ui::PointerEvent::FromWindow(e.position, frame_.screenSize.y);
      uiTook = ui::Dispatch(world_, ue);
    }
    if (e.phase == PointerPhase::Down) {
      // A blocked press is remembered by id, so the moves that follow it drive no control until
      // the Up removes the id. `pointerBlocked` is asked only when the UI did not take the press.
      if (uiTook || (pointerBlocked && pointerBlocked(e.position))) {
        blockedPointers_.insert(e.id);
        continue;
      }
      bool taken = false;
      // Joysticks are tried before drag areas, so a stick lying inside a full-screen drag area
      // still gets its finger. A joystick holds one finger; a second one in its area falls through
      // to the next match.
      for (auto& [n, j] : joysticks_)
        if (!j->isDragging() && j->Contains(e.position, frame_.screenSize)) {
          j->BeginDrag(e.id, e.position);
          taken = true;
          break;
        }
      if (taken) continue;
      // Tests pointer() because isDragging() is also true during a mouse button drag, which must
      // not keep a finger out.
      for (auto& [n, d] : drags_)
        if (d->pointer() < 0 && d->Contains(e.position, frame_.screenSize)) {
          d->BeginDrag(e.id, e.position);
          break;
        }
      continue;
    }
    if (blockedPointers_.count(e.id)) {
      if (e.phase == PointerPhase::Up) blockedPointers_.erase(e.id);
      continue;
    }
    for (auto& [n, j] : joysticks_)
      if (j->pointer() == e.id) {
        if (e.phase == PointerPhase::Up) {
          j->EndDrag();
        } else {
          j->MoveDrag(e.position);
        }
      }
    for (auto& [n, d] : drags_)
      if (d->pointer() == e.id) {
        if (e.phase == PointerPhase::Up) {
          // The Up position can differ from the last Move, and that final stretch still belongs in
          // the delta.
          d->MoveDrag(e.position);
          d->EndDrag();
        } else {
          d->MoveDrag(e.position);
        }
      }
  }
}

void InputSystem::LinkScreenStick(VirtualJoystick& j) {
  // An on-screen stick of the same name shows what the keys and the gamepad do, and a finger
  // on it drives this joystick: both read the same.
  ui::UISystem* ui = ui::UISystem::Find(world_);
  ui::Joystick* screen = ui ? ui->FindJoystick(j.name()) : nullptr;
  if (!screen) return;
  // This has to run after the joystick's Update, which would otherwise overwrite the screen value.
  // Data flows one way at a time: in from a held stick, out to an idle one.
  if (screen->isHeld()) {
    j.SetScreenValue(screen->direction());
  } else {
    j.SetScreenValue(std::nullopt);
    screen->SetExternalDirection(j.Direction());
  }
}

void InputSystem::Apply() {
  const glm::vec2 screen = frame_.screenSize;
  frame_ = queued_ ? std::move(*queued_) : InputFrame{};
  if (!queued_) frame_.screenSize = screen;
  // Moving out of an optional leaves it engaged, so the test above still sees the frame; the reset
  // must come after it.
  queued_.reset();
  const double now = world_.time().unscaledTime;
  const float dt = static_cast<float>(world_.time().unscaledDeltaTime);
  if (script_) {
    // Runs before routing and the button loop, so a PressButton call made here shows in this same
    // step.
    script_->Apply(*this, scriptClock_, now);
    scriptClock_ = now;
  }
  RoutePointers();
  for (auto& [n, j] : joysticks_) {
    j->Update(frame_);
    LinkScreenStick(*j);
  }
  for (auto& [n, d] : drags_) d->Update(frame_, dt);

  // Changes are collected first and reported after the loop, so a listener that asks about another
  // button sees this frame's state for it.
  std::vector<std::pair<std::string, bool>> changes;
  const bool anyKeys = !frame_.keysHeld.empty() || !frame_.keysPressed.empty();
  const bool anyGamepad = !frame_.gamepad.buttonsHeld.empty();
  for (auto& [name, state] : buttons_) {
    bool held = state.manual > 0;
    if (const ButtonBinding* b = state.binding) {
      // KeyPressed catches a key tapped and let go between two frames, which is no longer in
      // keysHeld. The button then reads down in this frame and up in the next.
      if (anyKeys)
        for (const std::string& k : b->keys) held = held || frame_.KeyHeld(k) || frame_.KeyPressed(k);
      if (anyGamepad)
        for (const std::string& g : b->gamepad) held = held || frame_.GamepadHeld(g);
    }
    state.down = held && !state.held;
    state.up = !held && state.held;
    state.held = held;
    if (state.down || state.up) changes.push_back({name, state.down});
  }
  // Listeners may add or remove listeners; work from a copy.
  for (auto& [name, down] : changes) {
    // Copied again for each change, so a listener added or removed during one change counts from
    // the next.
    auto copy = listeners_;
    for (const Listener& l : copy)
      if (l.button == name && l.fn) l.fn(down);
  }
}

}  // namespace engine::input

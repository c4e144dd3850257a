/*
 * Collects SDL events between frames and hands them over as one InputFrame. Feed updates what is
 * held and piles up what happened; TakeFrame copies the held state, moves out the one-off events
 * and polls the gamepad directly. The left mouse button and the fingers share one pointer stream.
 * Blocking stops new presses, but releases still get through, so nothing stays held because the
 * overlay took over.
 */
#include "engine/input/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/core/log.hpp"

namespace engine::input {

struct SdlInput::Impl {
  std::vector<std::string> held, pressed, released;
  glm::vec2 mouse{0.f}, delta{0.f};
  bool left = false, right = false, middle = false;
  float wheel = 0.f;
  std::vector<PointerEvent> pointers;
  // Owned here: closed on removal or by the destructor. `padId` is -1 while no pad is open.
  SDL_GameController* pad = nullptr;
  SDL_JoystickID padId = -1;
  std::map<SDL_FingerID, int> fingers;
  // Starts at 1 because the mouse is pointer 0. Each touch takes a new number, so a finger that
  // lands later is not mistaken for an earlier one.
  int nextFinger = 1;
  glm::vec2 screen{1280.f, 720.f};

  void OpenFirstPad() {
    for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i) {
      if (!SDL_IsGameController(i)) continue;
      pad = SDL_GameControllerOpen(i);
      if (pad) {
        // Removal events carry the instance id, not the device index used to open the pad, so the
        // instance id is what must be kept.
        padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        Log().info("gamepad \"{}\" connected", SDL_GameControllerName(pad));
      }
    }
  }
  void ReleaseAllKeys() {
    for (const std::string& k : held) released.push_back(k);
    held.clear();
  }
};

SdlInput::SdlInput() : impl_(std::make_unique<Impl>()) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) impl_->OpenFirstPad();
}

SdlInput::~SdlInput() {
  if (impl_->pad) SDL_GameControllerClose(impl_->pad);
}

void SdlInput::Feed(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  Impl& s = *impl_;
  switch (e.type) {
    case SDL_KEYDOWN: {
      if (e.key.repeat || keyboardBlocked_) break;
      // Scancode names stand for the physical key, whatever the keyboard layout, and key bindings
      // are matched against these names.
      const std::string name = SDL_GetScancodeName(e.key.keysym.scancode);
      if (name.empty()) break;
      if (std::find(s.held.begin(), s.held.end(), name) == s.held.end()) s.held.push_back(name);
      s.pressed.push_back(name);
      break;
    }
    // Not checked against `keyboardBlocked_`: a key that was down when the block began must still
    // be released. A key whose press was blocked is not in `held` and reports nothing.
    case SDL_KEYUP: {
      const std::string name = SDL_GetScancodeName(e.key.keysym.scancode);
      auto it = std::find(s.held.begin(), s.held.end(), name);
      if (it != s.held.end()) {
        s.held.erase(it);
        s.released.push_back(name);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as fingers
      s.mouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      s.delta += glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      if (s.left) s.pointers.push_back({0, PointerPhase::Move, s.mouse});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down && mouseBlocked_) break;  // the overlay took the click; releases still end drags
      s.mouse = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      // Only a real change makes a pointer event. This drops the Up of a click the overlay took,
      // and the late Up of a button already released by the focus loss.
      if (e.button.button == SDL_BUTTON_LEFT && s.left != down) {
        s.left = down;
        s.pointers.push_back({0, down ? PointerPhase::Down : PointerPhase::Up, s.mouse});
      }
      if (e.button.button == SDL_BUTTON_RIGHT) s.right = down;
      if (e.button.button == SDL_BUTTON_MIDDLE) s.middle = down;
      break;
    }
    case SDL_MOUSEWHEEL:
      if (!mouseBlocked_) s.wheel += static_cast<float>(e.wheel.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so 0.5 across a 1280 px screen is
      // 640. The size is the one from the last TakeFrame.
      const glm::vec2 p{e.tfinger.x * s.screen.x, e.tfinger.y * s.screen.y};
      if (e.type == SDL_FINGERDOWN) {
        const int id = s.nextFinger++;
        s.fingers[e.tfinger.fingerId] = id;
        s.pointers.push_back({id, PointerPhase::Down, p});
        break;
      }
      auto it = s.fingers.find(e.tfinger.fingerId);
      if (it == s.fingers.end()) break;
      s.pointers.push_back({it->second, e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, p});
      if (e.type == SDL_FINGERUP) s.fingers.erase(it);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (!s.pad) s.OpenFirstPad();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (s.pad && e.cdevice.which == s.padId) {
        SDL_GameControllerClose(s.pad);
        s.pad = nullptr;
        s.padId = -1;
        // Another pad that is still plugged in takes over.
        s.OpenFirstPad();
      }
      break;
    case SDL_WINDOWEVENT:
      // Keys let go while another window had the focus would otherwise stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        s.ReleaseAllKeys();
        // Ends the drag here, since the real Up may go to another window. It must come before
        // `left` is cleared, or no Up would be sent.
        if (s.left) s.pointers.push_back({0, PointerPhase::Up, s.mouse});
        s.left = s.right = s.middle = false;
      }
      break;
    default:
      break;
  }
}

// Draining call: a second one straight after it repeats the held keys and buttons but has no
// presses, pointer events, motion or wheel.
InputFrame SdlInput::TakeFrame(glm::vec2 screenSize) {
  Impl& s = *impl_;
  s.screen = screenSize;
  InputFrame f;
  f.screenSize = screenSize;
  f.keysHeld = s.held;
  f.keysPressed = std::move(s.pressed);
  f.keysReleased = std::move(s.released);
  f.mousePosition = s.mouse;
  f.mouseDelta = s.delta;
  f.mouseLeft = s.left;
  f.mouseRight = s.right;
  f.mouseMiddle = s.middle;
  f.wheel = s.wheel;
  f.pointers = std::move(s.pointers);
  // A moved-from vector has unspecified contents, so the clear is what guarantees an empty start.
  s.pressed.clear();
  s.released.clear();
  s.pointers.clear();
  s.delta = glm::vec2(0.f);
  s.wheel = 0.f;
  if (s.pad) {
    auto axis = [&](SDL_GameControllerAxis a) {
      // SDL axes run from -32768 to 32767, so the lowest value divides to just under -1 and is
      // clamped.
      return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(s.pad, a)) / 32767.f, -1.f, 1.f);
    };
    GamepadState& g = f.gamepad;
    g.connected = true;
    // SDL counts stick y downwards; the sign is flipped so that up is positive.
    g.leftStick = {axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
    g.rightStick = {axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)};
    g.leftTrigger = std::max(0.f, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    g.rightTrigger = std::max(0.f, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      const auto button = static_cast<SDL_GameControllerButton>(b);
      if (SDL_GameControllerGetButton(s.pad, button))
        if (const char* name = SDL_GameControllerGetStringForButton(button)) g.buttonsHeld.push_back(name);
    }
    // SDL reports triggers as axes, so they are added as buttons once past half: 0.6 counts as
    // held, 0.5 does not.
    if (g.leftTrigger > 0.5f) g.buttonsHeld.push_back("lefttrigger");
    if (g.rightTrigger > 0.5f) g.buttonsHeld.push_back("righttrigger");
  }
  return f;
}

}  // namespace engine::input

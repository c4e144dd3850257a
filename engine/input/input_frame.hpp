#pragma once
// One frame of raw input from the platform: keys by name, the mouse, touches and a gamepad.
// The SDL side fills it; everything after reads only this.
#include <algorithm>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

enum class PointerPhase { Down, Move, Up };

// A finger or the left mouse button. Positions are px from the top-left corner.
struct PointerEvent {
  int id = 0;  // 0 is the mouse, touches count from 1
  PointerPhase phase = PointerPhase::Down;
  glm::vec2 position{0.f};
};

struct GamepadState {
  bool connected = false;
  glm::vec2 leftStick{0.f};   // -1..1, +y up
  glm::vec2 rightStick{0.f};  // -1..1, +y up
  float leftTrigger = 0.f;    // 0..1
  float rightTrigger = 0.f;
  std::vector<std::string> buttonsHeld;  // "a", "b", "x", "y", "leftshoulder", "dpup", "start", ...
};

struct InputFrame {
  glm::vec2 screenSize{1280.f, 720.f};  // px
  // Key names as the platform spells them ("W", "Space", "Left Shift", "F1", "Up").
  std::vector<std::string> keysHeld;      // down at the end of the frame
  std::vector<std::string> keysPressed;   // went down during the frame
  std::vector<std::string> keysReleased;  // went up during the frame
  glm::vec2 mousePosition{0.f};           // px from the top-left
  glm::vec2 mouseDelta{0.f};              // px moved during the frame
  bool mouseLeft = false;
  bool mouseRight = false;
  bool mouseMiddle = false;
  float wheel = 0.f;                   // notches, + away from the user
  std::vector<PointerEvent> pointers;  // in the order they happened
  GamepadState gamepad;

  static bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  }
  bool KeyHeld(std::string_view key) const { return Contains(keysHeld, key); }
  bool KeyPressed(std::string_view key) const { return Contains(keysPressed, key); }
  bool GamepadHeld(std::string_view button) const { return Contains(gamepad.buttonsHeld, button); }
};

}  // namespace engine::input

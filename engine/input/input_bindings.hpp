#pragma once
// Which keys, gamepad buttons and screen areas drive the named buttons, the virtual joysticks and
// the drag areas; read from assets/settings/input.json.
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::input {

struct ButtonBinding {
  std::vector<std::string> keys;
  std::vector<std::string> gamepad;
  std::string description;  // shown in the help overlay
};

struct DirectionKeys {
  std::vector<std::string> up, down, left, right;
};

struct JoystickBinding {
  DirectionKeys keys;
  std::string gamepadStick;               // "left", "right" or empty
  glm::vec4 area{0.f, 0.3f, 0.5f, 0.7f};  // x, y, width, height as fractions from the top-left
  float radius = 90.f;                    // px of drag for a full push
  float deadZone = 0.15f;                 // of the gamepad stick
  std::string description;
};

struct DragBinding {
  glm::vec4 area{0.5f, 0.f, 0.5f, 1.f};  // fractions from the top-left
  std::string mouseButton;               // "right" drags from anywhere with that button
  std::string gamepadStick;              // moves as a drag of `gamepadSpeed` px/s at full tilt
  float gamepadSpeed = 900.f;
  DirectionKeys keys;  // moves as a drag of `keySpeed` px/s
  float keySpeed = 600.f;
  std::string description;
};

struct InputBindings {
  std::map<std::string, ButtonBinding> buttons;
  std::map<std::string, JoystickBinding> joysticks;
  std::map<std::string, DragBinding> drags;

  // Nullopt with a reason when the text is not a valid bindings file.
  static std::optional<InputBindings> FromJson(const nlohmann::json& j, std::string* error,
                                               const std::string& file = "bindings");
  static std::optional<InputBindings> Load(const std::filesystem::path& file, std::string* error);
  // Lines for the help overlay: what the control does, and what drives it.
  std::vector<std::pair<std::string, std::string>> HelpLines() const;
};

}  // namespace engine::input

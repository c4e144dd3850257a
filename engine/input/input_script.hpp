#pragma once
// Timed input for headless runs and end-to-end tests (`--script FILE`): at given times a
// joystick is pushed or let go, a named button is pressed, released or tapped, a drag area is
// dragged by some pixels over some time.
//
// {"events": [
//   {"at": 0.5, "joystick": "movement", "value": [0, 1]},
//   {"at": 2.0, "joystick": "movement", "value": null},
//   {"at": 2.5, "tap": "jump"},
//   {"at": 3.0, "press": "attack"}, {"at": 3.4, "release": "attack"},
//   {"at": 4.0, "drag": "camera", "delta": [120, 0], "duration": 0.5}
// ]}
// Times are seconds of real frame time from the start (the fixed step of a headless run).
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine::input {

class InputSystem;

struct ScriptEvent {
  enum class Kind { Joystick, Press, Release, Tap, Drag };
  Kind kind = Kind::Press;
  double at = 0;                   // s
  std::string target;              // joystick, button or drag name
  std::optional<glm::vec2> value;  // joystick value; none lets go
  glm::vec2 delta{0.f};            // px of drag in all
  double duration = 0;             // s the drag is spread over
};

class InputScript {
 public:
  static std::optional<InputScript> FromJson(const nlohmann::json& j, std::string* error);
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::string* error);
  void Add(ScriptEvent e);
  // Feeds what falls in (previous, now] into the system; drags spread over their duration.
  void Apply(InputSystem& input, double previous, double now);
  bool finished(double now) const;
  size_t size() const { return events_.size(); }

 private:
  std::vector<ScriptEvent> events_;
  std::vector<std::string> tapsToRelease_;
};

}  // namespace engine::input

#pragma once
// Timed input for headless runs and end-to-end tests (`--script FILE`): at given times a
// joystick is pushed or let go, a named button is pressed, released or tapped, a drag area is
// dragged by some pixels over some time, or the script waits for a line of the log.
//
// {"events": [
//   {"at": 0.5, "joystick": "movement", "value": [0, 1]},
//   {"at": 2.0, "joystick": "movement", "value": null},
//   {"at": 2.5, "tap": "jump"},
//   {"at": 3.0, "press": "attack"}, {"after": 0.4, "release": "attack"},
//   {"at": 4.0, "drag": "camera", "delta": [120, 0], "duration": 0.5},
//   {"after": 1.0, "waitFor": "mission 1 complete", "timeout": 20}
// ]}
// Times are seconds of script time: real frame time from the start (the fixed step of a
// headless run) less the time spent waiting. "after" is the time from the event before it in the
// file. A wait holds the script at its time until a log line that begins with its text comes
// (one logged since the last wait ended counts); past its timeout (s of frame time) it logs an
// error and the script stops.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine::input {

class InputSystem;

struct ScriptEvent {
  enum class Kind { Joystick, Press, Release, Tap, Drag, WaitFor };
  Kind kind = Kind::Press;
  double at = 0;                   // s
  std::string target;              // joystick, button or drag name; the line waited for
  std::optional<glm::vec2> value;  // joystick value; none lets go
  glm::vec2 delta{0.f};            // px of drag in all
  double duration = 0;             // s the drag is spread over
  double timeout = 30;             // s of frame time a wait lasts at most
};

class ScriptLineTap;

class InputScript {
 public:
  static std::optional<InputScript> FromJson(const nlohmann::json& j, std::string* error);
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::string* error);
  void Add(ScriptEvent e);
  // Feeds what falls in (previous, now] into the system; drags spread over their duration.
  // Times are frame times; the script's own clock stands still while it waits.
  void Apply(InputSystem& input, double previous, double now);
  bool finished(double now) const;
  size_t size() const { return events_.size(); }

 private:
  void Feed(InputSystem& input, const ScriptEvent& e, double from, double to);
  bool LineCame(const std::string& text);

  std::vector<ScriptEvent> events_;
  std::vector<std::string> tapsToRelease_;
  double waited_ = 0;                     // s of frame time spent waiting so far
  size_t next_ = 0;                       // the first event not yet started
  int waiting_ = -1;                      // the wait being held, or -1
  double waitBegan_ = 0;                  // frame time the wait began
  bool stopped_ = false;                  // a wait ran out
  std::shared_ptr<ScriptLineTap> lines_;  // the log lines the waits look for
};

}  // namespace engine::input

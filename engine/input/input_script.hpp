#pragma once
// Timed input for headless runs and end-to-end tests (`--script FILE`): at given times a
// joystick is pushed or let go, a named button is pressed, released or tapped, a drag area is
// dragged by some pixels over some time, the script waits for a line of the log, or it steers as
// a player who sees the screen: walks to a named object along the floor's way, or turns the view
// until the crosshair is on one. Steps can be tried again until a line comes.
//
// {"events": [
//   {"at": 0.5, "joystick": "movement", "value": [0, 1]},
//   {"at": 2.0, "joystick": "movement", "value": null},
//   {"at": 2.5, "tap": "jump"},
//   {"at": 3.0, "press": "attack"}, {"after": 0.4, "release": "attack"},
//   {"at": 4.0, "drag": "camera", "delta": [120, 0], "duration": 0.5},
//   {"after": 1.0, "waitFor": "mission 1 complete", "timeout": 20},
//   {"after": 0, "tap": "hand", "until": "door Cửa chính: opens", "every": 1.2, "timeout": 4},
//   {"after": 0, "try": [
//       {"after": 0, "walkTo": "Bố", "within": 2.5, "atLeast": 1.5, "inSight": true, "timeout": 20},
//       {"after": 0, "aimAt": "Bố", "height": 0.2, "side": -0.3, "hold": 0.5, "timeout": 2},
//       {"after": 0, "tap": "throw"}
//     ], "until": "mission 3 complete", "timeout": 3, "times": 3}
// ]}
// Times are seconds of script time: real frame time from the start (the fixed step of a
// headless run) less the time spent waiting. "after" is the time from the event before it in the
// file. A wait holds the script at its time until a log line that begins with its text comes
// (one logged since the last wait ended counts); past its timeout (s of frame time) it logs an
// error and the script stops. A tap with "until" is such a wait that taps again every "every" s
// while its line does not come, as a player presses again a button that did nothing.
//
// A steering event holds the script the same way until it is done. "walkTo" pushes the
// "movement" stick and drags the "camera" view along the floor's way to the object of that name
// until the walker is "within" m of it along that way: it gives the way's corners a little room,
// steps aside when caught on something, backs away when nearer than "atLeast" m, and where the
// floor ends short of the object (in the pond, on a table) waits a step off its edge until the
// object is within reach. With "inSight" the walk ends only once nothing stands between the eye
// and the object, stepping round sideways until nothing does. "aimAt" drags the view until it
// looks within "tolerance" degrees at the point "height" m above and "side" m to the right of the
// object's middle, following it for "hold" s at the least. Steering reads where things are only
// through a ScriptSight, and all it does goes in as input; with no sight it stops the script.
//
// A "try" goes through its steps (no try among them), then waits "timeout" s for its "until"
// line. A step that runs out, or a line that does not come, sends the script back to the try's
// first step, at most "times" times in all (each logged as a warning); once the line has come, a
// step that runs out ends the try instead. Only the last time round does one stop the script.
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
  enum class Kind { Joystick, Press, Release, Tap, Drag, WaitFor, WalkTo, AimAt, TryBegin, TryEnd };
  Kind kind = Kind::Press;
  double at = 0;                   // s
  std::string target;              // joystick, button or drag name; the line waited for; the object steered to
  std::optional<glm::vec2> value;  // joystick value; none lets go
  glm::vec2 delta{0.f};            // px of drag in all
  double duration = 0;             // s the drag is spread over
  double timeout = 30;             // s of frame time a wait or a steering event lasts at most
  float within = 1.f;              // m along the floor's way a walk ends within
  float height = 0.f;              // m above the object's middle an aim looks at
  float side = 0.f;                // m to the right of it across the line of sight
  double hold = 0;                 // s an aim keeps following its object at the least
  float tolerance = 2.f;           // degrees an aim may be off
  bool inSight = false;            // a walk ends only with a clear line from the eye to the object
  float atLeast = 0.f;             // m a walk keeps off the object (level ground)
  std::string until;               // a tap goes again every `every` s until a line beginning with this comes
  double every = 0.5;              // s
  int times = 1;                   // a try's steps are gone through at most this often
};

// What the steering events see of the world: what a player reads off the screen, as positions.
class ScriptSight {
 public:
  struct View {
    glm::vec3 eye{0.f};
    glm::vec3 forward{0.f, 0.f, 1.f};  // unit
  };
  virtual ~ScriptSight() = default;
  virtual std::optional<glm::vec3> Walker() const = 0;  // where the player's body stands
  virtual std::optional<View> Look() const = 0;         // where the view is and looks
  // An active object of that name: the middle of its solid shape, or its position.
  virtual std::optional<glm::vec3> Find(const std::string& name) const = 0;
  // The corners of the floor's way from `from` to `to`, both ends included; empty when there is none.
  virtual std::vector<glm::vec3> Way(glm::vec3 from, glm::vec3 to) const = 0;
  // Whether the line from `eye` to the object's middle meets nothing solid before the object.
  virtual bool Clear(const std::string& name, glm::vec3 eye) const = 0;
  // Degrees of yaw and pitch a pixel of the camera drag turns the view (x right, y down: a
  // negative y where dragging down looks up).
  virtual glm::vec2 DegreesPerPixel() const = 0;
};

class ScriptLineTap;

class InputScript {
 public:
  static std::optional<InputScript> FromJson(const nlohmann::json& j, std::string* error);
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::string* error);
  void Add(ScriptEvent e);
  void SetSight(std::shared_ptr<const ScriptSight> sight) { sight_ = std::move(sight); }
  // Feeds what falls in (previous, now] into the system; drags spread over their duration.
  // Times are frame times; the script's own clock stands still while it waits.
  void Apply(InputSystem& input, double previous, double now);
  bool finished(double now) const;
  size_t size() const { return events_.size(); }

 private:
  void Feed(InputSystem& input, const ScriptEvent& e, double from, double to);
  bool LineCame(const std::string& text);
  static bool Holds(const ScriptEvent& e) {
    return e.kind == ScriptEvent::Kind::WaitFor || e.kind == ScriptEvent::Kind::WalkTo ||
           e.kind == ScriptEvent::Kind::AimAt || e.kind == ScriptEvent::Kind::TryEnd ||
           (e.kind == ScriptEvent::Kind::Tap && !e.until.empty());
  }
  // Whether the wait or steering held is done; a steering event gives this frame's input first.
  bool Held(InputSystem& input, const ScriptEvent& e, double now);
  bool Walk(InputSystem& input, const ScriptEvent& e, double now);
  bool Aim(InputSystem& input, const ScriptEvent& e, double now);
  void TurnView(InputSystem& input, glm::vec3 forward, glm::vec3 toward);
  void BeginHold(const ScriptEvent& e, double now);
  void EndHold(InputSystem& input, const ScriptEvent& e, double now);
  std::string WhyNotDone(const ScriptEvent& e) const;
  // A hold that ran out: its try goes again, or the script stops; either way the log says why.
  void GiveUp(InputSystem& input, const ScriptEvent& e, double now);
  void JumpTo(size_t index, double now);  // the script goes on from `index`, its clock at the event before

  std::vector<ScriptEvent> events_;
  std::vector<std::string> tapsToRelease_;
  double waited_ = 0;                     // s of frame time spent waiting so far
  size_t next_ = 0;                       // the first event not yet started
  int waiting_ = -1;                      // the wait being held, or -1
  double waitBegan_ = 0;                  // frame time the wait began
  bool stopped_ = false;                  // a wait ran out
  std::shared_ptr<ScriptLineTap> lines_;  // the log lines the waits look for
  std::shared_ptr<const ScriptSight> sight_;
  // The walk under way: how near it has come to its object, when it last came nearer, and the
  // side step it takes when caught.
  double holdBegan_ = 0;  // frame time the steering under way began
  float walkBest_ = 0;
  double walkProgressAt_ = 0;
  double sideStepUntil_ = -1;
  float sideStep_ = 1.f;
  double strafeUntil_ = -1;  // when the step round something in the line turns the other way
  float strafeSide_ = 1.f;
  double nextTap_ = 0;  // when a tap that goes until a line goes again
  int tryBegin_ = -1;   // the beginning of the try under way, or -1
  int tryAttempt_ = 0;  // the how-manyth time its steps are gone through
};

}  // namespace engine::input

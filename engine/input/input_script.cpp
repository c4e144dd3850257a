/*
 * Reads JSON into a list of events sorted by time and plays it into an InputSystem, one frame per
 * Apply. FromJson flattens a try into a begin marker, its steps and an end marker, and listens on
 * the log for the lines the waits name. Apply starts the events that are due; one that holds gets
 * BeginHold, then Held each frame, and leaves through EndHold or GiveUp. The frame time spent
 * holding gathers in waited_, and event times are compared with frame time less waited_.
 * Successive Apply calls must join up, each previous being the last now, or shares of drags are
 * lost or given twice.
 */
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <mutex>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/base_sink.h>

#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/json_file.hpp"

namespace engine::input {

namespace {
// Keeps the log lines that begin with a text some wait looks for.
class ScriptLineSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit ScriptLineSink(std::vector<std::string> texts) : texts_(std::move(texts)) {}

  // Whether a line beginning with `text` came; that line and those before it are used up.
  bool Take(const std::string& text) {
    // The same mutex base_sink holds while it calls sink_it_, so a line logged from another thread
    // cannot change the queue during the search.
    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = lines_.begin(); it != lines_.end(); ++it)
      if (it->starts_with(text)) {
        // With "a", "b", "c" kept, taking "b" leaves only "c", and a later wait for "a" needs a
        // new line.
        lines_.erase(lines_.begin(), it + 1);
        return true;
      }
    return false;
  }

 protected:
  // Runs with mutex_ already held by base_sink, so it must not lock it again. It compares the bare
  // message, before any pattern adds a time or level.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const std::string_view line(msg.payload.data(), msg.payload.size());
    for (const std::string& t : texts_)
      if (line.starts_with(t)) {
        // Copied into a string, because the payload is only lent for the call. The return after it
        // keeps a line once even when several texts match it.
        lines_.emplace_back(line);
        return;
      }
  }
  void flush_() override {}

 private:
  std::vector<std::string> texts_;
  std::deque<std::string> lines_;
};
}  // namespace

// The sink on the engine's log while a script (or a copy of it) that waits lives.
class ScriptLineTap {
 public:
  explicit ScriptLineTap(std::vector<std::string> texts) : sink_(std::make_shared<ScriptLineSink>(std::move(texts))) {
    Log().sinks().push_back(sink_);
  }
  ~ScriptLineTap() {
    auto& sinks = Log().sinks();
    // Found by pointer, so the log's other sinks stay.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  // A copied tap would share sink_, and the first of the two to go would take it off the log for
  // both. Copies of a script share one tap through a shared_ptr instead, so a line used up by one
  // copy is gone for the other.
  ScriptLineTap(const ScriptLineTap&) = delete;
  ScriptLineTap& operator=(const ScriptLineTap&) = delete;
  bool Take(const std::string& text) { return sink_->Take(text); }

 private:
  std::shared_ptr<ScriptLineSink> sink_;
};

namespace {
using nlohmann::json;

// Nullopt unless the value is an array of exactly two numbers.
std::optional<glm::vec2> Vec2(const json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
  return glm::vec2(j[0].get<float>(), j[1].get<float>());
}

// The steering's controls and pace.
constexpr const char* kSteerStick = "movement";
constexpr const char* kSteerDrag = "camera";
constexpr float kSteerGain = 0.5f;           // share of the view's error turned away in one frame
constexpr float kSteerMaxTurn = 8.f;         // degrees the view turns at most in one frame
constexpr float kSteerCornerReached = 0.3f;  // m from a corner of the way that counts as there
constexpr float kSteerCornerRoom = 0.35f;    // m the walker keeps off a corner of the way
constexpr float kSteerProgress = 0.2f;       // m of the way that count as coming nearer
constexpr double kSteerCaughtAfter = 1.0;    // s without coming nearer before a side step
constexpr double kSteerSideStep = 0.4;       // s a side step lasts
constexpr double kSteerStrafe = 1.0;         // s the first step round something in the line lasts

float FlatLength(glm::vec3 v) { return std::hypot(v.x, v.z); }
// Yaw in degrees: 0 along +z, 90 along +x.
float YawOf(glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
// Positive looks down: (0, -1, 0) gives 90. The clamp keeps rounding from pushing asin out of its
// domain, and a vector of almost no length counts as level.
float PitchOf(glm::vec3 v) {
  const float l = glm::length(v);
  return l > 1e-6f ? glm::degrees(-std::asin(std::clamp(v.y / l, -1.f, 1.f))) : 0.f;
}
// Brings a difference of angles into -180..180, so a turn takes the short way: from 170 to -170
// the error of -340 becomes 20.
float Wrapped(float degrees) { return std::remainder(degrees, 360.f); }
// How far the walker at `at` still has to go: along the way's corners after the first, then
// straight to the goal (off the floor's edge, on a table or a swing); straight with no way.
float WayLeft(glm::vec3 at, const std::vector<glm::vec3>& way, glm::vec3 goal) {
  // The first corner is where the way starts, so it adds nothing. A walker at the start of a way
  // with legs of 3 m and 4 m that ends 1 m short of the goal has 8 m left.
  if (way.size() < 2) return FlatLength(goal - at);
  float left = FlatLength(way[1] - at);
  for (size_t i = 2; i < way.size(); ++i) left += FlatLength(way[i] - way[i - 1]);
  return left + FlatLength(goal - way.back());
}
}  // namespace

// The first bad event fails the whole script, with its place in the list as the reason. `error`
// may be null.
std::optional<InputScript> InputScript::FromJson(const json& j, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  const json* events = j.is_array() ? &j : (j.is_object() && j.contains("events") ? &j["events"] : nullptr);
  if (!events || !events->is_array()) return fail("an input script is a list of events");
  // A try's steps are read in line between its beginning and its end.
  enum class Role { Step, TryBegin, TryEnd };
  // Points into the caller's JSON, which outlives this call; the events built below copy what they
  // need.
  struct Flat {
    const json* e;
    std::string where;
    Role role = Role::Step;
  };
  // A tap followed by a try of two steps becomes five entries: the tap, TryBegin, step, step,
  // TryEnd.
  std::vector<Flat> flat;
  for (size_t i = 0; i < events->size(); ++i) {
    const json& e = (*events)[i];
    const std::string where = "input script event " + std::to_string(i);
    // An entry that is no object passes as a plain step, and the check for a time further down
    // refuses it.
    if (!e.is_object() || !e.contains("try")) {
      flat.push_back({&e, where});
      continue;
    }
    if (!e["try"].is_array() || e["try"].empty()) return fail(where + ": \"try\" needs a list of steps");
    flat.push_back({&e, where, Role::TryBegin});
    for (size_t k = 0; k < e["try"].size(); ++k) {
      const json& step = e["try"][k];
      if (step.is_object() && step.contains("try")) return fail(where + ": a try holds no try");
      flat.push_back({&step, where + ", step " + std::to_string(k)});
    }
    flat.push_back({&e, where, Role::TryEnd});
  }
  InputScript s;
  double previousAt = 0;
  std::vector<std::string> waitTexts;
  // One pair of variables is enough for the try being read, since a try inside a try has been
  // refused above.
  double tryTimeout = 0;
  int tryTimes = 1;
  for (const Flat& f : flat) {
    const json& e = *f.e;
    const std::string& where = f.where;
    if (f.role == Role::TryEnd) {
      ScriptEvent ev;
      ev.kind = ScriptEvent::Kind::TryEnd;
      // Takes the time of the last step. Add keeps file order among equal times, so the end marker
      // lands behind that step. "until" was checked when the begin marker was read.
      ev.at = previousAt;
      ev.target = e["until"].get<std::string>();
      ev.timeout = tryTimeout;  // as read at the beginning
      ev.times = tryTimes;
      waitTexts.push_back(ev.target);
      s.Add(std::move(ev));
      continue;
    }
    const bool hasAt = e.is_object() && e.contains("at") && e["at"].is_number();
    const bool hasAfter = e.is_object() && e.contains("after") && e["after"].is_number();
    if (!hasAt && !hasAfter) return fail(where + " has no time \"at\" or \"after\"");
    ScriptEvent ev;
    // "at" wins when both are given. After an event at 3.0, an "after" of 0.4 gives 3.4; inside a
    // try the first step counts from the try's own time.
    ev.at = hasAt ? e["at"].get<double>() : previousAt + e["after"].get<double>();
    // "after" is checked by itself, because its sum with the earlier time could still be positive.
    if ((hasAt ? ev.at : e["after"].get<double>()) < 0) return fail(where + " has a negative time");
    previousAt = ev.at;
    if (f.role == Role::TryBegin) {
      ev.kind = ScriptEvent::Kind::TryBegin;
      if (!e.contains("until") || !e["until"].is_string() || e["until"].get<std::string>().empty())
        return fail(where + ": a try needs \"until\", the line its steps are tried for");
      ev.target = e["until"].get<std::string>();
      platform::JsonChecker check(where);
      if (!check.Optional(e, "timeout", "", ev.timeout) || ev.timeout <= 0)
        return fail(where + ": \"timeout\" needs a number of seconds above 0");
      if (!check.Optional(e, "times", "", ev.times) || ev.times < 1)
        return fail(where + ": \"times\" needs a count of 1 or more");
      tryTimeout = ev.timeout;
      tryTimes = ev.times;
    } else if (e.contains("joystick") && e["joystick"].is_string()) {
      ev.kind = ScriptEvent::Kind::Joystick;
      ev.target = e["joystick"].get<std::string>();
      // A missing or null value leaves ev.value empty, which lets the stick go.
      if (e.contains("value") && !e["value"].is_null()) {
        ev.value = Vec2(e["value"]);
        if (!ev.value) return fail(where + " needs a value [x, y] or null");
      }
    } else if (e.contains("press") && e["press"].is_string()) {
      ev.kind = ScriptEvent::Kind::Press;
      ev.target = e["press"].get<std::string>();
    } else if (e.contains("release") && e["release"].is_string()) {
      ev.kind = ScriptEvent::Kind::Release;
      ev.target = e["release"].get<std::string>();
    } else if (e.contains("tap") && e["tap"].is_string()) {
      ev.kind = ScriptEvent::Kind::Tap;
      ev.target = e["tap"].get<std::string>();
      platform::JsonChecker check(where);
      if (!check.Optional(e, "until", "", ev.until)) return fail(where + ": \"until\" needs the text of a line");
      // Without "until" the tap is instant, and "every" and "timeout" are not read.
      if (!ev.until.empty()) {
        if (!check.Optional(e, "every", "", ev.every) || ev.every <= 0)
          return fail(where + ": \"every\" needs a number of seconds above 0");
        if (!check.Optional(e, "timeout", "", ev.timeout) || ev.timeout <= 0)
          return fail(where + ": \"timeout\" needs a number of seconds above 0");
        waitTexts.push_back(ev.until);
      }
    } else if (e.contains("drag") && e["drag"].is_string()) {
      ev.kind = ScriptEvent::Kind::Drag;
      ev.target = e["drag"].get<std::string>();
      auto d = e.contains("delta") ? Vec2(e["delta"]) : std::nullopt;
      if (!d) return fail(where + " needs a delta [x, y]");
      ev.delta = *d;
      platform::JsonChecker check(where);
      if (!check.Optional(e, "duration", "", ev.duration)) return fail(where + ": \"duration\" " + check.status().what);
      // A negative duration counts as 0, a drag given whole in one frame.
      ev.duration = std::max(0.0, ev.duration);
    } else if (e.contains("waitFor") && e["waitFor"].is_string() && !e["waitFor"].get<std::string>().empty()) {
      ev.kind = ScriptEvent::Kind::WaitFor;
      ev.target = e["waitFor"].get<std::string>();
      platform::JsonChecker check(where);
      if (!check.Optional(e, "timeout", "", ev.timeout) || ev.timeout <= 0)
        return fail(where + ": \"timeout\" needs a number of seconds above 0");
      waitTexts.push_back(ev.target);
    } else if (const bool walk = e.contains("walkTo"); walk || e.contains("aimAt")) {
      // "walkTo" wins when both names are there. Both kinds have all the steering fields below
      // checked, even those only the other one uses.
      const json& name = e[walk ? "walkTo" : "aimAt"];
      if (!name.is_string() || name.get<std::string>().empty())
        return fail(where + ": \"" + (walk ? "walkTo" : "aimAt") + "\" needs an object's name");
      ev.kind = walk ? ScriptEvent::Kind::WalkTo : ScriptEvent::Kind::AimAt;
      ev.target = name.get<std::string>();
      platform::JsonChecker check(where);
      if (!check.Optional(e, "timeout", "", ev.timeout) || ev.timeout <= 0)
        return fail(where + ": \"timeout\" needs a number of seconds above 0");
      if (!check.Optional(e, "within", "", ev.within) || ev.within < 0)
        return fail(where + ": \"within\" needs a distance of 0 m or more");
      if (!check.Optional(e, "height", "", ev.height) || !check.Optional(e, "side", "", ev.side))
        return fail(where + ": \"height\" and \"side\" need a number of metres");
      if (!check.Optional(e, "tolerance", "", ev.tolerance) || ev.tolerance <= 0)
        return fail(where + ": \"tolerance\" needs a number of degrees above 0");
      if (!check.Optional(e, "inSight", "", ev.inSight)) return fail(where + ": \"inSight\" needs true or false");
      // An aim is not done before its hold has passed, so a hold as long as the timeout would
      // leave it no time to succeed.
      if (!check.Optional(e, "hold", "", ev.hold) || ev.hold < 0 || ev.hold >= ev.timeout)
        return fail(where + ": \"hold\" needs a number of seconds from 0 to below the timeout");
      // With "atLeast" above "within", a walker in reach would still count as too near and would
      // back away again without end.
      if (!check.Optional(e, "atLeast", "", ev.atLeast) || ev.atLeast > ev.within)
        return fail(where + ": \"atLeast\" needs a distance no more than \"within\"");
    } else {
      return fail(where + " names no joystick, press, release, tap, drag, waitFor, walkTo, aimAt or try");
    }
    s.Add(std::move(ev));
  }
  // Listening begins here and not at the first Apply, so a line logged between loading and playing
  // can already satisfy a wait.
  if (!waitTexts.empty()) s.lines_ = std::make_shared<ScriptLineTap>(std::move(waitTexts));
  return s;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string* error) {
  json j;
  if (const platform::LoadStatus read = platform::ReadJsonFile(file, file.string(), j); !read.ok) {
    if (error) *error = read.message;
    return std::nullopt;
  }
  auto script = FromJson(j, error);
  if (!script && error) *error = file.string() + ": " + *error;
  return script;
}

// upper_bound places the event behind those of the same time, which keeps file order. next_,
// waiting_ and tryBegin_ are indices into this list, so events belong in it before playing begins;
// one put in ahead of them would shift what they point to.
void InputScript::Add(ScriptEvent e) {
  auto at =
      std::upper_bound(events_.begin(), events_.end(), e.at, [](double t, const ScriptEvent& x) { return t < x.at; });
  events_.insert(at, std::move(e));
}

// `from` and `to` are script times, and only drags look at them; the other kinds act at once when
// called.
void InputScript::Feed(InputSystem& input, const ScriptEvent& e, double from, double to) {
  switch (e.kind) {
    case ScriptEvent::Kind::Joystick: input.Joystick(e.target).SetOverride(e.value); break;
    case ScriptEvent::Kind::Press: input.PressButton(e.target); break;
    case ScriptEvent::Kind::Release: input.ReleaseButton(e.target); break;
    case ScriptEvent::Kind::Tap:
      input.PressButton(e.target);
      // Let go at the start of the next Apply, so the button stays down between the two calls.
      tapsToRelease_.push_back(e.target);
      break;
    case ScriptEvent::Kind::Drag: {
      if (e.duration <= 0) {
        if (e.at > from && e.at <= to) input.Drag(e.target).AddDelta(e.delta);
        break;
      }
      // The share of the drag's time span that falls into this frame.
      const double a = std::max(from, e.at), b = std::min(to, e.at + e.duration);
      // A drag of 120 px over 0.5 s from 4.0 gives 12 px to the frame from 4.10 to 4.15. The
      // shares add up to the whole delta however the frames fall.
      if (b > a) input.Drag(e.target).AddDelta(e.delta * static_cast<float>((b - a) / e.duration));
      break;
    }
    case ScriptEvent::Kind::WaitFor:
    case ScriptEvent::Kind::WalkTo:
    case ScriptEvent::Kind::AimAt:
    case ScriptEvent::Kind::TryBegin:
    case ScriptEvent::Kind::TryEnd: break;
  }
}

// False with no tap on the log, which FromJson sets up only when some event waits for a line.
bool InputScript::LineCame(const std::string& text) { return lines_ && lines_->Take(text); }

bool InputScript::Held(InputSystem& input, const ScriptEvent& e, double now) {
  switch (e.kind) {
    case ScriptEvent::Kind::WaitFor:
    case ScriptEvent::Kind::TryEnd: return LineCame(e.target);
    // Without sight a steering event is not done until its timeout, and WhyNotDone then names the
    // cause.
    case ScriptEvent::Kind::WalkTo: return sight_ && Walk(input, e, now);
    case ScriptEvent::Kind::AimAt: return sight_ && Aim(input, e, now);
    case ScriptEvent::Kind::Tap:
      // The line is looked for before tapping, so a line that has already come ends the wait
      // without another press.
      if (LineCame(e.until)) return true;
      if (now >= nextTap_) {
        Feed(input, e, now, now);
        nextTap_ = now + e.every;
      }
      return false;
    default: return true;
  }
}

// Turns by half the error, up to 8 degrees a frame: an error of 30 gives 8, one of 10 gives 5,
// then 2.5, so the view settles without overshooting. Dividing by degrees per pixel makes it a
// drag and carries the sign of a flipped axis; a scale of 0 on either axis gives no drag.
void InputScript::TurnView(InputSystem& input, glm::vec3 forward, glm::vec3 toward) {
  const glm::vec2 perPixel = sight_->DegreesPerPixel();
  if (perPixel.x == 0.f || perPixel.y == 0.f) return;
  auto turn = [](float error) { return std::clamp(error * kSteerGain, -kSteerMaxTurn, kSteerMaxTurn); };
  const float yaw = turn(Wrapped(YawOf(toward) - YawOf(forward)));
  const float pitch = turn(PitchOf(toward) - PitchOf(forward));
  input.Drag(kSteerDrag).AddDelta({yaw / perPixel.x, pitch / perPixel.y});
}

// True once the walk is done; otherwise it sets the stick for this frame. The way is asked for
// anew in each call, so a moving object is followed.
bool InputScript::Walk(InputSystem& input, const ScriptEvent& e, double now) {
  VirtualJoystick& stick = input.Joystick(kSteerStick);
  const std::optional<glm::vec3> feet = sight_->Walker(), goal = sight_->Find(e.target);
  const std::optional<ScriptSight::View> look = sight_->Look();
  if (!feet || !goal || !look) {
    // Lets go, or the walker would keep the last push while there is nothing to steer by.
    stick.SetOverride(std::nullopt);
    return false;
  }
  // Near along the floor, not through a wall.
  const std::vector<glm::vec3> way = sight_->Way(*feet, *goal);
  const float left = WayLeft(*feet, way, *goal);
  if (left <= e.within && FlatLength(*goal - *feet) < e.atLeast) {
    // Too near for what comes next (a throw): the walker backs away, facing the object.
    TurnView(input, look->forward, glm::vec3(goal->x - feet->x, 0.f, goal->z - feet->z));
    stick.SetOverride(glm::vec2(0.f, -1.f));
    // Backing away does not shorten the way, so the time without progress starts over here and is
    // not taken for being caught.
    walkProgressAt_ = now;
    return false;
  }
  if (left <= e.within) {
    if (!e.inSight || sight_->Clear(e.target, look->eye)) return true;
    // In reach, but something stands in the line (another body, a post): the walker steps round
    // it sideways facing the object, one way, then twice as long the other.
    if (now >= strafeUntil_) {
      // BeginHold sets strafeUntil_ below 0, which marks the first step. Begun at 10 s, it turns
      // at 11, 13 and 15 s: 1 s one way, then 2 s each, so the walker swings to both sides of
      // where it began.
      strafeSide_ = -strafeSide_;
      strafeUntil_ = now + (strafeUntil_ < 0 ? kSteerStrafe : 2 * kSteerStrafe);
    }
    TurnView(input, look->forward, glm::vec3(goal->x - feet->x, 0.f, goal->z - feet->z));
    stick.SetOverride(glm::vec2(strafeSide_, 0.f));
    walkBest_ = left;
    walkProgressAt_ = now;
    return false;
  }
  // The floor ends short of the object (in the pond, up on a roof): the walker waits a step
  // off the way's end, facing it, until it comes within reach.
  if (way.size() >= 2 && FlatLength(*goal - way.back()) > kSteerCornerReached &&
      FlatLength(way.back() - *feet) <= kSteerCornerReached + kSteerCornerRoom) {
    stick.SetOverride(std::nullopt);
    TurnView(input, look->forward, glm::vec3(goal->x - feet->x, 0.f, goal->z - feet->z));
    walkBest_ = left;
    walkProgressAt_ = now;
    return false;
  }
  // The object itself is the target when no corner lies more than 0.3 m away.
  glm::vec3 next = *goal;
  for (size_t i = 1; i < way.size(); ++i)
    if (FlatLength(way[i] - *feet) > kSteerCornerReached) {
      next = way[i];
      // The way bends round its corners as close as a body may pass: the walker gives each a
      // little room, out from the inside of the bend.
      if (i + 1 < way.size()) {
        // The leaving direction less the arriving one points to the inside of the bend. Coming
        // along +z and leaving along +x gives (1, 0, -1), so the target moves about 0.25 m toward
        // -x and as much toward +z. A straight way gives almost zero and no shift, and the 1e-4
        // floor keeps corners that coincide from dividing by zero.
        const glm::vec3 in = way[i] - (i == 1 ? *feet : way[i - 1]), out = way[i + 1] - way[i];
        glm::vec3 bend = glm::vec3(out.x, 0.f, out.z) / std::max(FlatLength(out), 1e-4f) -
                         glm::vec3(in.x, 0.f, in.z) / std::max(FlatLength(in), 1e-4f);
        if (FlatLength(bend) > 1e-3f) next -= bend / FlatLength(bend) * kSteerCornerRoom;
      }
      break;
    }
  // Caught on something (a leaf, a chair, a hen) when the way left has not shrunk for a while:
  // a short step to one side, then the other the next time.
  if (left < walkBest_ - kSteerProgress) {
    walkBest_ = left;
    walkProgressAt_ = now;
  } else if (now - walkProgressAt_ > kSteerCaughtAfter) {
    sideStep_ = -sideStep_;
    sideStepUntil_ = now + kSteerSideStep;
    // Set ahead to the end of the side step, so the second allowed without progress starts only
    // then. The best is measured anew as well, because the step may have made the way longer.
    walkProgressAt_ = now + kSteerSideStep;
    walkBest_ = left;
  }
  glm::vec3 toward = next - *feet;
  // Flattened so that the view levels out while walking, whatever the height of the corner.
  toward.y = 0.f;
  TurnView(input, look->forward, toward);
  // The stick pushes toward the corner as the view sees it: up is the view's forward.
  const float off = glm::radians(Wrapped(YawOf(toward) - YawOf(look->forward)));
  // A unit push, so the walk goes the right way before the view has turned: a corner straight
  // ahead gives (0, 1), one at a yaw error of 90 degrees gives (1, 0).
  glm::vec2 push(std::sin(off), std::cos(off));
  // Turns the push by a quarter, to the side sideStep_ picks: (0, 1) becomes (1, 0) or (-1, 0).
  if (now < sideStepUntil_) push = glm::vec2(push.y, -push.x) * sideStep_;
  stick.SetOverride(push);
  return false;
}

// True once the view is on the point and the hold has passed; until then it drags the view toward
// the point, which is worked out anew each frame.
bool InputScript::Aim(InputSystem& input, const ScriptEvent& e, double now) {
  const std::optional<glm::vec3> goal = sight_->Find(e.target);
  const std::optional<ScriptSight::View> look = sight_->Look();
  if (!goal || !look) return false;
  // Aimed off to the right by "side" across the line of sight (a shot that leaves from the right
  // hand flies beside the crosshair).
  glm::vec3 toward = *goal + glm::vec3(0.f, e.height, 0.f) - look->eye;
  // The level vector across the line of sight, scaled to "side" metres: for a point 4 m along +z,
  // a side of 0.5 moves it 0.5 m along +x. Straight above or below the eye there is no such
  // direction, and the offset is left out.
  if (const float flat = FlatLength(toward); flat > 1e-4f)
    toward += glm::vec3(toward.z, 0.f, -toward.x) * (e.side / flat);
  // The hold counts from the beginning of the steering, not from when the view first reached the
  // point.
  if (std::abs(Wrapped(YawOf(toward) - YawOf(look->forward))) <= e.tolerance &&
      std::abs(PitchOf(toward) - PitchOf(look->forward)) <= e.tolerance && now - holdBegan_ >= e.hold)
    return true;
  TurnView(input, look->forward, toward);
  return false;
}

// Clears what an earlier hold left behind. The times of -1 mean no step under way, and nextTap_ at
// now lets the first tap go at once. sideStep_ and strafeSide_ are kept, so the next walk starts
// on the other side from the last step.
void InputScript::BeginHold(const ScriptEvent& e, double now) {
  walkBest_ = std::numeric_limits<float>::max();
  walkProgressAt_ = now;
  sideStepUntil_ = -1;
  strafeUntil_ = -1;
  nextTap_ = now;
  if (e.kind == ScriptEvent::Kind::WalkTo || e.kind == ScriptEvent::Kind::AimAt) holdBegan_ = now;
}

void InputScript::EndHold(InputSystem& input, const ScriptEvent& e, double now) {
  // The override outlasts the event, so it is cleared here or the walker would go on.
  if (e.kind == ScriptEvent::Kind::WalkTo) input.Joystick(kSteerStick).SetOverride(std::nullopt);
  if (e.kind == ScriptEvent::Kind::WalkTo || e.kind == ScriptEvent::Kind::AimAt)
    Log().info("input script: {} \"{}\" in {:.2f} s", e.kind == ScriptEvent::Kind::WalkTo ? "walked to" : "aimed at",
               e.target, now - holdBegan_);
}

std::string InputScript::WhyNotDone(const ScriptEvent& e) const {
  if (e.kind == ScriptEvent::Kind::WaitFor)
    return fmt::format("no line beginning \"{}\" within {} s", e.target, e.timeout);
  if (e.kind == ScriptEvent::Kind::TryEnd)
    return fmt::format("no line beginning \"{}\" within {} s of the try's steps", e.target, e.timeout);
  if (e.kind == ScriptEvent::Kind::Tap)
    return fmt::format("tapped \"{}\" for {} s and no line beginning \"{}\" came", e.target, e.timeout, e.until);
  const bool walk = e.kind == ScriptEvent::Kind::WalkTo;
  // Must come before the calls through sight_ below; the kinds that wait for a line have returned
  // already and need no sight.
  if (!sight_)
    return fmt::format("{} \"{}\" steers, and nothing gives the script sight of the world", walk ? "walkTo" : "aimAt",
                       e.target);
  const std::optional<glm::vec3> feet = sight_->Walker(), goal = sight_->Find(e.target);
  const std::string where =
      !goal   ? "no active object of that name"
      : !feet ? "no walker"
              : fmt::format("the walker at {:.1f}, {:.1f}, {:.1f}, the object at {:.1f}, {:.1f}, {:.1f}", feet->x,
                            feet->y, feet->z, goal->x, goal->y, goal->z);
  if (walk) return fmt::format("did not come within {} m of \"{}\" in {} s ({})", e.within, e.target, e.timeout, where);
  return fmt::format("could not aim at \"{}\" within {} s ({})", e.target, e.timeout, where);
}

void InputScript::GiveUp(InputSystem& input, const ScriptEvent& e, double now) {
  if (e.kind == ScriptEvent::Kind::WalkTo) input.Joystick(kSteerStick).SetOverride(std::nullopt);
  waiting_ = -1;
  // Written before the script moves on, since both the warning and the final error use it.
  const std::string why = WhyNotDone(e);
  if (tryBegin_ >= 0) {
    const ScriptEvent& begin = events_[static_cast<size_t>(tryBegin_)];
    size_t end = static_cast<size_t>(tryBegin_) + 1;
    while (end < events_.size() && events_[end].kind != ScriptEvent::Kind::TryEnd) ++end;
    // For the end marker itself Held has just looked for this line in the same Apply, so only a
    // step that ran out looks again.
    if (end < events_.size() && e.kind != ScriptEvent::Kind::TryEnd && LineCame(begin.target)) {
      // What the try was for came on the way: the rest of its steps are not needed.
      JumpTo(end + 1, now);
      tryBegin_ = -1;
      return;
    }
    // tryAttempt_ is 1 on the first round. With "times" at 3, the first two failures go again as 2
    // and 3, and the third falls through to the stop.
    if (tryAttempt_ < begin.times) {
      ++tryAttempt_;
      Log().warn("input script: {}; the try for \"{}\" goes again ({} of {})", why, begin.target, tryAttempt_,
                 begin.times);
      // Goes to the step after the begin marker, because passing the marker again could start the
      // count anew.
      JumpTo(static_cast<size_t>(tryBegin_) + 1, now);
      return;
    }
  }
  Log().error("input script: {}; the script stops", why);
  stopped_ = true;
}

// Needs an index of 1 or more. Sets waited_ so that script time equals the time of the event
// before: at frame time 50 with a begin marker at 4.0 it becomes 46, and a step at 4.5 is due half
// a second later.
void InputScript::JumpTo(size_t index, double now) {
  next_ = index;
  waited_ = now - events_[index - 1].at;
}

void InputScript::Apply(InputSystem& input, double previous, double now) {
  // Done before the check for a stopped script, so a button tapped in the last frame before the
  // stop is still let go.
  for (const std::string& b : tapsToRelease_) input.ReleaseButton(b);
  tapsToRelease_.clear();
  if (stopped_) return;
  if (waiting_ >= 0) {
    const ScriptEvent& w = events_[static_cast<size_t>(waiting_)];
    if (!Held(input, w, now)) {
      if (now - waitBegan_ >= w.timeout) return GiveUp(input, w, now);
      // The whole frame counts as waiting, so script time stands still. The return also skips the
      // drags, and one under way goes on after the wait.
      waited_ += now - previous;
      return;
    }
    EndHold(input, w, now);
    waiting_ = -1;
    if (w.kind == ScriptEvent::Kind::TryEnd) tryBegin_ = -1;
  }
  const double from = previous - waited_;
  double to = now - waited_;
  // Instant events in file order up to the first wait or steering not done yet, which holds the
  // clock at its time.
  for (; next_ < events_.size() && events_[next_].at <= to; ++next_) {
    const ScriptEvent& e = events_[next_];
    if (e.kind == ScriptEvent::Kind::TryBegin) {
      // A begin marker reached by playing on starts at round 1; GiveUp jumps past the marker and
      // keeps its own count.
      if (tryBegin_ != static_cast<int>(next_)) tryAttempt_ = 1;
      tryBegin_ = static_cast<int>(next_);
      continue;
    }
    if (Holds(e)) {
      BeginHold(e, now);
      // Tried at once, so a line that has already come costs no frame and the events behind it
      // still run in this one.
      if (Held(input, e, now)) {
        EndHold(input, e, now);
        if (e.kind == ScriptEvent::Kind::TryEnd) tryBegin_ = -1;
        continue;
      }
      // next_ moves past the event now, so playing resumes behind it once the hold ends.
      waiting_ = static_cast<int>(next_++);
      waitBegan_ = now;
      // Only the part of the frame after the event's time is waiting: with `to` at 10.02 and the
      // event at 10.0, 0.02 s is added and `to` falls back to 10.0, which also cuts off the drags
      // below.
      waited_ += to - e.at;
      to = e.at;
      break;
    }
    // Drags wait for the loop below, since a later hold in this frame can still shorten `to`.
    if (e.kind != ScriptEvent::Kind::Drag) Feed(input, e, from, to);
  }
  // Goes through the whole list and not from next_, because a drag spans frames long after next_
  // has passed it.
  for (const ScriptEvent& e : events_)
    if (e.kind == ScriptEvent::Kind::Drag) Feed(input, e, from, to);
}

bool InputScript::finished(double now) const {
  if (stopped_) return true;
  // A tap not yet let go keeps the script unfinished, so the Apply that releases it still comes.
  if (!tapsToRelease_.empty() || waiting_ >= 0 || next_ < events_.size()) return false;
  for (const ScriptEvent& e : events_)
    if (e.at + e.duration >= now - waited_) return false;
  return true;
}

}  // namespace engine::input

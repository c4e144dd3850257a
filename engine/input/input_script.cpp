#include "engine/input/input_script.hpp"

#include <algorithm>
#include <deque>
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
    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = lines_.begin(); it != lines_.end(); ++it)
      if (it->starts_with(text)) {
        lines_.erase(lines_.begin(), it + 1);
        return true;
      }
    return false;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const std::string_view line(msg.payload.data(), msg.payload.size());
    for (const std::string& t : texts_)
      if (line.starts_with(t)) {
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
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  ScriptLineTap(const ScriptLineTap&) = delete;
  ScriptLineTap& operator=(const ScriptLineTap&) = delete;
  bool Take(const std::string& text) { return sink_->Take(text); }

 private:
  std::shared_ptr<ScriptLineSink> sink_;
};

namespace {
using nlohmann::json;

std::optional<glm::vec2> Vec2(const json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
  return glm::vec2(j[0].get<float>(), j[1].get<float>());
}
}  // namespace

std::optional<InputScript> InputScript::FromJson(const json& j, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  const json* events = j.is_array() ? &j : (j.is_object() && j.contains("events") ? &j["events"] : nullptr);
  if (!events || !events->is_array()) return fail("an input script is a list of events");
  InputScript s;
  double previousAt = 0;
  std::vector<std::string> waitTexts;
  for (size_t i = 0; i < events->size(); ++i) {
    const json& e = (*events)[i];
    const std::string where = "input script event " + std::to_string(i);
    const bool hasAt = e.is_object() && e.contains("at") && e["at"].is_number();
    const bool hasAfter = e.is_object() && e.contains("after") && e["after"].is_number();
    if (!hasAt && !hasAfter) return fail(where + " has no time \"at\" or \"after\"");
    ScriptEvent ev;
    ev.at = hasAt ? e["at"].get<double>() : previousAt + e["after"].get<double>();
    if ((hasAt ? ev.at : e["after"].get<double>()) < 0) return fail(where + " has a negative time");
    previousAt = ev.at;
    if (e.contains("joystick") && e["joystick"].is_string()) {
      ev.kind = ScriptEvent::Kind::Joystick;
      ev.target = e["joystick"].get<std::string>();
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
    } else if (e.contains("drag") && e["drag"].is_string()) {
      ev.kind = ScriptEvent::Kind::Drag;
      ev.target = e["drag"].get<std::string>();
      auto d = e.contains("delta") ? Vec2(e["delta"]) : std::nullopt;
      if (!d) return fail(where + " needs a delta [x, y]");
      ev.delta = *d;
      platform::JsonChecker check(where);
      if (!check.Optional(e, "duration", "", ev.duration)) return fail(where + ": \"duration\" " + check.status().what);
      ev.duration = std::max(0.0, ev.duration);
    } else if (e.contains("waitFor") && e["waitFor"].is_string() && !e["waitFor"].get<std::string>().empty()) {
      ev.kind = ScriptEvent::Kind::WaitFor;
      ev.target = e["waitFor"].get<std::string>();
      platform::JsonChecker check(where);
      if (!check.Optional(e, "timeout", "", ev.timeout) || ev.timeout <= 0)
        return fail(where + ": \"timeout\" needs a number of seconds above 0");
      waitTexts.push_back(ev.target);
    } else {
      return fail(where + " names no joystick, press, release, tap, drag or waitFor");
    }
    s.Add(std::move(ev));
  }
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

void InputScript::Add(ScriptEvent e) {
  auto at =
      std::upper_bound(events_.begin(), events_.end(), e.at, [](double t, const ScriptEvent& x) { return t < x.at; });
  events_.insert(at, std::move(e));
}

void InputScript::Feed(InputSystem& input, const ScriptEvent& e, double from, double to) {
  switch (e.kind) {
    case ScriptEvent::Kind::Joystick: input.Joystick(e.target).SetOverride(e.value); break;
    case ScriptEvent::Kind::Press: input.PressButton(e.target); break;
    case ScriptEvent::Kind::Release: input.ReleaseButton(e.target); break;
    case ScriptEvent::Kind::Tap:
      input.PressButton(e.target);
      tapsToRelease_.push_back(e.target);
      break;
    case ScriptEvent::Kind::Drag: {
      if (e.duration <= 0) {
        if (e.at > from && e.at <= to) input.Drag(e.target).AddDelta(e.delta);
        break;
      }
      // The share of the drag's time span that falls into this frame.
      const double a = std::max(from, e.at), b = std::min(to, e.at + e.duration);
      if (b > a) input.Drag(e.target).AddDelta(e.delta * static_cast<float>((b - a) / e.duration));
      break;
    }
    case ScriptEvent::Kind::WaitFor: break;
  }
}

bool InputScript::LineCame(const std::string& text) { return lines_ && lines_->Take(text); }

void InputScript::Apply(InputSystem& input, double previous, double now) {
  for (const std::string& b : tapsToRelease_) input.ReleaseButton(b);
  tapsToRelease_.clear();
  if (stopped_) return;
  if (waiting_ >= 0) {
    const ScriptEvent& w = events_[static_cast<size_t>(waiting_)];
    if (!LineCame(w.target)) {
      if (now - waitBegan_ >= w.timeout) {
        Log().error("input script: no line beginning \"{}\" within {} s; the script stops", w.target, w.timeout);
        stopped_ = true;
        return;
      }
      waited_ += now - previous;
      return;
    }
    waiting_ = -1;
  }
  const double from = previous - waited_;
  double to = now - waited_;
  // Instant events in file order up to the first wait not met yet, which holds the clock at its time.
  for (; next_ < events_.size() && events_[next_].at <= to; ++next_) {
    const ScriptEvent& e = events_[next_];
    if (e.kind == ScriptEvent::Kind::WaitFor) {
      if (LineCame(e.target)) continue;
      waiting_ = static_cast<int>(next_++);
      waitBegan_ = now;
      waited_ += to - e.at;
      to = e.at;
      break;
    }
    if (e.kind != ScriptEvent::Kind::Drag) Feed(input, e, from, to);
  }
  for (const ScriptEvent& e : events_)
    if (e.kind == ScriptEvent::Kind::Drag) Feed(input, e, from, to);
}

bool InputScript::finished(double now) const {
  if (stopped_) return true;
  if (!tapsToRelease_.empty() || waiting_ >= 0 || next_ < events_.size()) return false;
  for (const ScriptEvent& e : events_)
    if (e.at + e.duration >= now - waited_) return false;
  return true;
}

}  // namespace engine::input

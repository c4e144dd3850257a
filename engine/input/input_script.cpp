#include "engine/input/input_script.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/json_file.hpp"
#include "engine/input/input_system.hpp"

namespace engine::input {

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
  for (size_t i = 0; i < events->size(); ++i) {
    const json& e = (*events)[i];
    const std::string where = "input script event " + std::to_string(i);
    if (!e.is_object() || !e.contains("at") || !e["at"].is_number()) return fail(where + " has no time \"at\"");
    ScriptEvent ev;
    ev.at = e["at"].get<double>();
    if (ev.at < 0) return fail(where + " has a negative time");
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
    } else {
      return fail(where + " names no joystick, press, release, tap or drag");
    }
    s.Add(std::move(ev));
  }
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

void InputScript::Apply(InputSystem& input, double previous, double now) {
  for (const std::string& b : tapsToRelease_) input.ReleaseButton(b);
  tapsToRelease_.clear();
  for (const ScriptEvent& e : events_) {
    if (e.kind == ScriptEvent::Kind::Drag) {
      // The share of the drag's time span that falls into this frame.
      if (e.duration <= 0) {
        if (e.at > previous && e.at <= now) input.Drag(e.target).AddDelta(e.delta);
        continue;
      }
      const double from = std::max(previous, e.at), to = std::min(now, e.at + e.duration);
      if (to > from) input.Drag(e.target).AddDelta(e.delta * static_cast<float>((to - from) / e.duration));
      continue;
    }
    if (!(e.at > previous && e.at <= now)) continue;
    switch (e.kind) {
      case ScriptEvent::Kind::Joystick:
        input.Joystick(e.target).SetOverride(e.value);
        break;
      case ScriptEvent::Kind::Press:
        input.PressButton(e.target);
        break;
      case ScriptEvent::Kind::Release:
        input.ReleaseButton(e.target);
        break;
      case ScriptEvent::Kind::Tap:
        input.PressButton(e.target);
        tapsToRelease_.push_back(e.target);
        break;
      case ScriptEvent::Kind::Drag:
        break;
    }
  }
}

bool InputScript::finished(double now) const {
  if (!tapsToRelease_.empty()) return false;
  for (const ScriptEvent& e : events_)
    if (e.at + e.duration >= now) return false;
  return true;
}

}  // namespace engine::input

#include "engine/input/input_bindings.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/input/json_file.hpp"

namespace engine::input {

namespace {
using nlohmann::json;

std::vector<std::string> Strings(const json& j, const char* key) {
  std::vector<std::string> out;
  auto it = j.find(key);
  if (it == j.end()) return out;
  if (it->is_string()) out.push_back(it->get<std::string>());
  if (it->is_array())
    for (const json& v : *it)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

glm::vec4 Area(const json& j, glm::vec4 fallback) {
  auto it = j.find("area");
  if (it == j.end() || !it->is_array() || it->size() != 4) return fallback;
  glm::vec4 v = fallback;
  for (int i = 0; i < 4; ++i)
    if ((*it)[static_cast<size_t>(i)].is_number()) v[i] = (*it)[static_cast<size_t>(i)].get<float>();
  return v;
}

DirectionKeys Directions(const json& j) {
  DirectionKeys k;
  auto it = j.find("keys");
  if (it == j.end() || !it->is_object()) return k;
  k.up = Strings(*it, "up");
  k.down = Strings(*it, "down");
  k.left = Strings(*it, "left");
  k.right = Strings(*it, "right");
  return k;
}

std::string Join(const std::vector<std::string>& parts, const char* sep) {
  std::string s;
  for (const std::string& p : parts) s += (s.empty() ? "" : sep) + p;
  return s;
}

std::string DescribeKeys(const DirectionKeys& k) {
  // "WASD" for letter keys, "Up/Left/Down/Right" for named ones.
  std::vector<std::string> sets;
  const size_t n = std::max({k.up.size(), k.left.size(), k.down.size(), k.right.size()});
  for (size_t i = 0; i < n; ++i) {
    auto at = [&](const std::vector<std::string>& v) { return i < v.size() ? v[i] : std::string("-"); };
    const std::vector<std::string> four = {at(k.up), at(k.left), at(k.down), at(k.right)};
    const bool letters = std::all_of(four.begin(), four.end(), [](const std::string& s) { return s.size() == 1; });
    sets.push_back(Join(four, letters ? "" : "/"));
  }
  return Join(sets, ", ");
}
}  // namespace

std::optional<InputBindings> InputBindings::FromJson(const json& j, std::string* error) {
  if (!j.is_object()) {
    if (error) *error = "the bindings are not a JSON object";
    return std::nullopt;
  }
  InputBindings b;
  if (auto it = j.find("buttons"); it != j.end() && it->is_object()) {
    for (auto& [name, v] : it->items()) {
      if (!v.is_object()) continue;
      ButtonBinding bb;
      bb.keys = Strings(v, "keys");
      bb.gamepad = Strings(v, "gamepad");
      bb.description = v.value("description", name);
      b.buttons[name] = std::move(bb);
    }
  }
  if (auto it = j.find("joysticks"); it != j.end() && it->is_object()) {
    for (auto& [name, v] : it->items()) {
      if (!v.is_object()) continue;
      JoystickBinding jb;
      jb.keys = Directions(v);
      jb.gamepadStick = v.value("gamepadStick", std::string());
      jb.area = Area(v, jb.area);
      jb.radius = v.value("radius", jb.radius);
      jb.deadZone = v.value("deadZone", jb.deadZone);
      jb.description = v.value("description", name);
      b.joysticks[name] = std::move(jb);
    }
  }
  if (auto it = j.find("drags"); it != j.end() && it->is_object()) {
    for (auto& [name, v] : it->items()) {
      if (!v.is_object()) continue;
      DragBinding db;
      db.area = Area(v, db.area);
      db.mouseButton = v.value("mouseButton", std::string());
      db.gamepadStick = v.value("gamepadStick", std::string());
      db.gamepadSpeed = v.value("gamepadSpeed", db.gamepadSpeed);
      db.keys = Directions(v);
      db.keySpeed = v.value("keySpeed", db.keySpeed);
      db.description = v.value("description", name);
      b.drags[name] = std::move(db);
    }
  }
  return b;
}

std::optional<InputBindings> InputBindings::Load(const std::filesystem::path& file, std::string* error) {
  auto j = ReadJsonFile(file, error);
  if (!j) return std::nullopt;
  return FromJson(*j, error);
}

std::vector<std::pair<std::string, std::string>> InputBindings::HelpLines() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& [name, j] : joysticks) {
    std::string how = DescribeKeys(j.keys);
    if (!j.gamepadStick.empty()) how += ", " + j.gamepadStick + " stick";
    how += ", drag on the left of the screen";
    out.push_back({j.description, how});
  }
  for (auto& [name, d] : drags) {
    std::string how = "drag on the right of the screen";
    if (!d.mouseButton.empty()) how += ", " + d.mouseButton + " mouse button";
    if (!d.keys.up.empty()) how += ", " + DescribeKeys(d.keys);
    if (!d.gamepadStick.empty()) how += ", " + d.gamepadStick + " stick";
    out.push_back({d.description, how});
  }
  for (auto& [name, bb] : buttons) {
    std::vector<std::string> how = bb.keys;
    for (const std::string& g : bb.gamepad) how.push_back("pad " + g);
    out.push_back({bb.description, Join(how, ", ")});
  }
  return out;
}

}  // namespace engine::input

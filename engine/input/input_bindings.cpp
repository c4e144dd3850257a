/*
 * Reads control bindings from JSON and describes them as help text. Load parses the file and
 * passes the document to FromJson, which goes through buttons, joysticks and drags with one shared
 * checker. Faults gather in that checker and are looked at once after the last group, so a faulty
 * document yields no bindings rather than part of them. Key lists and areas bypass the checker:
 * malformed ones fall back quietly. HelpLines works from the finished bindings, not from the JSON.
 */
#include "engine/input/input_bindings.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/json_file.hpp"

namespace engine::input {

namespace {
using nlohmann::json;

// A lone string counts as a list of one, so "Space" and ["Space"] read alike. A missing key or
// another type gives an empty list, and entries that aren't strings are skipped without an error.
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

// Anything but an array of four returns the fallback whole. Within four, an entry that isn't a
// number keeps the fallback's component: [0, "x", 1, 1] changes all but the second.
glm::vec4 Area(const json& j, glm::vec4 fallback) {
  auto it = j.find("area");
  if (it == j.end() || !it->is_array() || it->size() != 4) return fallback;
  glm::vec4 v = fallback;
  for (int i = 0; i < 4; ++i)
    if ((*it)[static_cast<size_t>(i)].is_number()) v[i] = (*it)[static_cast<size_t>(i)].get<float>();
  return v;
}

// Here "keys" is an object with a list for each direction, unlike a button's plain list. Without
// it all four lists stay empty.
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

// The i-th entries of the four lists make one set, in the order up, left, down, right. With up {W,
// Up}, left {A, Left}, down {S, Down} and right {D, Right} the result is "WASD,
// Up/Left/Down/Right". No keys at all gives an empty string.
std::string DescribeKeys(const DirectionKeys& k) {
  // "WASD" for letter keys, "Up/Left/Down/Right" for named ones.
  std::vector<std::string> sets;
  const size_t n = std::max({k.up.size(), k.left.size(), k.down.size(), k.right.size()});
  for (size_t i = 0; i < n; ++i) {
    // Shorter lists are filled with "-", which is one character long and so still counts as a
    // letter: "W-SD".
    auto at = [&](const std::vector<std::string>& v) { return i < v.size() ? v[i] : std::string("-"); };
    const std::vector<std::string> four = {at(k.up), at(k.left), at(k.down), at(k.right)};
    const bool letters = std::all_of(four.begin(), four.end(), [](const std::string& s) { return s.size() == 1; });
    sets.push_back(Join(four, letters ? "" : "/"));
  }
  return Join(sets, ", ");
}
}  // namespace

std::optional<InputBindings> InputBindings::FromJson(const json& j, std::string* error, const std::string& file) {
  platform::JsonChecker check(file);
  auto failed = [&]() -> std::optional<InputBindings> {
    if (error) *error = check.status().message;
    return std::nullopt;
  };
  if (!check.ExpectObject(j, "")) return failed();
  InputBindings b;
  // Each named control of a group: its object, where a wrong type is an error.
  auto each = [&](const char* group, auto&& read) {
    auto it = j.find(group);
    // A group that is absent is no fault; its map stays empty.
    if (it == j.end() || !check.ExpectObject(*it, std::string("/") + group)) return;
    for (auto& [name, v] : it->items()) {
      const std::string path = std::string("/") + group + "/" + platform::PointerStep(name);
      // Ends this group only. The later groups are still read, but the recorded fault makes the
      // whole call fail at the end.
      if (!check.ExpectObject(v, path)) return;
      // The control's own name stands in when the file gives no description.
      std::string description = name;
      check.Optional(v, "description", path, description);
      read(name, v, path, std::move(description));
    }
  };
  each("buttons", [&](const std::string& name, const json& v, const std::string&, std::string description) {
    ButtonBinding bb;
    bb.keys = Strings(v, "keys");
    bb.gamepad = Strings(v, "gamepad");
    bb.description = std::move(description);
    b.buttons[name] = std::move(bb);
  });
  each("joysticks", [&](const std::string& name, const json& v, const std::string& path, std::string description) {
    JoystickBinding jb;
    jb.keys = Directions(v);
    check.Optional(v, "gamepadStick", path, jb.gamepadStick);
    // The fresh binding's own area is the fallback, so the defaults live in the binding type and
    // not here.
    jb.area = Area(v, jb.area);
    check.Optional(v, "radius", path, jb.radius);
    check.Optional(v, "deadZone", path, jb.deadZone);
    jb.description = std::move(description);
    b.joysticks[name] = std::move(jb);
  });
  each("drags", [&](const std::string& name, const json& v, const std::string& path, std::string description) {
    DragBinding db;
    db.area = Area(v, db.area);
    check.Optional(v, "mouseButton", path, db.mouseButton);
    check.Optional(v, "gamepadStick", path, db.gamepadStick);
    check.Optional(v, "gamepadSpeed", path, db.gamepadSpeed);
    db.keys = Directions(v);
    check.Optional(v, "keySpeed", path, db.keySpeed);
    db.description = std::move(description);
    b.drags[name] = std::move(db);
  });
  if (!check.ok()) return failed();
  return b;
}

std::optional<InputBindings> InputBindings::Load(const std::filesystem::path& file, std::string* error) {
  json j;
  // The path doubles as the document's name in messages, for read faults here and for content
  // faults in FromJson.
  if (const platform::LoadStatus read = platform::ReadJsonFile(file, file.string(), j); !read.ok) {
    if (error) *error = read.message;
    return std::nullopt;
  }
  return FromJson(j, error, file.string());
}

// Gives one pair per control, its description and how to use it: joysticks first, then drags, then
// buttons.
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
    // The prefix tells pad buttons from keys: key "Space" with pad button "a" reads "Space, pad
    // a".
    for (const std::string& g : bb.gamepad) how.push_back("pad " + g);
    out.push_back({bb.description, Join(how, ", ")});
  }
  return out;
}

}  // namespace engine::input

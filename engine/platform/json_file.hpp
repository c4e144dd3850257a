#pragma once
// The one reader of JSON data files (scenes, templates, resources, settings, bindings, scripts,
// string tables, materials), and checked reads of the values in them. Whatever a file holds,
// reading it refuses with a LoadStatus (the file, the JSON pointer, what was expected); it never
// throws and never recurses deeper than kMaxJsonDepth.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/load_status.hpp"

namespace engine::platform {

// Arrays and objects nested deeper than this are refused before parsing: everything that walks
// a document (copies, dumps, the scene builder) recurses once per level.
inline constexpr int kMaxJsonDepth = 256;
// A data file larger than this is refused unread.
inline constexpr std::uintmax_t kMaxJsonFileBytes = 64u << 20;

// Why `path` cannot name a file (a part over 255 bytes, the whole over 4096); empty if fine.
std::string CheckPathLength(const std::filesystem::path& path);

// Reads and parses `file`; `shown` names it in the status ("scenes/Game.json", or the path as
// the player gave it). Refuses a missing file, a folder, an over-long path, a file too large,
// malformed JSON (with line and column), a number out of range and nesting too deep.
LoadStatus ReadJsonFile(const std::filesystem::path& file, const std::string& shown, nlohmann::json& out);
// The same for text already in memory.
LoadStatus ParseJsonText(std::string_view text, const std::string& shown, nlohmann::json& out);

// "an integer", "a string", ... for messages.
std::string JsonTypeName(const nlohmann::json& value);

// Checked reads of outside data: a value of another type fails the status with the file, the
// JSON pointer and what was expected, where `value(key, default)` would throw. After the first
// failure every read is refused, so a loader may check once at the end.
class JsonChecker {
 public:
  explicit JsonChecker(std::string file) : file_(std::move(file)) {}

  // Reads `key` of `object` (at pointer `path`) into `out`; an absent key leaves `out` as it is.
  bool Optional(const nlohmann::json& object, std::string_view key, const std::string& path, bool& out);
  bool Optional(const nlohmann::json& object, std::string_view key, const std::string& path, int& out);
  bool Optional(const nlohmann::json& object, std::string_view key, const std::string& path, float& out);
  bool Optional(const nlohmann::json& object, std::string_view key, const std::string& path, double& out);
  bool Optional(const nlohmann::json& object, std::string_view key, const std::string& path, std::string& out);
  // The value itself (an element of an array, a required key).
  bool Read(const nlohmann::json& value, const std::string& path, bool& out);
  bool Read(const nlohmann::json& value, const std::string& path, int& out);
  bool Read(const nlohmann::json& value, const std::string& path, float& out);
  bool Read(const nlohmann::json& value, const std::string& path, double& out);
  bool Read(const nlohmann::json& value, const std::string& path, std::string& out);
  // True when `value` is an object (or an array); else fails saying so.
  bool ExpectObject(const nlohmann::json& value, const std::string& path);
  bool ExpectArray(const nlohmann::json& value, const std::string& path);

  bool Fail(const std::string& path, std::string what);
  bool ok() const { return status_.ok; }
  const LoadStatus& status() const { return status_; }

 private:
  template <class T>
  bool OptionalOf(const nlohmann::json& object, std::string_view key, const std::string& path, T& out);
  bool Expected(const std::string& path, const nlohmann::json& got, const char* expected);

  std::string file_;
  LoadStatus status_;
};

// A key as a JSON pointer step ("a/b" becomes "a~1b").
std::string PointerStep(std::string_view key);

}  // namespace engine::platform

#pragma once
// Reads the input module's JSON files (bindings, scripts), which may live outside the assets.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::input {

// The parsed file, or nullopt with `error` naming the file and what went wrong.
inline std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = file.string() + " is not valid JSON";
    return std::nullopt;
  }
  return j;
}

}  // namespace engine::input

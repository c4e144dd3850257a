#pragma once
// Reads a module's settings file: one JSON object, whose keys the module then picks out.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::platform {

// The file's object, or nullopt with `why` saying what went wrong ("cannot be opened", "not valid
// JSON: ...", "expected an object"), for the caller to put after the file's name.
std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& file, std::string* why);

}  // namespace engine::platform

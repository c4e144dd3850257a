#pragma once
// Reading JSON data files from the asset folders.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/load_status.hpp"
#include "engine/platform/json_file.hpp"

namespace engine::data {

// Why `relative` may not name an asset (absolute, empty, climbing out with "..", or too long);
// empty if fine.
std::string CheckAssetRelativePath(std::string_view relative);

// Reads and parses an asset file ("scenes/Game.json") through the one JSON reader
// (engine/platform/json_file.hpp), which refuses whatever the file holds with a status.
LoadStatus ReadJsonAsset(const std::string& relative, nlohmann::json& out);

// The same, kept in memory while the file is unchanged (templates are read once per scene, not
// once per instance).
std::shared_ptr<const nlohmann::json> ReadJsonAssetCached(const std::string& relative, LoadStatus& status);

using platform::PointerStep;

}  // namespace engine::data

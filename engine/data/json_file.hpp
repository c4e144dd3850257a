#pragma once
// Reading JSON data files from the asset folders.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/load_status.hpp"

namespace engine::data {

// Why `relative` may not name an asset (absolute, empty, or climbing out with ".."); empty if fine.
std::string CheckAssetRelativePath(std::string_view relative);

// Reads and parses an asset file ("scenes/Game.json"). A syntax error is reported with its line
// and column.
LoadStatus ReadJsonAsset(const std::string& relative, nlohmann::json& out);

// The same, kept in memory while the file is unchanged (templates are read once per scene, not
// once per instance).
std::shared_ptr<const nlohmann::json> ReadJsonAssetCached(const std::string& relative, LoadStatus& status);

// A key as a JSON pointer step ("a/b" becomes "a~1b").
std::string PointerStep(std::string_view key);

}  // namespace engine::data

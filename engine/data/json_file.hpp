#pragma once
// Reading JSON data files from the asset folders.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Names the asset files a parsed file leads to (a scene's templates, say), appending to `out`.
using JsonAssetLinks = std::function<void(const nlohmann::json& document, std::vector<std::string>& out)>;
// Reads `files`, and every file `links` finds in a file read, on several threads into the cache
// ReadJsonAssetCached keeps, each file once. What is kept is what a read one by one would keep;
// a file that cannot be read is left for its reader to report. `links` runs on those threads.
void PrefetchJsonAssets(const std::vector<std::string>& files, const JsonAssetLinks& links);

using platform::PointerStep;

}  // namespace engine::data

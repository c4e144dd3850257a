/*
 * Reads a named resource through the JSON asset reader on first use and hands out a plain pointer
 * to a document that a static map owns. Later calls for the same file return that document without
 * looking at the disk again, until the map is cleared, which ends every pointer handed out.
 */
#include "engine/data/resources.hpp"

#include <map>
#include <memory>
#include <string>

#include "engine/data/json_file.hpp"
#include "engine/platform/paths.hpp"

namespace engine::data {

namespace {
// Keyed by the file found, so a change of asset folder never serves another folder's file.
std::map<std::string, std::unique_ptr<const nlohmann::json>>& Cache() {
  static std::map<std::string, std::unique_ptr<const nlohmann::json>> cache;
  return cache;
}
}  // namespace

const nlohmann::json* LoadResource(std::string_view name, LoadStatus* status) {
  const std::string relative = "resources/" + std::string(name) + ".json";
  LoadStatus local;
  LoadStatus& out = status ? *status : local;
  out = {};
  // An empty name would give "resources/.json", which has no ".." or leading slash for the path
  // check to catch.
  if (name.empty()) {
    out = LoadStatus::Fail(relative, "", "a resource needs a name");
    return nullptr;
  }
  if (std::string why = CheckAssetRelativePath(relative); !why.empty()) {
    out = LoadStatus::Fail(relative, "", why);
    return nullptr;
  }
  const std::string key = platform::AssetPath(relative).string();
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  auto json = std::make_unique<nlohmann::json>();
  out = ReadJsonAsset(relative, *json);
  if (!out.ok) return nullptr;
  return cache.emplace(key, std::move(json)).first->second.get();
}

void ClearResourceCache() { Cache().clear(); }

}  // namespace engine::data

#include "engine/data/json_file.hpp"

#include <filesystem>
#include <map>

#include "engine/platform/paths.hpp"

namespace engine::data {

std::string CheckAssetRelativePath(std::string_view relative) {
  if (relative.empty()) return "an asset path cannot be empty";
  const std::filesystem::path p{std::string(relative)};
  if (p.is_absolute() || relative.front() == '/') return "an asset path must be relative to the asset folder";
  for (const auto& part : p)
    if (part == "..") return "an asset path cannot leave the asset folder (\"..\")";
  return platform::CheckPathLength(p);
}

LoadStatus ReadJsonAsset(const std::string& relative, nlohmann::json& out) {
  if (std::string why = CheckAssetRelativePath(relative); !why.empty()) return LoadStatus::Fail(relative, "", why);
  return platform::ReadJsonFile(platform::AssetPath(relative), relative, out);
}

std::shared_ptr<const nlohmann::json> ReadJsonAssetCached(const std::string& relative, LoadStatus& status) {
  struct Entry {
    std::filesystem::file_time_type stamp;
    std::uintmax_t size = 0;
    std::shared_ptr<const nlohmann::json> json;
  };
  static std::map<std::string, Entry> cache;
  status = {};
  if (std::string why = CheckAssetRelativePath(relative); !why.empty()) {
    status = LoadStatus::Fail(relative, "", why);
    return nullptr;
  }
  const std::filesystem::path file = platform::AssetPath(relative);
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(file, ec);
  const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
  const std::string key = file.string();
  if (!ec) {
    if (auto it = cache.find(key); it != cache.end() && it->second.stamp == stamp && it->second.size == size)
      return it->second.json;
  }
  auto json = std::make_shared<nlohmann::json>();
  status = ReadJsonAsset(relative, *json);
  if (!status.ok) {
    cache.erase(key);
    return nullptr;
  }
  if (!ec) cache[key] = Entry{stamp, size, json};
  return json;
}

}  // namespace engine::data

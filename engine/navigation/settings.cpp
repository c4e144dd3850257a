#include "engine/navigation/settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/platform/json_settings.hpp"
#include "engine/platform/paths.hpp"

namespace engine::nav {

int Settings::AreaFromName(const std::string& name) const {
  for (int i = 0; i < kAreaCount; ++i)
    if (!name.empty() && areaNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

namespace {

std::vector<std::string> Names(const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  for (const auto& n : j.at(key)) out.push_back(n.get<std::string>());
  return out;
}

}  // namespace

std::optional<Settings> LoadSettings(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Settings> {
    if (error) *error = file.string() + ": " + why;
    return std::nullopt;
  };
  std::string why;
  const std::optional<nlohmann::json> parsed = platform::ReadJsonObjectFile(file, &why);
  if (!parsed) return fail(why);
  const nlohmann::json& j = *parsed;
  Settings s;
  try {
    if (j.contains("agent")) {
      const auto& a = j.at("agent");
      s.agentRadius = a.value("radius", s.agentRadius);
      s.agentHeight = a.value("height", s.agentHeight);
      s.agentMaxClimb = a.value("maxClimb", s.agentMaxClimb);
      s.agentMaxSlope = a.value("maxSlope", s.agentMaxSlope);
    }
    s.cellSize = j.value("cellSize", s.cellSize);
    s.cellHeight = j.value("cellHeight", s.cellHeight);
    s.tileSize = j.value("tileSize", s.tileSize);
    s.maxObstacles = j.value("maxObstacles", s.maxObstacles);
    s.offMeshLinkRadius = j.value("offMeshLinkRadius", s.offMeshLinkRadius);
    if (j.contains("walkableLayers")) s.walkableLayers = Names(j, "walkableLayers");
    if (j.contains("blockingLayers")) s.blockingLayers = Names(j, "blockingLayers");
    if (j.contains("areas")) {
      for (const auto& a : j.at("areas")) {
        const int index = a.at("index").get<int>();
        if (index < 0 || index >= kAreaCount) return fail("area index " + std::to_string(index) + " is not 0 to 15");
        const float cost = a.value("cost", 1.f);
        if (!(cost >= 1.f)) return fail("area " + std::to_string(index) + ": a cost below 1 breaks the path search");
        s.areaCosts[static_cast<size_t>(index)] = cost;
        s.areaNames[static_cast<size_t>(index)] = a.value("name", std::string());
      }
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string("wrong value type: ") + e.what());
  }
  // The grid limits of the tile builder: tiles at most 255 voxels wide, climbs and ceilings of
  // at least a few voxels.
  if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f)) return fail("cell sizes must be positive");
  if (s.tileSize < 8 || s.tileSize > 255) return fail("\"tileSize\" must be 8 to 255 voxels");
  if (!(s.agentRadius >= 0.f)) return fail("agent radius must not be negative");
  if (!(s.agentHeight >= 3.f * s.cellHeight)) return fail("agent height must span at least three voxels");
  if (!(s.agentMaxClimb >= 0.f)) return fail("agent climb must not be negative");
  if (!(s.agentMaxSlope >= 0.f && s.agentMaxSlope < 90.f)) return fail("agent slope must be 0 to 90 degrees");
  if (s.maxObstacles < 1 || s.maxObstacles > 65535) return fail("\"maxObstacles\" must be 1 to 65535");
  if (!(s.offMeshLinkRadius > 0.f)) return fail("\"offMeshLinkRadius\" must be positive");
  return s;
}

Settings LoadProjectSettings() {
  const std::filesystem::path file = platform::AssetPath("settings/navigation.json");
  std::string error;
  if (auto s = LoadSettings(file, &error)) return *s;
  Log().warn("navigation settings: {}; using the defaults", error);
  return Settings{};
}

}  // namespace engine::nav

/*
 * Reads the navigation settings file into plain file structs, copies them to Settings and checks
 * the values. LoadSettings returns either a complete result that passed each check or nothing,
 * with a message for the first problem met; LoadProjectSettings turns such a failure into a
 * warning and the built-in defaults. AreaFromName finds an area's index from the names stored in
 * the settings.
 */
#include "engine/navigation/settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/fields.hpp"
#include "engine/data/resources.hpp"
#include "engine/platform/paths.hpp"

namespace engine::nav {

// Returns the lowest index when two areas share a name and -1 when none matches. An empty name
// never matches; otherwise it would find the first area that has no name.
int Settings::AreaFromName(const std::string& name) const {
  for (int i = 0; i < kAreaCount; ++i)
    if (!name.empty() && areaNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

namespace {

// The file as written; every key it may hold is listed here, so a misspelt one is an error.
struct AgentFile {
  float radius = 0.3f, height = 1.8f, maxClimb = 0.3f, maxSlope = 45.f;
  static void Describe(Fields<AgentFile>& f) {
    f("radius", &AgentFile::radius)("height", &AgentFile::height)("maxClimb", &AgentFile::maxClimb)(
        "maxSlope", &AgentFile::maxSlope);
  }
};

struct AreaFile {
  // Starts out of range, so an entry that sets no index fails the check in LoadSettings instead of
  // changing area 0.
  int index = -1;
  std::string name;
  float cost = 1.f;
  static void Describe(Fields<AreaFile>& f) {
    f("index", &AreaFile::index)("name", &AreaFile::name)("cost", &AreaFile::cost);
  }
};

struct SettingsFile {
  AgentFile agent;
  float cellSize = 0.15f, cellHeight = 0.02f;
  // Tile size counts cells: 48 cells of 0.15 m make a tile 7.2 m wide.
  int tileSize = 48, maxObstacles = 128;
  float offMeshLinkRadius = 0.5f;
  std::vector<std::string> walkableLayers{"Default"};
  std::vector<std::string> blockingLayers;
  std::vector<AreaFile> areas;
  static void Describe(Fields<SettingsFile>& f) {
    f("agent", &SettingsFile::agent)("cellSize", &SettingsFile::cellSize)("cellHeight", &SettingsFile::cellHeight)(
        "tileSize", &SettingsFile::tileSize)("maxObstacles", &SettingsFile::maxObstacles)(
        "offMeshLinkRadius", &SettingsFile::offMeshLinkRadius)("walkableLayers", &SettingsFile::walkableLayers)(
        "blockingLayers", &SettingsFile::blockingLayers)("areas", &SettingsFile::areas);
  }
};

}  // namespace

std::optional<Settings> LoadSettings(const std::filesystem::path& file, std::string* error) {
  const std::string shown = file.string();
  // Writes the message only when the caller passed a string, and returns an empty result so that
  // each check can fail in one statement.
  auto fail = [&](const std::string& path, const std::string& why) -> std::optional<Settings> {
    if (error) *error = data::LoadStatus::Fail(shown, path, why).message;
    return std::nullopt;
  };
  SettingsFile f;
  if (data::LoadStatus status = data::LoadRecordFile(file, shown, f); !status.ok) {
    if (error) *error = status.message;
    return std::nullopt;
  }
  Settings s;
  s.agentRadius = f.agent.radius;
  s.agentHeight = f.agent.height;
  s.agentMaxClimb = f.agent.maxClimb;
  s.agentMaxSlope = f.agent.maxSlope;
  s.cellSize = f.cellSize;
  s.cellHeight = f.cellHeight;
  s.tileSize = f.tileSize;
  s.maxObstacles = f.maxObstacles;
  s.offMeshLinkRadius = f.offMeshLinkRadius;
  s.walkableLayers = f.walkableLayers;
  s.blockingLayers = f.blockingLayers;
  for (size_t i = 0; i < f.areas.size(); ++i) {
    const AreaFile& a = f.areas[i];
    const std::string path = "/areas/" + std::to_string(i);
    if (a.index < 0 || a.index >= kAreaCount)
      return fail(path + "/index", "area index " + std::to_string(a.index) + " is not 0 to 15");
    // Detour's A* estimates the remaining cost from straight-line distance, and a cheaper area
    // would make that estimate too high. The negated comparison also rejects NaN, as do the
    // negated checks below.
    if (!(a.cost >= 1.f)) return fail(path + "/cost", "area " + std::to_string(a.index) + ": a cost below 1 breaks the path search");
    // A later entry for the same index replaces an earlier one, cost and name together, so an
    // entry without a name blanks the stored name.
    s.areaCosts[static_cast<size_t>(a.index)] = a.cost;
    s.areaNames[static_cast<size_t>(a.index)] = a.name;
  }
  // The grid limits of the tile builder: tiles at most 255 voxels wide, climbs and ceilings of
  // at least a few voxels.
  if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f)) return fail("", "cell sizes must be positive");
  if (s.tileSize < 8 || s.tileSize > 255) return fail("/tileSize", "\"tileSize\" must be 8 to 255 voxels");
  if (!(s.agentRadius >= 0.f)) return fail("/agent/radius", "agent radius must not be negative");
  // With a cellHeight of 0.02 the lowest height accepted is about 0.06 m.
  if (!(s.agentHeight >= 3.f * s.cellHeight)) return fail("/agent/height", "agent height must span at least three voxels");
  if (!(s.agentMaxClimb >= 0.f)) return fail("/agent/maxClimb", "agent climb must not be negative");
  if (!(s.agentMaxSlope >= 0.f && s.agentMaxSlope < 90.f)) return fail("/agent/maxSlope", "agent slope must be 0 to 90 degrees");
  if (s.maxObstacles < 1 || s.maxObstacles > 65535) return fail("/maxObstacles", "\"maxObstacles\" must be 1 to 65535");
  if (!(s.offMeshLinkRadius > 0.f)) return fail("/offMeshLinkRadius", "\"offMeshLinkRadius\" must be positive");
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

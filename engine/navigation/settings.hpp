#pragma once
// Project navigation settings: the agent the mesh is baked for, the voxel grid, which physics
// layers make walkable ground and which only block, and the traversal cost of each area. Read
// from assets/settings/navigation.json.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::nav {

// Areas are numbered 0 to 15; a mask has one bit per area.
inline constexpr int kAreaCount = 16;
inline constexpr int kAllAreas = -1;
inline constexpr int kWalkableArea = 0;  // ground the bake finds
inline constexpr int kJumpArea = 2;      // authored jump links
inline constexpr int kClimbArea = 4;     // authored climb links

struct Settings {
  float agentRadius = 0.3f;     // m: the mesh keeps this far from walls
  float agentHeight = 1.8f;     // m: lowest ceiling still walked under
  float agentMaxClimb = 0.3f;   // m: highest step walked up without a link
  float agentMaxSlope = 45.f;   // degrees: steeper ground is not walkable
  float cellSize = 0.15f;       // m: voxel width on the ground plane
  float cellHeight = 0.02f;     // m: voxel height; the mesh surface is this exact
  int tileSize = 48;            // voxels per tile edge (carving rebuilds one tile at a time)
  int maxObstacles = 128;       // carving obstacles alive at once
  float offMeshLinkRadius = 0.5f;  // m: how far a link end may lie from the mesh and still join it
  // Layer names: the tops of colliders on walkable layers become ground; colliders on blocking
  // layers are solid but never walked on. A layer in neither list is ignored by the bake.
  std::vector<std::string> walkableLayers{"Default"};
  std::vector<std::string> blockingLayers;
  std::array<float, kAreaCount> areaCosts;  // cost per metre in each area
  std::array<std::string, kAreaCount> areaNames;

  Settings() {
    areaCosts.fill(1.f);
    areaNames[kWalkableArea] = "Walkable";
    areaNames[1] = "Not Walkable";
    areaNames[kJumpArea] = "Jump";
    areaNames[kClimbArea] = "Climb";
  }
  // The area named so, or -1.
  int AreaFromName(const std::string& name) const;
  bool operator==(const Settings&) const = default;
};

// Reads a settings file through the record loader: a key it does not know, a value of another
// type or out of range is an error naming its JSON path.
std::optional<Settings> LoadSettings(const std::filesystem::path& file, std::string* error);
// The project's file, or the defaults (with a logged warning) when it is missing or broken.
Settings LoadProjectSettings();

}  // namespace engine::nav

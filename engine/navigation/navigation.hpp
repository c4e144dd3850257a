#pragma once
// The navigation of one World, over Recast/Detour. Install puts it into the frame: once per
// frame, on game time, after the frame's routines, it recuts the mesh under carving obstacles
// that changed, then moves every enabled agent.
//
// The mesh is baked from the static geometry of the live scenes: enabled, non-trigger colliders
// on the settings' walkable or blocking layers whose objects have no dynamic (non-kinematic)
// Rigidbody, no NavMeshAgent and no NavMeshObstacle above them; plus the enabled OffMeshLinks.
// It is tiled, so a carving obstacle rebuilds only the tiles it touches.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/navigation/nav_types.hpp"
#include "engine/navigation/settings.hpp"

namespace engine {
class World;
}

namespace engine::nav {

namespace detail {
class Impl;
}

// A box in world space (unrotated) that limits what a bake collects.
struct BakeVolume {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};
};

struct BakeStats {
  bool ok = false;         // a mesh was made (false: no geometry, or the build failed)
  int sourceTriangles = 0;  // triangles rasterised from the colliders
  int tiles = 0;           // mesh tiles (one per tile column and floor layer)
  int polygons = 0;
  int offMeshLinks = 0;    // links that joined the mesh at both ends (each direction once)
  double milliseconds = 0;  // wall time of the bake, for the logs and benchmarks
  bool voxelisedAhead = false;  // the voxels came from work started as the scene was built
};

class Navigation {
 public:
  Navigation(World& world, const Settings& settings);
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // The navigation installed on `world`; asserts when none is.
  static Navigation& Of(const World& world);
  // The navigation installed on `world`, or null.
  static Navigation* Find(const World& world);
  // The navigation of World::Current(), or null.
  static Navigation* Current();

  // Replaces the mesh with a new bake; agents are placed on it again and find their paths anew.
  BakeStats Bake(const BakeVolume* volume = nullptr);
  void Clear();
  bool hasMesh() const;

  // The mesh point nearest `point` by straight-line distance, when it lies within maxDistance,
  // on an area of the mask.
  std::optional<NavMeshHit> SamplePosition(glm::vec3 point, float maxDistance, int areaMask = kAllAreas) const;
  // A path between the mesh points near `from` and `to`; true when complete or partial.
  bool CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, NavMeshPath& path) const;
  // Walks a straight line along the mesh from the point near `from` toward `to`: the hit where
  // an edge stops it, or nothing when it gets there.
  std::optional<NavMeshHit> Raycast(glm::vec3 from, glm::vec3 to, int areaMask = kAllAreas) const;

  // Brings the carving of every obstacle up to date now, outside the frame.
  void SyncObstacles();
  // One navigation step of `dt` seconds of game time: obstacles, then agents.
  void Update(float dt);

  const Settings& settings() const;
  // Bumped whenever the mesh changes (a bake, a clear, a recut).
  uint64_t revision() const;
  const BakeStats& lastBake() const;

  detail::Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<detail::Impl> impl_;
};

// Puts navigation into the world (once; later calls return the same one) with the project's
// settings. It lives as long as the world and is torn down after the world's last scene object.
Navigation& Install(World& world);
Navigation& Install(World& world, const Settings& settings);

// The current world's queries, for game code; with no navigation they find nothing.
std::optional<NavMeshHit> SamplePosition(glm::vec3 point, float maxDistance, int areaMask = kAllAreas);
bool CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, NavMeshPath& path);
std::optional<NavMeshHit> Raycast(glm::vec3 from, glm::vec3 to, int areaMask = kAllAreas);

}  // namespace engine::nav

#pragma once
// Inside the navigation module only: the Detour objects of one world's navigation and the
// simulation state of its agents and obstacles. Recast and Detour use the same right-handed,
// Y-up metres as the engine, so positions pass through unchanged.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/object.hpp"
#include "engine/navigation/detail/geometry.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/nav_mesh_obstacle.hpp"
#include "engine/navigation/navigation.hpp"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace engine::nav::detail {

inline const float* F(const glm::vec3& v) { return glm::value_ptr(v); }
inline glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 8;
constexpr int kMaxStraightPath = 512;
constexpr int kMaxSearchNodes = 4096;

class Impl;

// An agent's whole straight path as Detour strings it from `pos` to `target` through `polys`
// on mesh revision `revision`. It holds while all four stay as they were: the remaining
// distance, the path handed out and the first corners of the walk read it instead of stringing
// the corridor again.
struct StraightPathMemo {
  bool valid = false;
  glm::vec3 pos{0.f};
  glm::vec3 target{0.f};
  uint64_t revision = 0;
  std::vector<dtPolyRef> polys;
  std::vector<float> verts;  // three per corner
  std::vector<unsigned char> flags;
  std::vector<dtPolyRef> refs;
  int count = 0;
  // What the stringing reads of the mesh, kept while the polygons it was read for stay on mesh
  // revision `meshRevision`: the portal between each polygon of `polys` and the next, fetched
  // when first needed, and the target put onto the last polygon.
  struct Portal {
    float left[3];
    float right[3];
    unsigned char toType = 0;
    bool fetched = false;
    bool found = false;
  };
  std::vector<Portal> portals;
  uint64_t meshRevision = 0;
  bool endKept = false;
  dtPolyRef endRef = 0;
  glm::vec3 endFor{0.f};
  float endOnPoly[3] = {0.f, 0.f, 0.f};
};

struct AgentState {
  Impl* nav = nullptr;
  Ref<NavMeshAgent> agent;
  dtPathCorridor corridor;
  bool placed = false;     // on the mesh: the corridor holds its polygon and position
  glm::vec3 written{0.f};  // the Transform position the agent last wrote or took over
  uint64_t revision = 0;   // mesh revision the corridor's polygons belong to
  glm::vec3 velocity{0.f};
  float speed = 0.f;  // m/s along the path
  bool hasPath = false;
  PathStatus status = PathStatus::Invalid;
  glm::vec3 requested{0.f};  // the destination as asked for, kept to plan again after a recut
  float remaining = 0.f;
  bool remainingDirty = true;
  // The link the agent stands on.
  bool onLink = false;
  OffMeshLinkData link;
  float linkProgress = 0.f;  // 0 to 1 across the link while crossing by itself
  NavMeshPath pathView;      // what NavMeshAgent::path() hands out
  StraightPathMemo straight;
  std::vector<dtPolyRef> moveUndo;  // the corridor before a move along the surface, to go back to
};

// Where and how an obstacle carves now.
struct ObstaclePose {
  ObstacleShape shape = ObstacleShape::Cylinder;
  glm::vec3 center{0.f};   // world
  glm::vec3 extents{0.f};  // box: half edges; cylinder: radius, half height, radius
  float yaw = 0.f;         // radians about +Y
  glm::vec3 rim{0.f};
};

// A carving obstacle and the cut it makes in the mesh.
struct ObstacleRecord {
  Ref<NavMeshObstacle> obstacle;
  bool cut = false;  // `cutShape` is in the mesh (or queued to be)
  // The cut as the tile cache's builder marks it (type and shape), with the layers it touches.
  dtTileCacheObstacle cutShape{};
  // The pose and shape the cut was made for.
  glm::vec3 position{0.f};
  glm::vec3 rim{0.f};  // a point on the shape's rim, to notice turns by distance too
  ObstacleShape shape = ObstacleShape::Cylinder;
  glm::vec3 extents{0.f};
  bool warnedNoRoom = false;  // the full pool is told once, not every frame
  bool refused = false;       // its cut would close a passage: left uncut at the pose above
  bool toldRefused = false;   // the log has said so since it last carved
  // What the pose was worked out from when it last left the cut or the refusal as it was, bit
  // for bit (ObstacleInputs): while it stays so, the obstacle is passed over.
  std::array<float, 20> still{};
  bool stillKept = false;
};

// Where a link's start lies in the tile cache: the tile layer that gets its connection.
struct LinkRecord {
  LinkSource source;
  int tx = 0, ty = 0, layer = -1;
  unsigned int userId = 0;
};

// A path query as asked and answered on mesh revision `revision`.
struct PathQueryMemo {
  bool used = false;
  glm::vec3 from{0.f};
  glm::vec3 to{0.f};
  int areaMask = 0;
  uint64_t revision = 0;
  bool found = false;
  NavMeshPath path;
};

// The mesh tiles a layer of the cache was last built into, each with the layer's cells as the
// cuts marked them, newest first: a tile is made from those cells alone, so a layer rebuilt with
// the same cells again (a refused cut taken back, a door shut again, a door turned by less than a
// cell) takes a copy instead of being built anew.
struct LayerTiles {
  struct Entry {
    std::vector<unsigned char> areas;  // the layer's cell areas with the cuts marked
    bool empty = false;                // the layer made no polygons
    std::vector<unsigned char> data;
  };
  std::array<Entry, 3> kept;
  int count = 0;
};

class MeshProcess;
class Compressor;
struct PreparedBake;

class Impl {
 public:
  Impl(World& world, const Settings& settings);
  ~Impl();

  World& world;
  Settings settings;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtTileCache* cache = nullptr;
  std::unique_ptr<dtTileCacheAlloc> alloc;
  std::unique_ptr<Compressor> compressor;
  std::unique_ptr<MeshProcess> process;
  std::vector<LinkRecord> links;
  std::vector<std::unique_ptr<AgentState>> agents;
  std::vector<std::unique_ptr<ObstacleRecord>> obstacles;
  bool recutPending = false;  // an obstacle's cut was taken out since the last sync
  // Layers whose mesh tiles are to be built again, in the order they were asked for, and the
  // cuts taken out since the last build (their room stays taken until then).
  std::vector<dtCompressedTileRef> pendingLayers;
  int pendingRemovals = 0;
  std::unordered_map<dtCompressedTileRef, LayerTiles> layerTiles;
  // The last path queries answered: asked again on the same mesh (a marker that refreshes its
  // trail while the player stands), they are answered from here.
  mutable std::array<PathQueryMemo, 4> pathQueries;
  mutable std::unordered_map<int, dtQueryFilter> filters;  // by area mask (Filter)
  mutable size_t nextPathQuery = 0;
  uint64_t revision = 1;
  BakeStats last;
  // Threads a bake voxelises and builds its tiles on; 0: one per core, up to eight; 1: the tiles
  // are built by the tile cache itself.
  int bakeThreads = 0;
  uint64_t recutTilesBuilt = 0;  // mesh tiles recuts built, not taken from those kept

  // Voxelising started from a held scene, for the bake its surface makes as it wakes.
  std::unique_ptr<PreparedBake> prepared;

  // [Bake] tile_builder.cpp
  BakeStats Bake(const BakeVolume* volume);
  // Starts voxelising, on a thread of its own, what the one surface of `held` will bake as the
  // scene wakes, counting the objects of `held`, those kept across loads and, when `othersStay`,
  // those of the live scenes. Nothing when the scene has no surface or more than one.
  void PrepareBake(const Scene& held, bool othersStay);
  // The voxelising started ahead, when it was made from this very input; null otherwise.
  std::unique_ptr<PreparedBake> TakePreparedBake(const BakeVolume* volume, const SourceGeometry& g);
  void BuildMeshTiles(int tilesX, int tilesZ, int threads);
  // Builds the mesh tiles of the pending layers with the cuts that touch them (those not kept
  // from before) and puts them into the mesh in the order the layers were asked for.
  void BuildPendingLayers();
  void Clear();

  // [Queries] queries.cpp
  // The filter of an area mask, made once per mask with the settings' area costs.
  const dtQueryFilter& Filter(int areaMask) const;
  glm::vec3 PlaceExtents() const;
  // The polygon whose nearest point is nearest to `p` by straight-line distance within the box.
  bool Nearest(glm::vec3 p, glm::vec3 halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
               glm::vec3& nearest) const;
  std::optional<NavMeshHit> SamplePosition(glm::vec3 point, float maxDistance, int areaMask) const;
  bool FindPath(dtPolyRef startRef, glm::vec3 start, glm::vec3 target, const dtQueryFilter& filter,
                std::vector<dtPolyRef>& polys, glm::vec3& end, PathStatus& status) const;
  bool CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, NavMeshPath& path) const;
  void StraightPath(glm::vec3 start, glm::vec3 end, const dtPolyRef* polys, int count,
                    std::vector<glm::vec3>& corners) const;
  std::optional<NavMeshHit> Raycast(glm::vec3 from, glm::vec3 to, int areaMask) const;
  int AreaOf(dtPolyRef ref) const;

  // [Obstacles] obstacles.cpp
  void AddObstacle(NavMeshObstacle& o);
  void RemoveObstacle(NavMeshObstacle& o);
  void SyncObstacles();
  // Puts the obstacle's cut at `pose` into the mesh at the next build; false when the pool of
  // obstacles is full.
  bool AddCut(ObstacleRecord& r, const ObstaclePose& pose);
  // Takes the obstacle's cut out of the mesh at the next build.
  void RemoveCut(ObstacleRecord& r);
  void QueueLayers(const dtTileCacheObstacle& shape);
  // A point of the mesh beside a cut, or where an agent stands.
  struct PassageProbe {
    glm::vec3 point{0.f};
    bool agent = false;
    size_t group = 0;  // the first probe this one reaches over the mesh before the cut
  };
  // Mesh points round a pose about to be cut, and the agents near it, grouped by which reach
  // each other; taken before the cut.
  std::vector<PassageProbe> PassageProbes(const ObstaclePose& pose) const;
  // With the cut in the mesh: whether two of the probes that reached each other before no
  // longer do.
  bool ClosesAPassage(const std::vector<PassageProbe>& before) const;
  // A point as a path search over every area starts or ends at it: its nearest polygon (0:
  // none) and the nearest point on it.
  struct MeshSpot {
    dtPolyRef ref = 0;
    glm::vec3 at{0.f};
  };
  MeshSpot Spot(glm::vec3 p) const;
  // A complete path leads from a to b over every area.
  bool Joined(const MeshSpot& a, const MeshSpot& b) const;
  mutable std::vector<dtPolyRef> pathScratch;
  // Whether the mesh's links lead from polygon `from` to `to` over every area at all. What one
  // start reaches is kept in `reached` while the mesh stays as it is: the passage checks ask
  // from the same few starts many times.
  bool Reaches(dtPolyRef from, dtPolyRef to) const;
  mutable std::unordered_map<dtPolyRef, std::vector<bool>> reached;  // by polygon (ReachIndex)
  mutable std::vector<int> reachBase;                                // per tile slot, the index of its first polygon
  int ReachIndex(dtPolyRef ref) const;

  // [Agents] agents.cpp
  AgentState* AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);
  void UpdateAgents(float dt);
  // After the mesh changed: every agent stands again (where its Transform is, after a bake;
  // where it stood, after a recut) and plans again to its destination.
  void ReplaceAgents(bool fromTransforms);
  void StepAgent(AgentState& s, NavMeshAgent& a, float dt);
  bool Place(AgentState& s, NavMeshAgent& a, glm::vec3 meshPoint);
  bool Plan(AgentState& s, NavMeshAgent& a, glm::vec3 target);
  void Write(AgentState& s, NavMeshAgent& a);
  float Remaining(AgentState& s);
  // The straight path of the agent's corridor from where it stands, strung again only when the
  // position, the corridor, its target or the mesh changed since the last time.
  const StraightPathMemo& CorridorPath(AgentState& s);
  // Puts into `m` the straight path from `pos` through `path` toward `target` that Detour would
  // string, from the new start and the kept corners behind it, when `path` is the end of the
  // kept corridor; false, leaving `m` as it was, when that cannot be known without stringing it
  // all.
  bool RestringFromTail(StraightPathMemo& m, glm::vec3 pos, glm::vec3 target, const dtPolyRef* path, int count);
  // Keeps the memo's portals and end point that still hold for `path` on this mesh (those of
  // the polygons it shares at its end with the memo's), lined up with `path`.
  void KeepMeshReads(StraightPathMemo& m, const dtPolyRef* path, int count) const;
  // dtNavMeshQuery::findStraightPath as Detour strings it (no crossings asked for), reading the
  // portals and the end point from `m`, which must be lined up with `path` (KeepMeshReads).
  dtStatus StringPath(StraightPathMemo& m, glm::vec3 start, glm::vec3 end, const dtPolyRef* path, int count,
                      float* verts, unsigned char* flags, dtPolyRef* refs, int* n, int max) const;
  // The corridor's next corners as dtPathCorridor::findCorners gives them (at most kMaxCorners,
  // none closer than a centimetre at the start, none past a link), taken from the kept straight
  // path when it still holds.
  int FindCorners(AgentState& s, const dtQueryFilter& filter, float* verts, unsigned char* flags, dtPolyRef* polys);
  void EnterLink(AgentState& s, NavMeshAgent& a, dtPolyRef linkRef);
  void FinishLink(AgentState& s, NavMeshAgent& a);
  // Moves along the surface toward `target`; false, having stayed where it was, when the move
  // would have landed farther than the target lies.
  bool MoveAlong(AgentState& s, NavMeshAgent& a, glm::vec3 target);
  // Moves `step` metres from `pos` along `heading` toward the polygon `ahead`, off a tile seam
  // when the move stalls on it.
  void StepToward(AgentState& s, NavMeshAgent& a, glm::vec3 pos, glm::vec3 heading, float step, dtPolyRef ahead);
  // Walks `step` metres along the corridor's corners, into a link when one starts on the way;
  // the heading of the last leg walked.
  glm::vec3 FollowCorners(AgentState& s, NavMeshAgent& a, float step);
  // Cuts the corridor short to the farthest of its next corners that lies in sight along the
  // mesh; false when nothing changed.
  bool StraightenCorridor(AgentState& s, NavMeshAgent& a);
};

}  // namespace engine::nav::detail

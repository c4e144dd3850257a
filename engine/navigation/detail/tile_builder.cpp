// The bake: colliders become triangles, each tile of the grid is voxelised into floor layers
// kept in the tile cache, and every layer is built into a mesh tile, both on several threads.
// Carving obstacles later rebuild single layers from the cache without voxelising again.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/work_threads.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/detail/nav_impl.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"

namespace engine::nav::detail {

// The cache keeps its layers as they are: they are small and a bake should not spend time
// squeezing them.
class Compressor final : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Runs for each layer the cache builds into a mesh tile: sets the polygons' areas and flags
// (flag bit = area bit, which is what area masks filter on) and hands over the links that start
// on this layer.
class MeshProcess final : public dtTileCacheMeshProcess {
 public:
  explicit MeshProcess(Impl& nav) : nav_(nav) {}

  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA || polyAreas[i] >= kAreaCount) polyAreas[i] = kWalkableArea;
      polyFlags[i] = static_cast<unsigned short>(1u << polyAreas[i]);
    }
    verts_.clear();
    radii_.clear();
    flags_.clear();
    areas_.clear();
    dirs_.clear();
    ids_.clear();
    for (const LinkRecord& l : nav_.links) {
      if (l.tx != params->tileX || l.ty != params->tileY || l.layer != params->tileLayer) continue;
      // The start must lie within the layer's height range for Detour to keep the link here;
      // it is snapped to the surface within the climb height anyway.
      glm::vec3 start = l.source.start;
      start.y = std::clamp(start.y, params->bmin[1], params->bmax[1]);
      const glm::vec3 end = l.source.end;
      verts_.insert(verts_.end(), {start.x, start.y, start.z, end.x, end.y, end.z});
      radii_.push_back(nav_.settings.offMeshLinkRadius);
      flags_.push_back(static_cast<unsigned short>(1u << l.source.area));
      areas_.push_back(static_cast<unsigned char>(l.source.area));
      dirs_.push_back(l.source.biDirectional ? static_cast<unsigned char>(DT_OFFMESH_CON_BIDIR) : 0);
      ids_.push_back(l.userId);
    }
    params->offMeshConCount = static_cast<int>(ids_.size());
    params->offMeshConVerts = verts_.data();
    params->offMeshConRad = radii_.data();
    params->offMeshConFlags = flags_.data();
    params->offMeshConAreas = areas_.data();
    params->offMeshConDir = dirs_.data();
    params->offMeshConUserID = ids_.data();
  }

 private:
  Impl& nav_;
  std::vector<float> verts_, radii_;
  std::vector<unsigned short> flags_;
  std::vector<unsigned char> areas_, dirs_;
  std::vector<unsigned int> ids_;
};

// One tile layer's compressed bytes, as the tile cache takes them.
struct LayerData {
  unsigned char* data = nullptr;
  int size = 0;
};

struct TileGrid {
  glm::vec3 origin{0.f};
  float top = 0.f;
  float tileWidth = 0.f;
  int tilesX = 0, tilesZ = 0;
};

namespace {

// Recast's messages go to the engine log, or wait in `held` to be logged later; its timers stay
// off.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::vector<std::string>* held = nullptr;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_PROGRESS) return;
    std::string text(msg, static_cast<size_t>(std::max(len, 0)));
    if (held) {
      held->push_back(std::move(text));
    } else {
      Log().warn("navigation bake: {}", text);
    }
  }
};

unsigned int NextPow2(unsigned int v) {
  unsigned int p = 1;
  while (p < v) p <<= 1;
  return p;
}

unsigned int Log2(unsigned int v) {
  unsigned int r = 0;
  while (v > 1) {
    v >>= 1;
    ++r;
  }
  return r;
}

// The most threads a bake voxelises on.
constexpr int kMaxBakeThreads = 8;

// Tile columns a bake may have: a 32-bit polygon reference keeps at most 12 bits for the tile.
constexpr int kMaxTileColumns = 4096;

// Voxelises one tile (with a border wide enough that erosion and edges match its neighbours)
// and appends its floor layers.
bool RasterizeTile(BuildContext& ctx, const Settings& s, const SourceGeometry& g, const TileGrid& grid, int tx,
                   int ty, dtTileCacheCompressor& comp, std::vector<LayerData>& out) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + 2 * cfg.borderSize;
  cfg.height = cfg.tileSize + 2 * cfg.borderSize;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = grid.origin.x + static_cast<float>(tx) * grid.tileWidth - border;
  cfg.bmin[1] = grid.origin.y;
  cfg.bmin[2] = grid.origin.z + static_cast<float>(ty) * grid.tileWidth - border;
  cfg.bmax[0] = grid.origin.x + static_cast<float>(tx + 1) * grid.tileWidth + border;
  cfg.bmax[1] = grid.top;
  cfg.bmax[2] = grid.origin.z + static_cast<float>(ty + 1) * grid.tileWidth + border;

  std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> solid(rcAllocHeightfield(), rcFreeHeightField);
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  std::vector<unsigned char> areas;
  bool any = false;
  for (const SourceGeometry::Chunk& c : g.chunks) {
    if (c.hi.x < cfg.bmin[0] || c.lo.x > cfg.bmax[0] || c.hi.z < cfg.bmin[2] || c.lo.z > cfg.bmax[2]) continue;
    if (c.hi.y < cfg.bmin[1] || c.lo.y > cfg.bmax[1]) continue;
    const int* tris = g.triangles.data() + static_cast<size_t>(c.firstTriangle) * 3;
    areas.assign(static_cast<size_t>(c.triangleCount), RC_NULL_AREA);
    if (c.walkable)
      rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), g.vertexCount(), tris, c.triangleCount,
                              areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), g.vertexCount(), tris, areas.data(), c.triangleCount, *solid,
                              cfg.walkableClimb))
      return false;
    any = true;
  }
  if (!any) return true;
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(rcAllocCompactHeightfield(),
                                                                             rcFreeCompactHeightfield);
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> lset(rcAllocHeightfieldLayerSet(),
                                                                                rcFreeHeightfieldLayerSet);
  if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) return false;

  for (int i = 0; i < lset->nlayers; ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
    std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    LayerData d;
    if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &d.data, &d.size)))
      return false;
    out.push_back(d);
  }
  return true;
}

// Voxelises every tile of the grid, on up to `threads` threads (0: one per core), and hands
// back their layers in row order, whatever thread made them: the same bytes in the same order
// as one thread makes them.
// With `held`, Recast's messages wait there, one list per tile, rather than going to the log.
bool RasterizeTiles(const Settings& s, const SourceGeometry& g, const TileGrid& grid, int threads,
                    dtTileCacheCompressor& comp, std::vector<LayerData>& out,
                    std::vector<std::vector<std::string>>* held = nullptr) {
  const int tiles = grid.tilesX * grid.tilesZ;
  std::vector<std::vector<LayerData>> perTile(static_cast<size_t>(tiles));
  if (held) held->assign(static_cast<size_t>(tiles), {});
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    BuildContext ctx;
    for (int i = next++; i < tiles && !failed; i = next++) {
      ctx.held = held ? &(*held)[static_cast<size_t>(i)] : nullptr;
      if (!RasterizeTile(ctx, s, g, grid, i % grid.tilesX, i / grid.tilesX, comp, perTile[static_cast<size_t>(i)]))
        failed = true;
    }
  };
  if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, std::min(tiles, kMaxBakeThreads));
  RunOnThreads(static_cast<size_t>(threads), work);
  for (std::vector<LayerData>& tileLayers : perTile) out.insert(out.end(), tileLayers.begin(), tileLayers.end());
  return !failed;
}

// The tile grid over the geometry's bounds; gives the tile columns it has, counted from the bounds
// before any voxel is made: a tiny cell size would otherwise bake for minutes into hundreds of
// megabytes, and past kMaxTileColumns the references overflow anyway.
double GridOver(const Settings& s, const SourceGeometry& g, TileGrid& grid) {
  grid.origin = g.lo;
  // The floor of the grid sits a voxel below the lowest geometry, on the voxel lattice, nudged
  // up a hair: Recast rounds span tops up, and a surface exactly on the lattice would otherwise
  // come out a whole voxel high.
  grid.origin.y = std::floor(g.lo.y / s.cellHeight) * s.cellHeight - s.cellHeight + 0.01f * s.cellHeight;
  grid.top = g.hi.y + s.agentHeight;
  grid.tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
  grid.tilesX = std::max(1, static_cast<int>(std::ceil((g.hi.x - g.lo.x) / grid.tileWidth)));
  grid.tilesZ = std::max(1, static_cast<int>(std::ceil((g.hi.z - g.lo.z) / grid.tileWidth)));
  return std::ceil(static_cast<double>(g.hi.x - g.lo.x) / grid.tileWidth) *
         std::ceil(static_cast<double>(g.hi.z - g.lo.z) / grid.tileWidth);
}

// Bakes can only start from geometry with some extent on the ground plane.
bool Bakeable(const SourceGeometry& g) { return !g.empty() && g.hi.x > g.lo.x && g.hi.z > g.lo.z; }

double MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// One layer of the cache unpacked, with the cuts that touch it marked into its cells as
// dtTileCache::buildNavMeshTile marks them. Null when it cannot be unpacked.
struct MarkedLayer {
  dtTileCacheAlloc alloc;
  const dtCompressedTile* tile = nullptr;
  dtTileCacheLayer* layer = nullptr;
  MarkedLayer() = default;
  MarkedLayer(const MarkedLayer&) = delete;
  MarkedLayer& operator=(const MarkedLayer&) = delete;
  ~MarkedLayer() {
    if (layer) dtFreeTileCacheLayer(&alloc, layer);
  }
  size_t cells() const { return static_cast<size_t>(layer->header->width) * layer->header->height; }
  bool SameAreas(const std::vector<unsigned char>& areas) const {
    return areas.size() == cells() && std::memcmp(areas.data(), layer->areas, areas.size()) == 0;
  }
};

void MarkLayer(const dtTileCache& cache, dtCompressedTileRef ref, dtTileCacheCompressor& comp,
               const std::vector<const dtTileCacheObstacle*>& cuts, MarkedLayer& out) {
  out.tile = cache.getTileByRef(ref);
  if (!out.tile || !out.tile->header) return;
  if (dtStatusFailed(dtDecompressTileCacheLayer(&out.alloc, &comp, out.tile->data, out.tile->dataSize, &out.layer))) {
    out.layer = nullptr;
    return;
  }
  const dtTileCacheParams& p = *cache.getParams();
  const float* orig = out.tile->header->bmin;
  for (const dtTileCacheObstacle* cut : cuts) {
    if (cut->type == DT_OBSTACLE_CYLINDER)
      dtMarkCylinderArea(*out.layer, orig, p.cs, p.ch, cut->cylinder.pos, cut->cylinder.radius, cut->cylinder.height,
                         0);
    else if (cut->type == DT_OBSTACLE_BOX)
      dtMarkBoxArea(*out.layer, orig, p.cs, p.ch, cut->box.bmin, cut->box.bmax, 0);
    else
      dtMarkBoxArea(*out.layer, orig, p.cs, p.ch, cut->orientedBox.center, cut->orientedBox.halfExtents,
                    cut->orientedBox.rotAux, 0);
  }
}

// The mesh tile of a marked layer, made as dtTileCache::buildNavMeshTile makes it; no data for a
// layer without polygons. `ok` is false when the build failed, and the mesh keeps the tile it has.
struct BuiltTile {
  unsigned char* data = nullptr;
  int size = 0;
  bool ok = false;
};

BuiltTile BuildLayerTile(const dtTileCache& cache, MarkedLayer& marked, MeshProcess& process) {
  BuiltTile out;
  if (!marked.layer) return out;
  const dtCompressedTile* tile = marked.tile;
  const dtTileCacheParams& p = *cache.getParams();
  dtTileCacheAlloc& alloc = marked.alloc;
  dtTileCacheLayer* layer = marked.layer;
  dtTileCacheContourSet* contours = nullptr;
  dtTileCachePolyMesh* polys = nullptr;
  const int climb = static_cast<int>(p.walkableClimb / p.ch);
  if (dtStatusSucceed(dtBuildTileCacheRegions(&alloc, *layer, climb)) &&
      (contours = dtAllocTileCacheContourSet(&alloc)) != nullptr &&
      dtStatusSucceed(dtBuildTileCacheContours(&alloc, *layer, climb, p.maxSimplificationError, *contours)) &&
      (polys = dtAllocTileCachePolyMesh(&alloc)) != nullptr &&
      dtStatusSucceed(dtBuildTileCachePolyMesh(&alloc, *contours, *polys))) {
    out.ok = polys->npolys == 0;
    if (polys->npolys > 0) {
      dtNavMeshCreateParams params{};
      params.verts = polys->verts;
      params.vertCount = polys->nverts;
      params.polys = polys->polys;
      params.polyAreas = polys->areas;
      params.polyFlags = polys->flags;
      params.polyCount = polys->npolys;
      params.nvp = DT_VERTS_PER_POLYGON;
      params.walkableHeight = p.walkableHeight;
      params.walkableRadius = p.walkableRadius;
      params.walkableClimb = p.walkableClimb;
      params.tileX = tile->header->tx;
      params.tileY = tile->header->ty;
      params.tileLayer = tile->header->tlayer;
      params.cs = p.cs;
      params.ch = p.ch;
      params.buildBvTree = false;
      std::memcpy(params.bmin, tile->header->bmin, sizeof(params.bmin));
      std::memcpy(params.bmax, tile->header->bmax, sizeof(params.bmax));
      process.process(&params, polys->areas, polys->flags);
      out.ok = dtCreateNavMeshData(&params, &out.data, &out.size);
      if (!out.ok) out.data = nullptr, out.size = 0;
    }
  }
  if (polys) dtFreeTileCachePolyMesh(&alloc, polys);
  if (contours) dtFreeTileCacheContourSet(&alloc, contours);
  return out;
}

// Runs work(i, process) for every i below `count` on up to `threads` threads (0: one per core),
// each thread with its own MeshProcess.
template <class Work>
void ForEachOnThreads(Impl& nav, size_t count, int threads, const Work& work) {
  std::atomic<size_t> next{0};
  auto run = [&] {
    MeshProcess own(nav);
    for (size_t i = next++; i < count; i = next++) work(i, own);
  };
  if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, std::max(1, std::min(static_cast<int>(count), kMaxBakeThreads)));
  RunOnThreads(static_cast<size_t>(threads), run);
}

// Keeps a copy of a tile as built (before the mesh links it) as the layer's newest.
void KeepLayerTile(LayerTiles& kept, std::vector<unsigned char> areas, const BuiltTile& built) {
  LayerTiles::Entry entry;
  entry.areas = std::move(areas);
  entry.empty = built.data == nullptr;
  if (built.data) entry.data.assign(built.data, built.data + built.size);
  std::move_backward(kept.kept.begin(), kept.kept.end() - 1, kept.kept.end());
  kept.kept[0] = std::move(entry);
  kept.count = std::min(kept.count + 1, static_cast<int>(kept.kept.size()));
}

}  // namespace

// Voxelising started ahead from a scene built held, on a thread of its own. A bake whose input is
// bit for bit the same (settings, volume, threads, geometry) takes its layers instead of
// voxelising again: the same bytes in the same order, since the layers depend on nothing else.
struct PreparedBake {
  Settings settings;
  std::optional<BakeVolume> volume;
  int threads = 0;
  SourceGeometry geometry;
  TileGrid grid;
  std::vector<LayerData> layers;
  std::vector<std::vector<std::string>> held;  // Recast's messages of each tile, logged when taken
  bool ok = false;
  std::thread thread;

  PreparedBake() = default;
  PreparedBake(const PreparedBake&) = delete;
  PreparedBake& operator=(const PreparedBake&) = delete;
  ~PreparedBake() {
    if (thread.joinable()) thread.join();
    for (LayerData& d : layers) dtFree(d.data);
  }
};

namespace {
bool SameVolume(const std::optional<BakeVolume>& a, const BakeVolume* b) {
  if (!a || !b) return !a && !b;
  return std::memcmp(&a->min, &b->min, sizeof(glm::vec3)) == 0 && std::memcmp(&a->max, &b->max, sizeof(glm::vec3)) == 0;
}
}  // namespace

void Impl::PrepareBake(const Scene& held, bool othersStay) {
  prepared.reset();
  // The held scene's one surface that bakes as it wakes.
  const NavMeshSurface* surface = nullptr;
  int surfaces = 0;
  world.ForEachObject([&](GameObject& go) {
    if (go.scene() != &held || !go.GetComponent<NavMeshSurface>()) return;
    for (const NavMeshSurface* s : go.GetComponents<NavMeshSurface>())
      if (s->enabled() && ActiveChain(go)) {
        surface = s;
        ++surfaces;
      }
  });
  if (surfaces != 1) return;
  const Scene* kept = world.dontDestroyScene();
  const BakeCounts counts = [&](const GameObject& go) {
    if (go.scene() == &held) return ActiveChain(go);
    return (othersStay || go.scene() == kept) && CountsForBake(go);
  };
  auto ahead = std::make_unique<PreparedBake>();
  ahead->settings = settings;
  ahead->volume = surface->Volume();
  ahead->threads = bakeThreads;
  ahead->geometry = CollectGeometry(world, settings, ahead->volume ? &*ahead->volume : nullptr, counts);
  if (!Bakeable(ahead->geometry) || GridOver(settings, ahead->geometry, ahead->grid) > kMaxTileColumns) return;
  PreparedBake* p = ahead.get();
  dtTileCacheCompressor* comp = compressor.get();
  p->thread = std::thread(
      [p, comp] { p->ok = RasterizeTiles(p->settings, p->geometry, p->grid, p->threads, *comp, p->layers, &p->held); });
  prepared = std::move(ahead);
}

std::unique_ptr<PreparedBake> Impl::TakePreparedBake(const BakeVolume* volume, const SourceGeometry& g) {
  std::unique_ptr<PreparedBake> ahead = std::move(prepared);
  if (!ahead) return nullptr;
  ahead->thread.join();
  if (ahead->settings == settings && ahead->threads == bakeThreads && SameVolume(ahead->volume, volume) &&
      SameGeometry(ahead->geometry, g))
    return ahead;
  return nullptr;
}

// The mesh tiles of every layer, built on up to `threads` threads (0: one per core) and added
// to the mesh in the order buildNavMeshTilesAt adds them, row by row.
void Impl::BuildMeshTiles(int tilesX, int tilesZ, int threads) {
  std::vector<dtCompressedTileRef> refs;
  for (int ty = 0; ty < tilesZ; ++ty)
    for (int tx = 0; tx < tilesX; ++tx) {
      dtCompressedTileRef at[32];
      const int n = cache->getTilesAt(tx, ty, at, 32);
      refs.insert(refs.end(), at, at + n);
    }
  struct Made {
    std::vector<unsigned char> areas;
    BuiltTile built;
  };
  std::vector<Made> made(refs.size());
  const std::vector<const dtTileCacheObstacle*> uncut;
  ForEachOnThreads(*this, refs.size(), threads, [&](size_t i, MeshProcess& own) {
    MarkedLayer marked;
    MarkLayer(*cache, refs[i], *compressor, uncut, marked);
    if (marked.layer) made[i].areas.assign(marked.layer->areas, marked.layer->areas + marked.cells());
    made[i].built = BuildLayerTile(*cache, marked, own);
  });
  for (size_t i = 0; i < made.size(); ++i) {
    BuiltTile& t = made[i].built;
    if (t.ok) KeepLayerTile(layerTiles[refs[i]], std::move(made[i].areas), t);
    if (t.data && dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(t.data);
  }
}

void Impl::BuildPendingLayers() {
  pendingRemovals = 0;
  // With no layer to build the mesh stays as it is, and so does what its polygons reach.
  if (pendingLayers.empty()) return;
  reached.clear();
  reachBase.clear();
  const std::vector<dtCompressedTileRef> layers = std::move(pendingLayers);
  pendingLayers.clear();
  if (!cache || !mesh) return;
  struct Job {
    std::vector<const dtTileCacheObstacle*> cuts;
    MarkedLayer marked;
    int kept = -1;  // the kept tile that serves, if any
    std::vector<unsigned char> areas;  // of a tile to build: its marked cells, to keep it by
    BuiltTile built;
  };
  std::vector<Job> jobs(layers.size());
  std::vector<size_t> toBuild;
  for (size_t i = 0; i < layers.size(); ++i) {
    Job& job = jobs[i];
    for (const auto& r : obstacles) {
      const dtTileCacheObstacle& shape = r->cutShape;
      if (!r->cut ||
          std::find(shape.touched, shape.touched + shape.ntouched, layers[i]) == shape.touched + shape.ntouched)
        continue;
      job.cuts.push_back(&shape);
    }
    MarkLayer(*cache, layers[i], *compressor, job.cuts, job.marked);
    if (!job.marked.layer) continue;
    const auto found = layerTiles.find(layers[i]);
    if (found != layerTiles.end())
      for (int k = 0; k < found->second.count && job.kept < 0; ++k)
        if (job.marked.SameAreas(found->second.kept[static_cast<size_t>(k)].areas)) job.kept = k;
    if (job.kept >= 0) continue;
    job.areas.assign(job.marked.layer->areas, job.marked.layer->areas + job.marked.cells());
    toBuild.push_back(i);
  }
  recutTilesBuilt += toBuild.size();
  // On this thread: a recut builds a few tiles, too little work to share out.
  for (const size_t i : toBuild) jobs[i].built = BuildLayerTile(*cache, jobs[i].marked, *process);
  // Into the mesh one by one, in order, as the tile cache puts its rebuilt tiles.
  for (size_t i = 0; i < layers.size(); ++i) {
    Job& job = jobs[i];
    const dtCompressedTile* tile = cache->getTileByRef(layers[i]);
    if (!tile || !tile->header || (job.kept < 0 && !job.built.ok)) continue;
    LayerTiles& kept = layerTiles[layers[i]];
    if (job.kept >= 0) {
      // Newest first again; a copy of it goes into the mesh.
      std::rotate(kept.kept.begin(), kept.kept.begin() + job.kept, kept.kept.begin() + job.kept + 1);
      const LayerTiles::Entry& entry = kept.kept[0];
      if (!entry.empty) {
        job.built.size = static_cast<int>(entry.data.size());
        job.built.data = static_cast<unsigned char*>(dtAlloc(entry.data.size(), DT_ALLOC_PERM));
        std::memcpy(job.built.data, entry.data.data(), entry.data.size());
      }
    } else {
      KeepLayerTile(kept, std::move(job.areas), job.built);
    }
    mesh->removeTile(mesh->getTileRefAt(tile->header->tx, tile->header->ty, tile->header->tlayer), nullptr, nullptr);
    if (job.built.data && dtStatusFailed(mesh->addTile(job.built.data, job.built.size, DT_TILE_FREE_DATA, 0, nullptr)))
      dtFree(job.built.data);
  }
}

Impl::Impl(World& w, const Settings& s)
    : world(w),
      settings(s),
      alloc(std::make_unique<dtTileCacheAlloc>()),
      compressor(std::make_unique<Compressor>()),
      process(std::make_unique<MeshProcess>(*this)) {}

Impl::~Impl() {
  for (auto& a : agents)
    if (NavMeshAgent* agent = a->agent.Get()) agent->state_.get() = nullptr;
  Clear();
}

void Impl::Clear() {
  if (query) dtFreeNavMeshQuery(query);
  if (cache) dtFreeTileCache(cache);
  if (mesh) dtFreeNavMesh(mesh);
  query = nullptr;
  cache = nullptr;
  mesh = nullptr;
  links.clear();
  for (auto& o : obstacles) o->cut = false;
  pendingLayers.clear();
  pendingRemovals = 0;
  layerTiles.clear();
  reached.clear();
  reachBase.clear();
  ++revision;
}

BakeStats Impl::Bake(const BakeVolume* volume) {
  const auto began = std::chrono::steady_clock::now();
  Clear();
  BakeStats stats;
  const SourceGeometry g = CollectGeometry(world, settings, volume);
  stats.sourceTriangles = g.triangleCount();
  if (!Bakeable(g)) {
    Log().warn("navigation bake found no geometry on the walkable or blocking layers");
    stats.milliseconds = MsSince(began);
    last = stats;
    return stats;
  }
  const Settings& s = settings;
  TileGrid grid;
  const double columns = GridOver(s, g, grid);
  if (columns > kMaxTileColumns) {
    Log().error(
        "navigation bake refused: {:.1f} x {:.1f} m at cellSize {} m and tileSize {} makes {:.0f} tiles, more than {}; "
        "raise cellSize or tileSize",
        g.hi.x - g.lo.x, g.hi.z - g.lo.z, s.cellSize, s.tileSize, columns, kMaxTileColumns);
    stats.milliseconds = MsSince(began);
    last = stats;
    return stats;
  }

  std::vector<LayerData> layers;
  bool ok = false;
  if (std::unique_ptr<PreparedBake> ahead = TakePreparedBake(volume, g)) {
    ok = ahead->ok;
    layers = std::exchange(ahead->layers, {});
    for (const std::vector<std::string>& tile : ahead->held)
      for (const std::string& message : tile) Log().warn("navigation bake: {}", message);
    stats.voxelisedAhead = true;
  } else {
    ok = RasterizeTiles(s, g, grid, bakeThreads, *compressor, layers);
  }
  auto dropLayers = [&] {
    for (LayerData& d : layers) dtFree(d.data);
    layers.clear();
  };
  if (!ok || layers.empty()) {
    if (!ok) Log().error("navigation bake failed while voxelising");
    else Log().warn("navigation bake found no walkable ground");
    dropLayers();
    stats.milliseconds = MsSince(began);
    last = stats;
    return stats;
  }

  const unsigned int maxTiles = NextPow2(static_cast<unsigned int>(layers.size()));
  dtTileCacheParams tcp{};
  tcp.orig[0] = grid.origin.x;
  tcp.orig[1] = grid.origin.y;
  tcp.orig[2] = grid.origin.z;
  tcp.cs = s.cellSize;
  tcp.ch = s.cellHeight;
  tcp.width = s.tileSize;
  tcp.height = s.tileSize;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentMaxClimb;
  tcp.maxSimplificationError = 1.3f;
  tcp.maxTiles = static_cast<int>(maxTiles);
  tcp.maxObstacles = s.maxObstacles;
  cache = dtAllocTileCache();
  if (!cache || dtStatusFailed(cache->init(&tcp, alloc.get(), compressor.get(), process.get()))) {
    Log().error("navigation bake: the tile cache could not be set up");
    dropLayers();
    Clear();
    last = stats;
    return stats;
  }

  // 32-bit polygon references: tile bits, polygon bits and at least 10 bits of salt.
  dtNavMeshParams mp{};
  std::memcpy(mp.orig, tcp.orig, sizeof(mp.orig));
  mp.tileWidth = grid.tileWidth;
  mp.tileHeight = grid.tileWidth;
  mp.maxTiles = static_cast<int>(maxTiles);
  mp.maxPolys = 1 << std::min(16u, 22u - std::min(12u, Log2(maxTiles)));
  mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&mp))) {
    Log().error("navigation bake: a mesh of {} tiles does not fit 32-bit references", layers.size());
    dropLayers();
    Clear();
    last = stats;
    return stats;
  }
  for (LayerData& d : layers) {
    if (dtStatusFailed(cache->addTile(d.data, d.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) dtFree(d.data);
    d.data = nullptr;
  }
  layers.clear();

  // Each link is built into the layer of its start's tile whose floor height is nearest.
  const std::vector<LinkSource> sources = CollectLinks(world, volume);
  unsigned int nextId = 1;
  for (const LinkSource& src : sources) {
    LinkRecord l;
    l.source = src;
    l.userId = nextId++;
    l.tx = static_cast<int>(std::floor((src.start.x - grid.origin.x) / grid.tileWidth));
    l.ty = static_cast<int>(std::floor((src.start.z - grid.origin.z) / grid.tileWidth));
    dtCompressedTileRef refs[32];
    const int n = cache->getTilesAt(l.tx, l.ty, refs, 32);
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
      const dtCompressedTile* t = cache->getTileByRef(refs[i]);
      if (!t || !t->header) continue;
      const float below = t->header->bmin[1] - src.start.y, above = src.start.y - t->header->bmax[1];
      const float gap = std::max(0.f, std::max(below, above));
      if (gap < best) {
        best = gap;
        l.layer = t->header->tlayer;
      }
    }
    links.push_back(l);
  }
  if (bakeThreads == 1) {
    for (int ty = 0; ty < grid.tilesZ; ++ty)
      for (int tx = 0; tx < grid.tilesX; ++tx) cache->buildNavMeshTilesAt(tx, ty, mesh);
  } else {
    BuildMeshTiles(grid.tilesX, grid.tilesZ, bakeThreads);
  }

  query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh, kMaxSearchNodes))) {
    Log().error("navigation bake: the path search could not be set up");
    Clear();
    last = stats;
    return stats;
  }

  // Figures, and a word on every authored link that failed to join the mesh at both ends.
  std::vector<bool> joined(links.size() + 1, false);
  const dtNavMesh* cmesh = mesh;
  for (int i = 0; i < cmesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = cmesh->getTile(i);
    if (!tile || !tile->header) continue;
    ++stats.tiles;
    stats.polygons += tile->header->polyCount - tile->header->offMeshConCount;
    for (int c = 0; c < tile->header->offMeshConCount; ++c) {
      const dtOffMeshConnection& con = tile->offMeshCons[c];
      const dtPoly& poly = tile->polys[con.poly];
      bool start = false, end = false;
      for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
        if (tile->links[k].edge == 0) start = true;
        if (tile->links[k].edge == 1) end = true;
      }
      if (start && end && con.userId < joined.size()) {
        joined[con.userId] = true;
        ++stats.offMeshLinks;
      }
    }
  }
  for (const LinkRecord& l : links) {
    if (joined[l.userId]) continue;
    const OffMeshLink* owner = l.source.owner.Get();
    Log().warn("off-mesh link on \"{}\" does not reach the mesh at both ends; agents cannot use it",
               owner ? owner->gameObject().name() : std::string("?"));
  }
  stats.ok = true;
  stats.milliseconds = MsSince(began);
  last = stats;
  ++revision;
  SyncObstacles();
  ReplaceAgents(true);
  return stats;
}

}  // namespace engine::nav::detail

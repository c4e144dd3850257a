// Carving obstacles: each enabled, carving NavMeshObstacle marks the tile cache's layers it
// touches as the cache's own obstacles would, cut one agent radius wider than its shape so agents
// keep clear of it as they keep clear of walls; the layers it touches are built into the mesh again.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/detail/nav_impl.hpp"

namespace engine::nav::detail {

namespace {

// The pose without its yaw, which only a cut needs (YawOf): every frame compares the centre
// and the rim of each obstacle with those of its cut.
ObstaclePose PoseOf(const NavMeshObstacle& o) {
  const Transform& t = o.transform();
  const glm::vec3 scale = t.lossyScale();
  const glm::vec3 s = glm::abs(scale);
  const glm::quat rotation = t.rotation();
  ObstaclePose p;
  p.shape = o.shape;
  p.center = t.position() + rotation * (o.center * scale);
  if (o.shape == ObstacleShape::Box) {
    p.extents = 0.5f * glm::abs(o.size) * s;
    p.rim = p.center + rotation * glm::vec3(p.extents.x, 0.f, p.extents.z);
  } else {
    const float r = std::abs(o.radius) * std::max(s.x, s.z);
    p.extents = {r, 0.5f * std::abs(o.height) * s.y, r};
    p.rim = p.center;
  }
  return p;
}

// Everything PoseOf reads, and the threshold the pose is held to.
std::array<float, 20> ObstacleInputs(const NavMeshObstacle& o) {
  const Transform& t = o.transform();
  const glm::vec3 p = t.position(), s = t.lossyScale(), c = o.center, e = o.size;
  const glm::quat q = t.rotation();
  std::array<float, 20> in{p.x, p.y, p.z, s.x, s.y, s.z, q.w, q.x, q.y, q.z, c.x, c.y, c.z, e.x, e.y, e.z};
  in[16] = o.radius;
  in[17] = o.height;
  in[18] = o.carvingMoveThreshold;
  in[19] = static_cast<float>(o.shape);
  return in;
}

bool SameObstacleInputs(const std::array<float, 20>& a, const std::array<float, 20>& b) {
  return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

// Only turns about the vertical carve: the tile cache's builder cuts upright shapes.
float YawOf(const NavMeshObstacle& o) {
  const glm::vec3 forward = o.transform().rotation() * glm::vec3(0.f, 0.f, 1.f);
  return std::atan2(forward.x, forward.z);
}

// Points just outside the cut a pose makes, at its ends, sides and corners, where the mesh that
// surrounds it is looked for.
std::vector<glm::vec3> RingAround(const ObstaclePose& p, float grow, float margin) {
  std::vector<glm::vec3> out;
  const glm::quat turn = glm::angleAxis(p.yaw, glm::vec3(0.f, 1.f, 0.f));
  if (p.shape == ObstacleShape::Box) {
    const float x = p.extents.x + grow + margin, z = p.extents.z + grow + margin;
    for (const glm::vec2 s : {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1), glm::vec2(-1, -1),
                              glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)})
      out.push_back(p.center + turn * glm::vec3(s.x * x, 0.f, s.y * z));
  } else {
    const float r = p.extents.x + grow + margin;
    for (int i = 0; i < 8; ++i) {
      const float a = glm::radians(45.f * static_cast<float>(i));
      out.push_back(p.center + glm::vec3(std::sin(a) * r, 0.f, std::cos(a) * r));
    }
  }
  return out;
}

// Groups points by which of them reach each other over the mesh: out[i] is the first point
// point i reaches.
std::vector<size_t> Groups(const Impl& nav, const std::vector<glm::vec3>& points) {
  std::vector<Impl::MeshSpot> spots;
  for (const glm::vec3& p : points) spots.push_back(nav.Spot(p));
  std::vector<size_t> group(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    group[i] = i;
    for (size_t j = 0; j < i; ++j) {
      if (group[j] != j || !nav.Joined(spots[j], spots[i])) continue;
      group[i] = j;
      break;
    }
  }
  return group;
}

}  // namespace

int Impl::ReachIndex(dtPolyRef ref) const {
  unsigned int salt = 0, tile = 0, poly = 0;
  mesh->decodePolyId(ref, salt, tile, poly);
  return reachBase[tile] + static_cast<int>(poly);
}

bool Impl::Reaches(dtPolyRef from, dtPolyRef to) const {
  const dtNavMesh& m = *mesh;
  if (reachBase.empty()) {
    reachBase.resize(static_cast<size_t>(m.getMaxTiles()) + 1);
    int at = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
      reachBase[static_cast<size_t>(i)] = at;
      if (const dtMeshTile* tile = m.getTile(i); tile && tile->header) at += tile->header->polyCount;
    }
    reachBase.back() = at;
  }
  std::vector<bool>& seen = reached[from];
  if (seen.empty()) {
    const dtQueryFilter& filter = Filter(kAllAreas);
    seen.assign(static_cast<size_t>(reachBase.back()), false);
    std::vector<dtPolyRef> open{from};
    seen[static_cast<size_t>(ReachIndex(from))] = true;
    while (!open.empty()) {
      const dtPolyRef ref = open.back();
      open.pop_back();
      const dtMeshTile* tile = nullptr;
      const dtPoly* poly = nullptr;
      m.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
      for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
        const dtPolyRef next = tile->links[k].ref;
        if (!next) continue;
        const size_t index = static_cast<size_t>(ReachIndex(next));
        if (seen[index]) continue;
        const dtMeshTile* nextTile = nullptr;
        const dtPoly* nextPoly = nullptr;
        m.getTileAndPolyByRefUnsafe(next, &nextTile, &nextPoly);
        // The path search's own test of a polygon.
        if (!(nextPoly->flags & filter.getIncludeFlags()) || (nextPoly->flags & filter.getExcludeFlags())) continue;
        seen[index] = true;
        open.push_back(next);
      }
    }
  }
  return seen[static_cast<size_t>(ReachIndex(to))];
}

Impl::MeshSpot Impl::Spot(glm::vec3 p) const {
  MeshSpot spot;
  if (!Nearest(p, PlaceExtents(), Filter(kAllAreas), spot.ref, spot.at)) spot.ref = 0;
  return spot;
}

bool Impl::Joined(const MeshSpot& a, const MeshSpot& b) const {
  // Where no link leads, no path search can end there: the search of the whole reachable mesh
  // is left out.
  if (!query || !a.ref || !b.ref || !Reaches(a.ref, b.ref)) return false;
  pathScratch.resize(kMaxPathPolys);
  int count = 0;
  const dtStatus st =
      query->findPath(a.ref, b.ref, F(a.at), F(b.at), &Filter(kAllAreas), pathScratch.data(), &count, kMaxPathPolys);
  return dtStatusSucceed(st) && !dtStatusDetail(st, DT_PARTIAL_RESULT) && count > 0 &&
         pathScratch[static_cast<size_t>(count) - 1] == b.ref;
}

std::vector<Impl::PassageProbe> Impl::PassageProbes(const ObstaclePose& pose) const {
  std::vector<PassageProbe> out;
  const float margin = 2.f * settings.cellSize;
  const glm::vec3 box(margin, pose.extents.y + settings.agentMaxClimb, margin);
  const dtQueryFilter& filter = Filter(kAllAreas);
  for (const glm::vec3& p : RingAround(pose, settings.agentRadius, margin)) {
    dtPolyRef ref = 0;
    glm::vec3 on;
    if (Nearest(p, box, filter, ref, on)) out.push_back({on, false});
  }
  // The agents standing by: a cut that shuts one of them in is a cut that closes a passage.
  const float near = std::max(pose.extents.x, pose.extents.z) + settings.agentRadius + 2.f;
  for (const auto& s : agents) {
    if (!s->placed) continue;
    const glm::vec3 at = V(s->corridor.getPos());
    if (glm::length(glm::vec2(at.x - pose.center.x, at.z - pose.center.z)) <= near) out.push_back({at, true});
  }
  std::vector<glm::vec3> points;
  for (const PassageProbe& p : out) points.push_back(p.point);
  const std::vector<size_t> groups = Groups(*this, points);
  for (size_t i = 0; i < out.size(); ++i) out[i].group = groups[i];
  return out;
}

bool Impl::ClosesAPassage(const std::vector<PassageProbe>& before) const {
  // After the cut: a ring point the cut now covers is left out; an agent stands where it is put
  // again, the nearest point of the mesh.
  std::vector<glm::vec3> now;
  std::vector<size_t> index;
  const dtQueryFilter& filter = Filter(kAllAreas);
  const float margin = 2.f * settings.cellSize;
  for (size_t i = 0; i < before.size(); ++i) {
    dtPolyRef ref = 0;
    glm::vec3 on;
    const glm::vec3 box =
        before[i].agent ? PlaceExtents() : glm::vec3(0.5f * margin, settings.agentMaxClimb, 0.5f * margin);
    if (!Nearest(before[i].point, box, filter, ref, on)) continue;
    if (!before[i].agent && glm::distance(on, before[i].point) > 0.5f * margin) continue;
    now.push_back(on);
    index.push_back(i);
  }
  const std::vector<size_t> is = Groups(*this, now);
  for (size_t a = 0; a < now.size(); ++a)
    for (size_t b = 0; b < a; ++b)
      if (before[index[a]].group == before[index[b]].group && is[a] != is[b]) return true;
  return false;
}

void Impl::QueueLayers(const dtTileCacheObstacle& shape) {
  for (int j = 0; j < shape.ntouched; ++j)
    if (std::find(pendingLayers.begin(), pendingLayers.end(), shape.touched[j]) == pendingLayers.end())
      pendingLayers.push_back(shape.touched[j]);
}

bool Impl::AddCut(ObstacleRecord& r, const ObstaclePose& pose) {
  int inUse = pendingRemovals;
  for (const auto& other : obstacles) inUse += other->cut;
  if (inUse >= settings.maxObstacles) return false;
  const float grow = settings.agentRadius;
  // Reaching down and up by the climb height keeps a cut from missing a floor it stands on.
  const float reach = settings.agentMaxClimb;
  dtTileCacheObstacle& shape = r.cutShape;
  shape = dtTileCacheObstacle{};
  if (pose.shape == ObstacleShape::Box) {
    const glm::vec3 half(pose.extents.x + grow, pose.extents.y + reach, pose.extents.z + grow);
    shape.type = DT_OBSTACLE_ORIENTED_BOX;
    std::copy_n(F(pose.center), 3, shape.orientedBox.center);
    std::copy_n(F(half), 3, shape.orientedBox.halfExtents);
    // The turn as the tile cache's builder takes it.
    const float cosHalf = std::cos(0.5f * pose.yaw);
    const float sinHalf = std::sin(-0.5f * pose.yaw);
    shape.orientedBox.rotAux[0] = cosHalf * sinHalf;
    shape.orientedBox.rotAux[1] = cosHalf * cosHalf - 0.5f;
  } else {
    const glm::vec3 base = pose.center - glm::vec3(0.f, pose.extents.y + reach, 0.f);
    shape.type = DT_OBSTACLE_CYLINDER;
    std::copy_n(F(base), 3, shape.cylinder.pos);
    shape.cylinder.radius = pose.extents.x + grow;
    shape.cylinder.height = 2.f * (pose.extents.y + reach);
  }
  float lo[3], hi[3];
  cache->getObstacleBounds(&shape, lo, hi);
  int touched = 0;
  cache->queryTiles(lo, hi, shape.touched, &touched, DT_MAX_TOUCHED_TILES);
  shape.ntouched = static_cast<unsigned char>(touched);
  r.cut = true;
  QueueLayers(shape);
  return true;
}

void Impl::RemoveCut(ObstacleRecord& r) {
  if (!r.cut) return;
  r.cut = false;
  ++pendingRemovals;
  QueueLayers(r.cutShape);
}

void Impl::AddObstacle(NavMeshObstacle& o) {
  for (auto& r : obstacles)
    if (r->obstacle.Get() == &o) return;
  auto r = std::make_unique<ObstacleRecord>();
  r->obstacle = &o;
  obstacles.push_back(std::move(r));
}

void Impl::RemoveObstacle(NavMeshObstacle& o) {
  for (size_t i = 0; i < obstacles.size(); ++i) {
    if (obstacles[i]->obstacle.Get() != &o) continue;
    const bool cut = obstacles[i]->cut;
    if (cut && cache) {
      RemoveCut(*obstacles[i]);
      recutPending = true;
    }
    obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
    // A world shutting down walks no agent again: the recut is left pending.
    if (cut && !world.isShuttingDown()) SyncObstacles();
    return;
  }
}

void Impl::SyncObstacles() {
  if (!cache || !mesh) return;
  bool changed = recutPending;
  recutPending = false;
  // Records whose component died go, and their cuts with them.
  for (size_t i = 0; i < obstacles.size();) {
    if (obstacles[i]->obstacle.Get()) {
      ++i;
      continue;
    }
    if (obstacles[i]->cut) {
      RemoveCut(*obstacles[i]);
      changed = true;
    }
    obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (auto& r : obstacles) {
    NavMeshObstacle& o = *r->obstacle.Get();
    const bool want = o.isActiveAndEnabled() && o.carving;
    std::array<float, 20> inputs{};
    if (want && (r->cut || r->refused)) {
      inputs = ObstacleInputs(o);
      if (r->stillKept && SameObstacleInputs(inputs, r->still)) continue;
    }
    r->stillKept = false;
    ObstaclePose pose = want ? PoseOf(o) : ObstaclePose{};
    if (r->cut) {
      const float threshold = std::max(0.f, o.carvingMoveThreshold);
      const bool moved = glm::distance(pose.center, r->position) > threshold || glm::distance(pose.rim, r->rim) > threshold;
      const bool reshaped = pose.shape != r->shape || glm::any(glm::greaterThan(glm::abs(pose.extents - r->extents), glm::vec3(1e-4f)));
      if (want && !moved && !reshaped) {
        r->still = inputs;
        r->stillKept = true;
        continue;
      }
      RemoveCut(*r);
      changed = true;
    }
    if (!want) {
      r->refused = r->toldRefused = false;
      continue;
    }
    if (r->refused) {
      const float threshold = std::max(0.f, o.carvingMoveThreshold);
      const bool moved =
          glm::distance(pose.center, r->position) > threshold || glm::distance(pose.rim, r->rim) > threshold;
      const bool reshaped =
          pose.shape != r->shape || glm::any(glm::greaterThan(glm::abs(pose.extents - r->extents), glm::vec3(1e-4f)));
      if (!moved && !reshaped) {
        r->still = inputs;
        r->stillKept = true;
        continue;
      }
      r->refused = false;
    }
    pose.yaw = YawOf(o);
    const std::vector<PassageProbe> probes = o.keepPassages ? PassageProbes(pose) : std::vector<PassageProbe>{};
    if (!AddCut(*r, pose)) {
      if (!r->warnedNoRoom)
        Log().warn("navigation: no room to carve \"{}\" (at most {} obstacles)", o.gameObject().name(),
                   settings.maxObstacles);
      r->warnedNoRoom = true;
      continue;
    }
    r->warnedNoRoom = false;
    r->position = pose.center;
    r->rim = pose.rim;
    r->shape = pose.shape;
    r->extents = pose.extents;
    changed = true;
    if (!probes.empty()) {
      BuildPendingLayers();
      if (ClosesAPassage(probes)) {
        // The cut would part the mesh around it, or shut an agent in: it is not made, and not
        // tried again until the obstacle moves or stops carving.
        RemoveCut(*r);
        BuildPendingLayers();
        r->refused = true;
        if (!r->toldRefused)
          Log().info("navigation: \"{}\" is not carved: its cut would close a passage", o.gameObject().name());
        r->toldRefused = true;
        continue;
      }
    }
    r->toldRefused = false;
  }
  if (!changed) return;
  BuildPendingLayers();
  ++revision;
  ReplaceAgents(false);
}

}  // namespace engine::nav::detail

// Carving obstacles: each enabled, carving NavMeshObstacle is one tile-cache obstacle, cut one
// agent radius wider than its shape so agents keep clear of it as they keep clear of walls.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/navigation/detail/nav_impl.hpp"

namespace engine::nav::detail {

namespace {

struct ObstaclePose {
  ObstacleShape shape = ObstacleShape::Cylinder;
  glm::vec3 center{0.f};   // world
  glm::vec3 extents{0.f};  // box: half edges; cylinder: radius, half height, radius
  float yaw = 0.f;         // radians about +Y
  glm::vec3 rim{0.f};
};

ObstaclePose PoseOf(const NavMeshObstacle& o) {
  const Transform& t = o.transform();
  const glm::vec3 scale = t.lossyScale();
  const glm::vec3 s = glm::abs(scale);
  const glm::quat rotation = t.rotation();
  ObstaclePose p;
  p.shape = o.shape;
  p.center = t.position() + rotation * (o.center * scale);
  // Only turns about the vertical carve: the tile cache cuts upright shapes.
  const glm::vec3 forward = rotation * glm::vec3(0.f, 0.f, 1.f);
  p.yaw = std::atan2(forward.x, forward.z);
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

}  // namespace

void Impl::FlushCache() {
  for (int i = 0; i < 4096; ++i) {
    bool upToDate = false;
    if (dtStatusFailed(cache->update(0.f, mesh, &upToDate)) || upToDate) break;
  }
}

void Impl::RemoveCut(dtObstacleRef ref) {
  if (dtStatusDetail(cache->removeObstacle(ref), DT_BUFFER_TOO_SMALL)) {
    FlushCache();
    cache->removeObstacle(ref);
  }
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
    const bool cut = obstacles[i]->ref != 0;
    if (cut && cache) {
      RemoveCut(obstacles[i]->ref);
      recutPending = true;
    }
    obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
    if (cut) SyncObstacles();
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
    if (obstacles[i]->ref) {
      RemoveCut(obstacles[i]->ref);
      changed = true;
    }
    obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (auto& r : obstacles) {
    NavMeshObstacle& o = *r->obstacle.Get();
    const bool want = o.isActiveAndEnabled() && o.carving;
    const ObstaclePose pose = want ? PoseOf(o) : ObstaclePose{};
    if (r->ref) {
      const float threshold = std::max(0.f, o.carvingMoveThreshold);
      const bool moved = glm::distance(pose.center, r->position) > threshold || glm::distance(pose.rim, r->rim) > threshold;
      const bool reshaped = pose.shape != r->shape || glm::any(glm::greaterThan(glm::abs(pose.extents - r->extents), glm::vec3(1e-4f)));
      if (want && !moved && !reshaped) continue;
      RemoveCut(r->ref);
      r->ref = 0;
      changed = true;
    }
    if (!want) continue;
    const float grow = settings.agentRadius;
    // Reaching down and up by the climb height keeps a cut from missing a floor it stands on.
    const float reach = settings.agentMaxClimb;
    dtObstacleRef ref = 0;
    dtStatus st = DT_FAILURE;
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (pose.shape == ObstacleShape::Box) {
        const glm::vec3 half(pose.extents.x + grow, pose.extents.y + reach, pose.extents.z + grow);
        st = cache->addBoxObstacle(F(pose.center), F(half), pose.yaw, &ref);
      } else {
        const glm::vec3 base = pose.center - glm::vec3(0.f, pose.extents.y + reach, 0.f);
        st = cache->addObstacle(F(base), pose.extents.x + grow, 2.f * (pose.extents.y + reach), &ref);
      }
      if (!dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) break;
      FlushCache();  // the request queue is full: work it off and try again
    }
    if (dtStatusFailed(st)) {
      if (!r->warnedNoRoom)
        Log().warn("navigation: no room to carve \"{}\" (at most {} obstacles)", o.gameObject().name(),
                   settings.maxObstacles);
      r->warnedNoRoom = true;
      continue;
    }
    r->warnedNoRoom = false;
    r->ref = ref;
    r->position = pose.center;
    r->rim = pose.rim;
    r->shape = pose.shape;
    r->extents = pose.extents;
    changed = true;
  }
  if (!changed) return;
  FlushCache();
  ++revision;
  ReplaceAgents(false);
}

}  // namespace engine::nav::detail

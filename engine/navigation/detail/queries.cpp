// Queries on the baked mesh: nearest points by true distance, paths and rays.
#include <algorithm>
#include <cfloat>

#include <DetourCommon.h>

#include "engine/navigation/detail/nav_impl.hpp"

namespace engine::nav::detail {

// The reference handed back stays good while later calls add other masks, because an unordered_map
// keeps its elements in place when it grows. The area costs are copied in when a mask is first
// asked for, so a kept filter does not follow a later change of `settings.areaCosts`.
const dtQueryFilter& Impl::Filter(int areaMask) const {
  const auto known = filters.find(areaMask);
  if (known != filters.end()) return known->second;
  dtQueryFilter& f = filters[areaMask];
  // Polygon flags carry one bit per area, so the mask filters areas directly.
  f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
  // With nothing excluded the include bits alone decide: mask 5 lets areas 0 and 2 through, mask 0
  // lets no polygon through.
  f.setExcludeFlags(0);
  for (int i = 0; i < kAreaCount; ++i) f.setAreaCost(i, settings.areaCosts[static_cast<size_t>(i)]);
  return f;
}

// Half sizes of the box in which a point is put onto the mesh. An agent of radius 0.4 and height 2
// searches 0.8 m to each side and 2 m up and down; the lower bounds keep a tiny agent from
// searching almost nothing.
glm::vec3 Impl::PlaceExtents() const {
  const float across = std::max(0.5f, 2.f * settings.agentRadius);
  return {across, std::max(1.f, settings.agentHeight), across};
}

namespace {

// Keeps the polygon nearest a point by straight-line distance, over every batch the query hands
// over, so a large search box cannot drop the nearest polygon for want of room.
class NearestCollector final : public dtPolyQuery {
 public:
  NearestCollector(const dtNavMeshQuery& query, const float* point) : query_(query), point_(point) {}
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float c[3];
      bool over = false;
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], point_, c, &over))) continue;
      const float dx = c[0] - point_[0], dy = c[1] - point_[1], dz = c[2] - point_[2];
      const float d2 = dx * dx + dy * dy + dz * dz;
      // `best` carries over from batch to batch; of two polygons equally near, the first one
      // handed over stays.
      if (d2 < best) {
        best = d2;
        ref = refs[i];
        dtVcopy(nearest, c);
      }
    }
  }
  // Still FLT_MAX after the query means no polygon was found, which is how Nearest tells.
  float best = FLT_MAX;
  dtPolyRef ref = 0;
  float nearest[3] = {0.f, 0.f, 0.f};

 private:
  // Both are borrowed, so the collector must not outlive the query or the point.
  const dtNavMeshQuery& query_;
  const float* point_;
};

}  // namespace

// On false, `ref` and `nearest` are left as the caller had them.
bool Impl::Nearest(glm::vec3 p, glm::vec3 halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
                   glm::vec3& nearest) const {
  if (!query) return false;
  // Detour's own nearest-polygon search prefers a polygon under the point within the climb
  // height over a nearer one beside it; the distance here is the straight-line one.
  const float* centre = F(p);
  NearestCollector collector(*query, centre);
  query->queryPolygons(centre, F(halfExtents), &filter, &collector);
  if (collector.best == FLT_MAX) return false;
  ref = collector.ref;
  nearest = V(collector.nearest);
  return true;
}

int Impl::AreaOf(dtPolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (!mesh || dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return kWalkableArea;
  return poly->getArea();
}

std::optional<NavMeshHit> Impl::SamplePosition(glm::vec3 point, float maxDistance, int areaMask) const {
  // Written as a negation so that a NaN distance is turned away along with negative ones.
  if (!query || !(maxDistance >= 0.f)) return std::nullopt;
  dtPolyRef ref = 0;
  glm::vec3 nearest;
  if (!Nearest(point, glm::vec3(maxDistance), Filter(areaMask), ref, nearest)) return std::nullopt;
  const float d = glm::distance(point, nearest);
  // The box only picks candidate polygons, and its corners lie farther off than `maxDistance`:
  // with 2 m, a point 1.5 m away along both x and z is found but lies about 2.12 m off, so it is
  // dropped.
  if (d > maxDistance) return std::nullopt;
  NavMeshHit hit;
  hit.position = nearest;
  hit.distance = d;
  hit.area = AreaOf(ref);
  hit.mask = 1 << hit.area;
  return hit;
}

bool Impl::FindPath(dtPolyRef startRef, glm::vec3 start, glm::vec3 target, const dtQueryFilter& filter,
                    std::vector<dtPolyRef>& polys, glm::vec3& end, PathStatus& status) const {
  status = PathStatus::Invalid;
  polys.clear();
  if (!query || !startRef) return false;
  dtPolyRef endRef = 0;
  glm::vec3 endPoint;
  if (!Nearest(target, PlaceExtents(), filter, endRef, endPoint)) return false;
  polys.resize(kMaxPathPolys);
  int count = 0;
  const dtStatus st =
      query->findPath(startRef, endRef, F(start), F(endPoint), &filter, polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(st) || count == 0) {
    polys.clear();
    return false;
  }
  polys.resize(static_cast<size_t>(count));
  // The second test catches a path cut off at kMaxPathPolys, which Detour reports as a buffer too
  // small and not as a partial result.
  const bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys.back() != endRef;
  if (partial) {
    float c[3];
    // A partial path ends at the point of its last polygon closest to the target, since the
    // target's own point lies on a polygon the path never enters.
    if (dtStatusFailed(query->closestPointOnPoly(polys.back(), F(endPoint), c, nullptr))) return false;
    end = V(c);
  } else {
    end = endPoint;
  }
  status = partial ? PathStatus::Partial : PathStatus::Complete;
  return true;
}

void Impl::StraightPath(glm::vec3 start, glm::vec3 end, const dtPolyRef* polys, int count,
                        std::vector<glm::vec3>& corners) const {
  corners.clear();
  if (!query || count <= 0) return;
  std::vector<float> verts(static_cast<size_t>(kMaxStraightPath) * 3);
  int n = 0;
  query->findStraightPath(F(start), F(end), polys, count, verts.data(), nullptr, nullptr, &n, kMaxStraightPath);
  for (int i = 0; i < n; ++i) corners.push_back(V(&verts[static_cast<size_t>(i) * 3]));
}

bool Impl::CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, NavMeshPath& path) const {
  path.ClearCorners();
  if (!query) return false;
  for (const PathQueryMemo& m : pathQueries) {
    // Points must match exactly. A recut raises `revision`, so older answers stop matching without
    // being cleared.
    if (!m.used || m.revision != revision || m.areaMask != areaMask || m.from != from || m.to != to) continue;
    path = m.path;
    return m.found;
  }
  PathQueryMemo& memo = pathQueries[nextPathQuery];
  // The slots are reused in turn: a fifth different query overwrites the first.
  nextPathQuery = (nextPathQuery + 1) % pathQueries.size();
  // Stored as not found before the search, so the early returns below leave a remembered failure
  // and the same hopeless query is not searched again.
  memo = PathQueryMemo{true, from, to, areaMask, revision, false, {}};
  const dtQueryFilter& filter = Filter(areaMask);
  dtPolyRef startRef = 0;
  glm::vec3 start;
  if (!Nearest(from, PlaceExtents(), filter, startRef, start)) return false;
  std::vector<dtPolyRef> polys;
  glm::vec3 end;
  PathStatus status;
  if (!FindPath(startRef, start, to, filter, polys, end, status)) return false;
  StraightPath(start, end, polys.data(), static_cast<int>(polys.size()), path.corners);
  path.status = status;
  memo.found = true;
  memo.path = path;
  return true;
}

std::optional<NavMeshHit> Impl::Raycast(glm::vec3 from, glm::vec3 to, int areaMask) const {
  if (!query) return std::nullopt;
  const dtQueryFilter& filter = Filter(areaMask);
  dtPolyRef startRef = 0;
  glm::vec3 start;
  if (!Nearest(from, PlaceExtents(), filter, startRef, start)) return std::nullopt;
  float t = FLT_MAX;
  float normal[3] = {0.f, 0.f, 0.f};
  if (dtStatusFailed(query->raycast(startRef, F(start), F(to), &filter, &t, normal, nullptr, nullptr, 0)))
    return std::nullopt;
  // Detour leaves `t` at FLT_MAX when the ray reaches its end unhindered, so an empty result means
  // either no wall in the way or no mesh near `from`.
  if (t == FLT_MAX) return std::nullopt;
  NavMeshHit out;
  // `t` is the fraction of the way from the snapped start: 0.25 of a 10 m ray is a hit at 2.5 m.
  // The height is interpolated along that line, not read from the mesh.
  out.position = start + (to - start) * t;
  out.normal = V(normal);
  out.distance = glm::distance(start, out.position);
  return out;
}

}  // namespace engine::nav::detail

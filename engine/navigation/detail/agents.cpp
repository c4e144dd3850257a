// The agents' walk: each frame an agent follows the corners of its path corridor at a speed
// that grows with its acceleration and shrinks in time to stop at its stopping distance. All of
// it runs on game time, in the agents' registration order, so a run is repeatable.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <DetourCommon.h>
#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.hpp"
#include "engine/navigation/detail/nav_impl.hpp"

namespace engine::nav::detail {

namespace {

constexpr float kArrived = 1e-4f;      // m: closer than this to the stop point counts as there
constexpr float kSeamNudge = 0.01f;    // m aside a step that ends on a tile seam is moved
constexpr float kMoveSlack = 0.01f;    // m a move along the surface may land beyond its target
constexpr float kCornerRound = 0.05f;  // m past a corner that cannot be stepped onto
const glm::vec3 kCrowdUp(0.f, 1.f, 0.f);

glm::vec3 MeshPos(const AgentState& s) { return V(s.corridor.getPos()); }

// dtNavMeshQuery::closestPointOnPolyBoundary's answer: `pos` itself when it lies inside the
// polygon seen from above (the same test as Detour's), which spares the edge distances Detour
// works out for a point outside; Detour's own answer otherwise.
dtStatus ClampOntoPoly(const dtNavMeshQuery& query, const dtNavMesh& mesh, dtPolyRef ref, const float* pos,
                       float* out) {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly)) || !dtVisfinite(pos))
    return query.closestPointOnPolyBoundary(ref, pos, out);
  float verts[DT_VERTS_PER_POLYGON * 3];
  for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
  if (!dtPointInPolygon(pos, verts, poly->vertCount)) return query.closestPointOnPolyBoundary(ref, pos, out);
  dtVcopy(out, pos);
  return DT_SUCCESS;
}

// The portal from polygon `from` into `to` as Detour's getPortalPoints gives it: the shared
// edge, cut to the part a link across a tile seam covers; a link's own end point both sides.
bool PortalBetween(const dtNavMesh& mesh, dtPolyRef from, dtPolyRef to, float* left, float* right,
                   unsigned char& toType) {
  const dtMeshTile* fromTile = nullptr;
  const dtPoly* fromPoly = nullptr;
  const dtMeshTile* toTile = nullptr;
  const dtPoly* toPoly = nullptr;
  if (dtStatusFailed(mesh.getTileAndPolyByRef(from, &fromTile, &fromPoly)) ||
      dtStatusFailed(mesh.getTileAndPolyByRef(to, &toTile, &toPoly)))
    return false;
  toType = toPoly->getType();
  const dtLink* link = nullptr;
  for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK && !link; i = fromTile->links[i].next)
    if (fromTile->links[i].ref == to) link = &fromTile->links[i];
  if (!link) return false;
  if (fromPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
    const float* v = &fromTile->verts[fromPoly->verts[link->edge] * 3];
    dtVcopy(left, v);
    dtVcopy(right, v);
    return true;
  }
  if (toPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
    for (unsigned int i = toPoly->firstLink; i != DT_NULL_LINK; i = toTile->links[i].next) {
      if (toTile->links[i].ref != from) continue;
      const float* v = &toTile->verts[toPoly->verts[toTile->links[i].edge] * 3];
      dtVcopy(left, v);
      dtVcopy(right, v);
      return true;
    }
    return false;
  }
  const float* v0 = &fromTile->verts[fromPoly->verts[link->edge] * 3];
  const float* v1 = &fromTile->verts[fromPoly->verts[(link->edge + 1) % static_cast<int>(fromPoly->vertCount)] * 3];
  dtVcopy(left, v0);
  dtVcopy(right, v1);
  if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
    const float s = 1.0f / 255.0f;
    dtVlerp(left, v0, v1, static_cast<float>(link->bmin) * s);
    dtVlerp(right, v0, v1, static_cast<float>(link->bmax) * s);
  }
  return true;
}

// Detour's dtVequal: closer than 1/16384 m.
inline bool SameSpot(const float* a, const float* b) {
  constexpr float kNear = (1.f / 16384.f) * (1.f / 16384.f);
  return dtVdistSqr(a, b) < kNear;
}

// Detour's appendVertex: a corner on the spot of the last one takes its place's flags and
// polygon; DT_IN_PROGRESS while the path goes on.
inline dtStatus AppendCorner(const float* pos, unsigned char flag, dtPolyRef ref, float* verts, unsigned char* flags,
                             dtPolyRef* refs, int* n, int max) {
  if (*n > 0 && SameSpot(&verts[(*n - 1) * 3], pos)) {
    if (flags) flags[*n - 1] = flag;
    if (refs) refs[*n - 1] = ref;
    return DT_IN_PROGRESS;
  }
  dtVcopy(&verts[*n * 3], pos);
  if (flags) flags[*n] = flag;
  if (refs) refs[*n] = ref;
  ++*n;
  if (*n >= max) return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
  if (flag == DT_STRAIGHTPATH_END) return DT_SUCCESS;
  return DT_IN_PROGRESS;
}

// Turns the Transform about the vertical toward `direction`, at most `degrees`.
void TurnToward(Transform& t, glm::vec3 direction, float degrees) {
  if (direction.x * direction.x + direction.z * direction.z < 1e-6f) return;
  const glm::vec3 f = t.forward();
  const float current = std::atan2(f.x, f.z);
  const float wanted = std::atan2(direction.x, direction.z);
  float delta = wanted - current;
  const float pi = glm::pi<float>();
  while (delta > pi) delta -= 2.f * pi;
  while (delta < -pi) delta += 2.f * pi;
  const float limit = glm::radians(std::max(0.f, degrees));
  const float yaw = current + std::clamp(delta, -limit, limit);
  t.SetRotation(glm::angleAxis(yaw, kCrowdUp));
}

}  // namespace

AgentState* Impl::AddAgent(NavMeshAgent& a) {
  if (a.state_.get()) return a.state_.get();
  auto s = std::make_unique<AgentState>();
  s->nav = this;
  s->agent = &a;
  s->corridor.init(kMaxPathPolys);
  AgentState* raw = s.get();
  agents.push_back(std::move(s));
  a.state_.get() = raw;
  raw->written = a.transform().position();
  if (query) Place(*raw, a, raw->written - kCrowdUp * a.baseOffset);
  return raw;
}

void Impl::RemoveAgent(NavMeshAgent& a) {
  for (size_t i = 0; i < agents.size(); ++i) {
    if (agents[i].get() != a.state_.get()) continue;
    agents.erase(agents.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  a.state_.get() = nullptr;
}

bool Impl::Place(AgentState& s, NavMeshAgent& a, glm::vec3 meshPoint) {
  dtPolyRef ref = 0;
  glm::vec3 point;
  s.revision = revision;
  if (!Nearest(meshPoint, PlaceExtents(), Filter(a.areaMask), ref, point)) {
    s.placed = false;
    s.hasPath = false;
    s.velocity = glm::vec3(0.f);
    s.speed = 0.f;
    return false;
  }
  s.corridor.reset(ref, F(point));
  s.placed = true;
  s.remainingDirty = true;
  return true;
}

bool Impl::Plan(AgentState& s, NavMeshAgent& a, glm::vec3 target) {
  if (!s.placed || !query) return false;
  const dtQueryFilter& filter = Filter(a.areaMask);
  std::vector<dtPolyRef> polys;
  glm::vec3 end;
  PathStatus status;
  if (!FindPath(s.corridor.getFirstPoly(), MeshPos(s), target, filter, polys, end, status)) return false;
  s.corridor.setCorridor(F(end), polys.data(), static_cast<int>(polys.size()));
  s.requested = target;
  s.hasPath = true;
  s.status = status;
  s.remainingDirty = true;
  return true;
}

void Impl::Write(AgentState& s, NavMeshAgent& a) {
  if (!a.updatePosition || !s.placed) return;
  a.transform().SetPosition(MeshPos(s) + kCrowdUp * a.baseOffset);
  s.written = a.transform().position();
}

bool Impl::MoveAlong(AgentState& s, NavMeshAgent& a, glm::vec3 target) {
  const dtQueryFilter& filter = Filter(a.areaMask);
  const glm::vec3 from = MeshPos(s);
  const glm::vec3 corridorTarget = V(s.corridor.getTarget());
  std::vector<dtPolyRef>& path = s.moveUndo;
  path.assign(s.corridor.getPath(), s.corridor.getPath() + s.corridor.getPathCount());
  s.corridor.movePosition(F(target), query, &filter);
  s.remainingDirty = true;
  // Detour's walk along the surface toward a point that lies exactly where two tiles meet can
  // end on a polygon far from both the start and the point, metres back along the path. A move
  // that lands farther away than its target lies is refused: the agent stays where it was.
  const glm::vec2 flatMove(MeshPos(s).x - from.x, MeshPos(s).z - from.z);
  const glm::vec2 flatWanted(target.x - from.x, target.z - from.z);
  if (glm::length(flatMove) <= glm::length(flatWanted) + kMoveSlack) return true;
  s.corridor.reset(path.front(), F(from));
  s.corridor.setCorridor(F(corridorTarget), path.data(), static_cast<int>(path.size()));
  return false;
}

void Impl::StepToward(AgentState& s, NavMeshAgent& a, glm::vec3 pos, glm::vec3 heading, float step, dtPolyRef ahead) {
  const glm::vec3 target = pos + heading * step;
  MoveAlong(s, a, target);
  if (glm::distance(MeshPos(s), pos) > 0.25f * step) return;
  // Each tile rounds the vertices of its border from its own origin, so two neighbouring tiles
  // can leave a sliver between them along the seam. A step that ends on the seam (a walk along a
  // wall whose kept distance lies exactly there) falls into it: Detour finds the end inside no
  // polygon and keeps the agent where it stood. The step is taken again with its end drawn a
  // little into the polygon it heads for, then into the one the agent stands on.
  for (const dtPolyRef ref : {ahead, s.corridor.getFirstPoly()}) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!ref || dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount == 0) continue;
    glm::vec3 centre(0.f);
    for (int i = 0; i < poly->vertCount; ++i) centre += V(&tile->verts[poly->verts[i] * 3]);
    centre /= static_cast<float>(poly->vertCount);
    glm::vec3 in = centre - target;
    in.y = 0.f;
    const float length = glm::length(in);
    if (length < 1e-6f) continue;
    MoveAlong(s, a, target + in * (std::min(length, kSeamNudge) / length));
    if (glm::distance(MeshPos(s), pos) > 0.25f * step) return;
  }
}

void Impl::KeepMeshReads(StraightPathMemo& m, const dtPolyRef* path, int count) const {
  if (m.meshRevision != revision) {
    m.portals.clear();
    m.endKept = false;
    m.meshRevision = revision;
  }
  // The portals are lined up with the memo's polygons; those between the polygons both end
  // with stay.
  const size_t had = m.polys.size();
  const size_t now = static_cast<size_t>(std::max(count, 0));
  size_t shared = 0;
  if (had > 0 && m.portals.size() + 1 == had)
    while (shared < had && shared < now && m.polys[had - 1 - shared] == path[now - 1 - shared]) ++shared;
  const size_t keep = shared > 1 ? shared - 1 : 0;
  m.portals.erase(m.portals.begin(), m.portals.end() - static_cast<std::ptrdiff_t>(keep));
  m.portals.insert(m.portals.begin(), (now > 1 ? now - 1 : 0) - keep, StraightPathMemo::Portal{});
}

dtStatus Impl::StringPath(StraightPathMemo& m, glm::vec3 start, glm::vec3 end, const dtPolyRef* path, int count,
                          float* verts, unsigned char* flags, dtPolyRef* refs, int* n, int max) const {
  *n = 0;
  const float* startPos = F(start);
  const float* endPos = F(end);
  if (!query || !dtVisfinite(startPos) || !dtVisfinite(endPos) || !path || count <= 0 || !path[0] || max <= 0)
    return DT_FAILURE | DT_INVALID_PARAM;
  // The portals must be lined up with this path on this mesh (KeepMeshReads).
  if (m.meshRevision != revision || m.portals.size() + 1 != static_cast<size_t>(count))
    return DT_FAILURE | DT_INVALID_PARAM;
  float closestStart[3];
  if (dtStatusFailed(ClampOntoPoly(*query, *mesh, path[0], startPos, closestStart)))
    return DT_FAILURE | DT_INVALID_PARAM;
  const dtPolyRef last = path[count - 1];
  if (!m.endKept || m.endRef != last || std::memcmp(&m.endFor, &end, sizeof(end)) != 0) {
    m.endKept = false;
    if (dtStatusFailed(query->closestPointOnPolyBoundary(last, endPos, m.endOnPoly)))
      return DT_FAILURE | DT_INVALID_PARAM;
    m.endKept = true;
    m.endRef = last;
    m.endFor = end;
  }
  const float* closestEnd = m.endOnPoly;
  dtStatus stat = AppendCorner(closestStart, DT_STRAIGHTPATH_START, path[0], verts, flags, refs, n, max);
  if (stat != DT_IN_PROGRESS) return stat;
  if (count > 1) {
    // The funnel: the apex and its two sides, right then left, narrowed portal by portal; a
    // side that would cross the other puts the other's point down as a corner, from which the
    // walk starts again. `sign` turns the left side's tests into the right side's.
    struct Side {
      float at[3];
      dtPolyRef ref;
      unsigned char type = 0;
      int index = 0;
    };
    float apex[3];
    dtVcopy(apex, closestStart);
    int apexIndex = 0;
    Side sides[2];  // right, left
    for (Side& side : sides) {
      dtVcopy(side.at, apex);
      side.ref = path[0];
    }
    for (int i = 0; i < count; ++i) {
      const float* ends[2] = {closestEnd, closestEnd};  // the portal's right and left
      unsigned char toType = DT_POLYTYPE_GROUND;
      if (i + 1 < count) {
        StraightPathMemo::Portal& portal = m.portals[static_cast<size_t>(i)];
        if (!portal.fetched) {
          portal.found = PortalBetween(*mesh, path[i], path[i + 1], portal.left, portal.right, portal.toType);
          portal.fetched = true;
        }
        if (!portal.found) {
          // No way on into the next polygon: the path ends on this one, nearest the end.
          float onPoly[3];
          if (dtStatusFailed(query->closestPointOnPolyBoundary(path[i], endPos, onPoly)))
            return DT_FAILURE | DT_INVALID_PARAM;
          AppendCorner(onPoly, 0, path[i], verts, flags, refs, n, max);
          return DT_SUCCESS | DT_PARTIAL_RESULT | (*n >= max ? DT_BUFFER_TOO_SMALL : 0);
        }
        ends[0] = portal.right;
        ends[1] = portal.left;
        toType = portal.toType;
        // Starting right on the first portal: on to the next.
        float t = 0.f;
        if (i == 0 && dtDistancePtSegSqr2D(apex, portal.left, portal.right, t) < dtSqr(0.001f)) continue;
      }
      for (int k = 0; k < 2; ++k) {
        Side& near = sides[k];
        Side& far = sides[1 - k];
        const float sign = k == 0 ? 1.f : -1.f;
        if (!(sign * dtTriArea2D(apex, near.at, ends[k]) <= 0.f)) continue;
        if (SameSpot(apex, near.at) || sign * dtTriArea2D(apex, far.at, ends[k]) > 0.f) {
          dtVcopy(near.at, ends[k]);
          near.ref = i + 1 < count ? path[i + 1] : 0;
          near.type = toType;
          near.index = i;
          continue;
        }
        dtVcopy(apex, far.at);
        apexIndex = far.index;
        unsigned char flag = 0;
        if (!far.ref)
          flag = DT_STRAIGHTPATH_END;
        else if (far.type == DT_POLYTYPE_OFFMESH_CONNECTION)
          flag = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
        stat = AppendCorner(apex, flag, far.ref, verts, flags, refs, n, max);
        if (stat != DT_IN_PROGRESS) return stat;
        for (Side& side : sides) {
          dtVcopy(side.at, apex);
          side.index = apexIndex;
        }
        i = apexIndex;
        break;
      }
    }
  }
  AppendCorner(closestEnd, DT_STRAIGHTPATH_END, 0, verts, flags, refs, n, max);
  return DT_SUCCESS | (*n >= max ? DT_BUFFER_TOO_SMALL : 0);
}

const StraightPathMemo& Impl::CorridorPath(AgentState& s) {
  StraightPathMemo& m = s.straight;
  const glm::vec3 pos = MeshPos(s);
  const glm::vec3 target = V(s.corridor.getTarget());
  const dtPolyRef* path = s.corridor.getPath();
  const int count = s.corridor.getPathCount();
  if (m.valid && m.revision == revision && m.pos == pos && m.target == target &&
      static_cast<int>(m.polys.size()) == count && std::equal(m.polys.begin(), m.polys.end(), path))
    return m;
  if (query && count > 0) KeepMeshReads(m, path, count);
  const bool restrung = RestringFromTail(m, pos, target, path, count);
  m.valid = true;
  m.revision = revision;
  m.pos = pos;
  m.target = target;
  m.polys.assign(path, path + count);
  if (restrung) return m;
  m.count = 0;
  if (!query || count <= 0) return m;
  m.verts.resize(static_cast<size_t>(kMaxStraightPath) * 3);
  m.flags.resize(kMaxStraightPath);
  m.refs.resize(kMaxStraightPath);
  StringPath(m, pos, target, path, count, m.verts.data(), m.flags.data(), m.refs.data(), &m.count, kMaxStraightPath);
  return m;
}

bool Impl::RestringFromTail(StraightPathMemo& m, glm::vec3 pos, glm::vec3 target, const dtPolyRef* path, int count) {
  // The corridor must be the end of the kept one, toward the same target, on the same mesh, and
  // the kept path whole (not cut at the buffer's end).
  if (!query || !m.valid || m.revision != revision || m.target != target || m.count < 2 ||
      m.count >= kMaxStraightPath || count <= 0 || count > static_cast<int>(m.polys.size()) ||
      !std::equal(path, path + count, m.polys.end() - count))
    return false;
  // Detour's funnel strings the path corner by corner; once it has put down a corner, what
  // follows depends only on that corner, the corridor from the polygon it leads into (the
  // corner's polygon) and the end. So the first corner from the new spot, when it is one of the
  // kept corners with the same polygon (found once in the corridor, so at the same place in
  // it), is followed by the kept corners after it.
  float head[2 * 3];
  unsigned char headFlags[2];
  dtPolyRef headRefs[2];
  int n = 0;
  if (dtStatusFailed(StringPath(m, pos, target, path, count, head, headFlags, headRefs, &n, 2)) || n < 2) return false;
  if (!(headFlags[1] & DT_STRAIGHTPATH_END)) {
    if (!headRefs[1] || std::count(m.polys.begin(), m.polys.end(), headRefs[1]) != 1) return false;
    int k = 0;
    for (int i = 1; i < m.count && !k; ++i)
      if (m.refs[static_cast<size_t>(i)] == headRefs[1] &&
          std::equal(head + 3, head + 6, &m.verts[static_cast<size_t>(i) * 3]))
        k = i;
    if (!k) return false;
    // The kept corners from k on move up behind the new start; the corner keeps the flags and
    // polygon the kept path has for it, which what follows it may have given it.
    const size_t tail = static_cast<size_t>(m.count - k);
    std::memmove(&m.verts[3], &m.verts[static_cast<size_t>(k) * 3], tail * 3 * sizeof(float));
    std::memmove(&m.flags[1], &m.flags[static_cast<size_t>(k)], tail);
    std::memmove(&m.refs[1], &m.refs[static_cast<size_t>(k)], tail * sizeof(dtPolyRef));
    m.count = 1 + static_cast<int>(tail);
    std::copy_n(head, 3, m.verts.data());
    m.flags[0] = headFlags[0];
    m.refs[0] = headRefs[0];
    return true;
  }
  // Straight to the end from here: nothing follows.
  std::copy_n(head, 6, m.verts.data());
  m.flags[0] = headFlags[0];
  m.flags[1] = headFlags[1];
  m.refs[0] = headRefs[0];
  m.refs[1] = headRefs[1];
  m.count = 2;
  return true;
}

int Impl::FindCorners(AgentState& s, const dtQueryFilter& filter, float* verts, unsigned char* flags,
                      dtPolyRef* polys) {
  const StraightPathMemo& m = s.straight;
  const glm::vec3 pos = MeshPos(s);
  const int pathCount = s.corridor.getPathCount();
  const bool holds = m.valid && m.revision == revision && m.pos == pos && m.target == V(s.corridor.getTarget()) &&
                     static_cast<int>(m.polys.size()) == pathCount &&
                     std::equal(m.polys.begin(), m.polys.end(), s.corridor.getPath());
  if (!holds) return s.corridor.findCorners(verts, flags, polys, kMaxCorners, query, &filter);
  // Detour's search for kMaxCorners corners stops at the last one that fits; the whole path can
  // give that corner the flags and polygon of a later point on the same spot. Its place and its
  // index are the same, and the walk reads only the first corner's flags and polygon, so the
  // corners below serve the walk as Detour's would. The one case where that last corner would
  // come first is left to Detour.
  const int raw = std::min(m.count, kMaxCorners);
  const bool cut = m.count >= kMaxCorners;
  // The same pruning as dtPathCorridor::findCorners: corners within a centimetre at the start
  // go, and those past a link.
  constexpr float kMinTargetDist = 0.01f;
  int first = 0;
  while (first < raw) {
    const float* v = &m.verts[static_cast<size_t>(first) * 3];
    const float dx = pos.x - v[0], dz = pos.z - v[2];
    if ((m.flags[static_cast<size_t>(first)] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) ||
        dx * dx + dz * dz > kMinTargetDist * kMinTargetDist)
      break;
    ++first;
  }
  if (cut && first >= raw - 1) return s.corridor.findCorners(verts, flags, polys, kMaxCorners, query, &filter);
  int n = 0;
  for (int i = first; i < raw; ++i) {
    const size_t at = static_cast<size_t>(i);
    std::copy_n(&m.verts[at * 3], 3, &verts[n * 3]);
    flags[n] = m.flags[at];
    polys[n] = m.refs[at];
    ++n;
    if (m.flags[at] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) break;
  }
  return n;
}

float Impl::Remaining(AgentState& s) {
  if (!s.hasPath || !s.placed) return 0.f;
  if (!s.remainingDirty) return s.remaining;
  const StraightPathMemo& m = CorridorPath(s);
  const glm::vec3 start = MeshPos(s);
  float sum = 0.f;
  glm::vec3 prev = start;
  for (int i = 0; i < m.count; ++i) {
    const glm::vec3 c = V(&m.verts[static_cast<size_t>(i) * 3]);
    sum += glm::distance(prev, c);
    prev = c;
  }
  if (s.onLink) sum += (1.f - s.linkProgress) * glm::distance(s.link.startPos, s.link.endPos);
  s.remaining = sum;
  s.remainingDirty = false;
  return sum;
}

void Impl::EnterLink(AgentState& s, NavMeshAgent& a, dtPolyRef linkRef) {
  dtPolyRef refs[2] = {0, 0};
  float start[3], end[3];
  if (!s.corridor.moveOverOffmeshConnection(linkRef, refs, start, end, query)) {
    Plan(s, a, s.requested);
    return;
  }
  s.onLink = true;
  s.linkProgress = 0.f;
  s.link = OffMeshLinkData{};
  s.link.valid = true;
  s.link.startPos = V(start);
  s.link.endPos = V(end);
  s.link.area = AreaOf(linkRef);
  if (const dtOffMeshConnection* con = mesh->getOffMeshConnectionByRef(linkRef))
    for (const LinkRecord& l : links)
      if (l.userId == con->userId) s.link.owner = l.source.owner;
  s.remainingDirty = true;
}

void Impl::FinishLink(AgentState& s, NavMeshAgent& a) {
  if (!s.onLink) return;
  s.onLink = false;
  s.link = OffMeshLinkData{};
  s.linkProgress = 0.f;
  s.velocity = glm::vec3(0.f);
  s.remainingDirty = true;
  Write(s, a);
}

void Impl::ReplaceAgents(bool fromTransforms) {
  for (size_t i = 0; i < agents.size(); ++i) {
    AgentState& s = *agents[i];
    NavMeshAgent* a = s.agent.Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    const bool had = s.hasPath;
    if (fromTransforms) {
      s.onLink = false;
      s.link = OffMeshLinkData{};
    }
    const glm::vec3 from =
        fromTransforms || !s.placed ? a->transform().position() - kCrowdUp * a->baseOffset : MeshPos(s);
    s.written = a->transform().position();
    if (Place(s, *a, from) && had) Plan(s, *a, s.requested);
  }
}

void Impl::UpdateAgents(float dt) {
  // By index: an agent could in principle be switched off while others move.
  for (size_t i = 0; i < agents.size(); ++i) {
    AgentState& s = *agents[i];
    NavMeshAgent* a = s.agent.Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    StepAgent(s, *a, dt);
  }
}

glm::vec3 Impl::FollowCorners(AgentState& s, NavMeshAgent& a, float step) {
  const dtQueryFilter& filter = Filter(a.areaMask);
  glm::vec3 heading(0.f);
  for (int guard = 0; step > 1e-6f && guard < 16; ++guard) {
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int n = FindCorners(s, filter, verts, flags, polys);
    if (n == 0) {
      // Corners closer than a centimetre are dropped: that close, step onto the end itself.
      MoveAlong(s, a, V(s.corridor.getTarget()));
      break;
    }
    const glm::vec3 pos = MeshPos(s);
    const glm::vec3 corner = V(verts);
    const glm::vec3 delta = corner - pos;
    const float d = glm::length(delta);
    const bool linkStart = (flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0;
    if (d > step) {
      heading = delta / d;
      StepToward(s, a, pos, heading, step, polys[0] ? polys[0] : s.corridor.getLastPoly());
      break;
    }
    if (d > 1e-6f) heading = delta / d;
    if (!MoveAlong(s, a, corner)) {
      // The corner itself cannot be stepped onto: the walk rounds it, toward the next one.
      if (n > 1) {
        const glm::vec3 next = V(&verts[3]) - corner;
        const float length = glm::length(next);
        if (length > 1e-6f) MoveAlong(s, a, corner + next * (std::min(length, kCornerRound) / length));
      }
      break;
    }
    step -= d;
    if (linkStart) {
      EnterLink(s, a, polys[0]);
      break;
    }
    if (n == 1) break;  // that was the end of the path
  }
  return heading;
}

bool Impl::StraightenCorridor(AgentState& s, NavMeshAgent& a) {
  const dtQueryFilter& filter = Filter(a.areaMask);
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  int n = FindCorners(s, filter, verts, flags, polys);
  // Corners up to the first link: the corridor is cut short on the mesh only.
  for (int i = 0; i < n; ++i)
    if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) n = i + 1;
  const std::vector<dtPolyRef> before(s.corridor.getPath(), s.corridor.getPath() + s.corridor.getPathCount());
  const glm::vec3 pos = MeshPos(s);
  // The farthest corner in plain sight along the mesh takes the place of the polygons before it.
  for (int i = n - 1; i >= 0; --i) {
    const glm::vec3 corner = V(&verts[i * 3]);
    const float reach = glm::distance(glm::vec2(pos.x, pos.z), glm::vec2(corner.x, corner.z)) + 0.01f;
    s.corridor.optimizePathVisibility(F(corner), reach, query, &filter);
    if (s.corridor.getPathCount() != static_cast<int>(before.size()) ||
        !std::equal(before.begin(), before.end(), s.corridor.getPath())) {
      s.remainingDirty = true;
      return true;
    }
  }
  return false;
}

void Impl::StepAgent(AgentState& s, NavMeshAgent& a, float dt) {
  Transform& t = a.transform();
  if (!query) {
    s.placed = false;
    s.velocity = glm::vec3(0.f);
    return;
  }
  const glm::vec3 here = t.position();
  // A new bake or a recut invalidates polygon references: stand again where the agent was and
  // plan again to the same destination.
  if (!s.placed || s.revision != revision) {
    const bool had = s.hasPath;
    const glm::vec3 from = s.placed ? MeshPos(s) : here - kCrowdUp * a.baseOffset;
    if (!Place(s, a, from)) return;
    s.written = here;
    if (had) Plan(s, a, s.requested);
  }
  // A Transform moved by other code carries the agent along (a tween, a placement).
  if (a.updatePosition && !s.onLink && glm::distance(here, s.written) > 1e-4f) {
    s.written = here;
    dtPolyRef ref = 0;
    glm::vec3 point;
    if (Nearest(here - kCrowdUp * a.baseOffset, PlaceExtents(), Filter(a.areaMask), ref, point)) {
      s.corridor.reset(ref, F(point));
      s.remainingDirty = true;
      if (s.hasPath) Plan(s, a, s.requested);
    }
  }

  if (s.onLink) {
    if (!a.autoTraverseOffMeshLink || a.isStopped) {
      s.velocity = glm::vec3(0.f);
      return;
    }
    const glm::vec3 span = s.link.endPos - s.link.startPos;
    const float length = glm::length(span);
    s.speed = a.speed;
    s.linkProgress = length > 1e-4f ? std::min(1.f, s.linkProgress + a.speed * dt / length) : 1.f;
    s.velocity = length > 1e-4f ? span / length * a.speed : glm::vec3(0.f);
    s.remainingDirty = true;
    if (s.linkProgress >= 1.f) {
      FinishLink(s, a);
    } else if (a.updatePosition) {
      t.SetPosition(s.link.startPos + span * s.linkProgress + kCrowdUp * a.baseOffset);
      s.written = t.position();
    }
    if (a.updateRotation) TurnToward(t, span, a.angularSpeed * dt);
    return;
  }

  if (!s.hasPath || a.isStopped) {
    s.velocity = glm::vec3(0.f);
    s.speed = 0.f;
    return;
  }
  const float remaining = Remaining(s);
  const float toStop = remaining - std::max(0.f, a.stoppingDistance);
  if (toStop <= kArrived) {
    s.velocity = glm::vec3(0.f);
    s.speed = 0.f;
    // At the very end the path is done; short of it, at the stopping distance, it is kept.
    if (remaining <= kArrived) s.hasPath = false;
    return;
  }
  float wanted = std::max(0.f, a.speed);
  if (a.autoBraking && a.acceleration > 0.f) wanted = std::min(wanted, std::sqrt(2.f * a.acceleration * toStop));
  s.speed = a.acceleration > 0.f ? std::min(s.speed + a.acceleration * dt, wanted) : wanted;
  float step = std::min(s.speed * dt, toStop);

  const bool moves = step > 1e-6f;
  const glm::vec3 start = MeshPos(s);
  glm::vec3 heading = FollowCorners(s, a, step);
  // A corridor merged at a tile seam can double back through a polygon the agent has left: its
  // corners then lead back and forth round the seam's vertex and the agent marks time on the
  // spot. A step that made no way straightens the corridor by sight and is taken again.
  if (moves && !s.onLink && glm::distance(MeshPos(s), start) < 0.25f * step && StraightenCorridor(s, a))
    heading = FollowCorners(s, a, step);
  const float left = Remaining(s);
  if (!s.onLink && left - std::max(0.f, a.stoppingDistance) <= kArrived) {
    // Standing at the stop point this frame; at the very end the path is done.
    s.velocity = glm::vec3(0.f);
    s.speed = 0.f;
    if (left <= kArrived) s.hasPath = false;
  } else {
    s.velocity = heading * s.speed;
  }
  if (!moves) return;
  if (s.onLink) {
    // The corridor already stands at the link's far end; the body waits at its start.
    if (a.updatePosition) {
      t.SetPosition(s.link.startPos + kCrowdUp * a.baseOffset);
      s.written = t.position();
    }
  } else {
    Write(s, a);
  }
  if (a.updateRotation) TurnToward(t, heading, a.angularSpeed * dt);
}

}  // namespace engine::nav::detail

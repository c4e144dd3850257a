/*
 * Turns the scene's colliders and authored off-mesh links into plain world-space data for a
 * navigation bake. CollectGeometry walks the world's objects, filters them by layer, liveness and
 * Excluded, then hands each remaining collider to AddCollider, which tessellates its shape through
 * a ChunkWriter. Vertices and triangles from all colliders share the arrays of one SourceGeometry,
 * and a chunk marks the run of triangles that belongs to one collider. That layout relies on
 * chunks being written one after another, never interleaved. CollectLinks does the same job for
 * links, and SameGeometry tells whether two collections are identical.
 */
#include "engine/navigation/detail/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/nav_mesh_obstacle.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::nav::detail {

namespace {

// Builds one bit per known layer, so layer 3 yields 8 and a repeated name changes nothing. An
// unknown name is logged and skipped, and an empty list gives 0, which matches no object.
uint32_t LayerMask(const std::vector<std::string>& names) {
  uint32_t mask = 0;
  for (const std::string& name : names) {
    const std::optional<int> layer = Layers::Find(name);
    if (!layer) {
      Log().warn("navigation settings name the unknown layer \"{}\"", name);
      continue;
    }
    mask |= 1u << *layer;
  }
  return mask;
}

// Closed-interval test on all three axes: boxes that merely touch count as overlapping, so a flat
// box with zero height can still match.
bool Overlaps(glm::vec3 lo, glm::vec3 hi, const BakeVolume& v) {
  return lo.x <= v.max.x && hi.x >= v.min.x && lo.y <= v.max.y && hi.y >= v.min.y && lo.z <= v.max.z &&
         hi.z >= v.min.z;
}

float MaxComponent(glm::vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// Appends a closed convex shape given as rings of points (bottom to top, each ring `segments`
// points, a single point for a pole). Faces are turned outward from `center` whatever the
// winding the rings came in, which also covers mirrored (negative) scales.
class ChunkWriter {
 public:
  ChunkWriter(SourceGeometry& g, bool walkable) : g_(g) {
    // The first triangle is noted at construction and the count is taken as a difference in
    // Finish, so no other writer may append to the same geometry in between.
    chunk_.firstTriangle = g.triangleCount();
    chunk_.walkable = walkable;
    // Inverted bounds, so the first vertex sets both corners whatever its sign.
    chunk_.lo = glm::vec3(std::numeric_limits<float>::max());
    chunk_.hi = glm::vec3(-std::numeric_limits<float>::max());
  }
  // Returns the index of the new vertex within the whole geometry, not within the chunk. Bounds
  // grow per vertex, whether or not a triangle uses it.
  int Vertex(glm::vec3 p) {
    g_.vertices.insert(g_.vertices.end(), {p.x, p.y, p.z});
    chunk_.lo = glm::min(chunk_.lo, p);
    chunk_.hi = glm::max(chunk_.hi, p);
    return g_.vertexCount() - 1;
  }
  // Keeps the winding as given; use OutwardTriangle where the order of the corners is not known.
  void Triangle(int a, int b, int c) { g_.triangles.insert(g_.triangles.end(), {a, b, c}); }
  // A triangle of a convex shape, turned to face away from its centre.
  void OutwardTriangle(int a, int b, int c, glm::vec3 center) {
    const glm::vec3 pa = At(a), pb = At(b), pc = At(c);
    // The normal follows the corner order. If it points against the direction from the shape's
    // centre to the triangle's centroid, swapping two corners reverses it. This holds only for a
    // convex shape with the centre inside. A zero-area triangle gives a dot product of 0 and is
    // kept unchanged.
    const glm::vec3 n = glm::cross(pb - pa, pc - pa);
    if (glm::dot(n, (pa + pb + pc) / 3.f - center) < 0.f) std::swap(b, c);
    Triangle(a, b, c);
  }
  // Must come last: until it runs, the triangles written belong to no chunk. A shape that produced
  // no triangles leaves no chunk, which CollectGeometry relies on when it compares chunk counts.
  void Finish() {
    chunk_.triangleCount = g_.triangleCount() - chunk_.firstTriangle;
    if (chunk_.triangleCount > 0) g_.chunks.push_back(chunk_);
  }

 private:
  glm::vec3 At(int i) const {
    const size_t k = static_cast<size_t>(i) * 3;
    return {g_.vertices[k], g_.vertices[k + 1], g_.vertices[k + 2]};
  }
  SourceGeometry& g_;
  SourceGeometry::Chunk chunk_;
};

void AddBox(ChunkWriter& w, glm::vec3 center, glm::quat rotation, glm::vec3 half) {
  int v[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of the index choose the positive side on x, y and z, so corner 5 is (+x, -y,
    // +z). The face table depends on this numbering.
    const glm::vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    v[i] = w.Vertex(center + rotation * corner);
  }
  // Two triangles per face; OutwardTriangle fixes the turn.
  static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  // Each face lists its corners around the perimeter, so splitting along the first-to-third
  // diagonal covers it without overlap.
  for (const auto& f : faces) {
    w.OutwardTriangle(v[f[0]], v[f[1]], v[f[2]], center);
    w.OutwardTriangle(v[f[0]], v[f[2]], v[f[3]], center);
  }
}

// A capsule along the rotated local Y: two hemispheres `halfLength` above and below the centre
// joined by a cylinder; a sphere when halfLength is 0.
void AddCapsule(ChunkWriter& w, glm::vec3 center, glm::quat rotation, float radius, float halfLength) {
  constexpr int kSegments = 12;
  constexpr int kCapRings = 3;  // rings between a pole and the equator, equator included
  const float pi = glm::pi<float>();
  std::vector<std::vector<int>> rings;
  // Adds one circle of vertices at latitude `lat`, shifted along local Y. Every ring starts at the
  // same longitude, so equal positions in neighbouring rings line up for the side quads.
  auto ring = [&](float lat, float yOffset) {
    std::vector<int> r;
    for (int s = 0; s < kSegments; ++s) {
      const float lon = 2.f * pi * static_cast<float>(s) / kSegments;
      const glm::vec3 p(radius * std::cos(lat) * std::cos(lon), radius * std::sin(lat) + yOffset,
                        radius * std::cos(lat) * std::sin(lon));
      r.push_back(w.Vertex(center + rotation * p));
    }
    rings.push_back(std::move(r));
  };
  const int bottom = w.Vertex(center + rotation * glm::vec3(0.f, -radius - halfLength, 0.f));
  // With three cap rings the latitudes are -60, -30 and 0 degrees. The pole is a single vertex of
  // its own.
  for (int i = 1; i <= kCapRings; ++i) ring(-0.5f * pi + 0.5f * pi * static_cast<float>(i) / kCapRings, -halfLength);
  // The second equator closes the cylinder. A sphere skips it, since it would coincide with the
  // first and produce zero-area quads.
  if (halfLength > 0.f) ring(0.f, halfLength);
  // Counts down so the rings keep rising, here at 30 and 60 degrees. A capsule ends up with 6
  // rings and a sphere with 5.
  for (int i = kCapRings - 1; i >= 1; --i) ring(0.5f * pi - 0.5f * pi * static_cast<float>(i) / kCapRings, halfLength);
  const int top = w.Vertex(center + rotation * glm::vec3(0.f, radius + halfLength, 0.f));
  for (int s = 0; s < kSegments; ++s) {
    // Wraps the last segment back to the first, closing the surface.
    const int n = (s + 1) % kSegments;
    w.OutwardTriangle(bottom, rings.front()[static_cast<size_t>(s)], rings.front()[static_cast<size_t>(n)], center);
    w.OutwardTriangle(top, rings.back()[static_cast<size_t>(n)], rings.back()[static_cast<size_t>(s)], center);
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
      const int a = rings[r][static_cast<size_t>(s)], b = rings[r][static_cast<size_t>(n)];
      const int c = rings[r + 1][static_cast<size_t>(n)], d = rings[r + 1][static_cast<size_t>(s)];
      w.OutwardTriangle(a, b, c, center);
      w.OutwardTriangle(a, c, d, center);
    }
  }
}

// The shapes as the physics world builds them: the object's position and rotation, the shape
// scaled by the object's scale in its own space.
void AddCollider(SourceGeometry& g, const Collider& c, bool walkable) {
  const physics::ShapeDesc desc = c.shapeDesc();
  const Transform& t = c.transform();
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  const glm::vec3 scale = t.lossyScale();
  // Sizes use the absolute scale so extents stay non-negative, while the centre offset keeps the
  // sign so a mirrored object moves its shape to the correct side.
  const glm::vec3 s = glm::abs(scale);
  const glm::vec3 center = position + rotation * (desc.center * scale);
  ChunkWriter w(g, walkable);
  switch (desc.kind) {
    case physics::ShapeKind::Box:
      AddBox(w, center, rotation, 0.5f * glm::abs(desc.size) * s);
      break;
    case physics::ShapeKind::Sphere:
      AddCapsule(w, center, rotation, std::abs(desc.radius) * MaxComponent(s), 0.f);
      break;
    case physics::ShapeKind::Capsule: {
      const int axis = std::clamp(desc.direction, 0, 2);
      // The radius grows with the larger of the two scales across the axis, the length with the
      // scale along it. For a Y capsule of radius 0.5 and height 2, scale (1, 3, 1) gives radius
      // 0.5 and length 6, hence a half length of 2.5.
      const float radial = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      const float radius = std::abs(desc.radius) * radial;
      // The length never drops below the diameter, which keeps the half length at 0 or more. The
      // same capsule at scale (4, 1, 1) has radius 2 and length 4, so it becomes a sphere.
      const float length = std::max(std::abs(desc.height) * s[axis], 2.f * radius);
      // The capsule is built along Y; turn Y onto its axis.
      glm::quat toAxis(1.f, 0.f, 0.f, 0.f);
      if (axis == 0) toAxis = glm::angleAxis(-0.5f * glm::pi<float>(), glm::vec3(0.f, 0.f, 1.f));
      if (axis == 2) toAxis = glm::angleAxis(0.5f * glm::pi<float>(), glm::vec3(1.f, 0.f, 0.f));
      AddCapsule(w, center, rotation * toAxis, radius, 0.5f * length - radius);
      break;
    }
    case physics::ShapeKind::Mesh: {
      if (!desc.vertices || desc.vertices->empty()) break;
      const std::vector<glm::vec3>& verts = *desc.vertices;
      const std::vector<int>* tris = desc.triangles;
      if (tris && !tris->empty()) {
        // Taken before the vertices are added: mesh indices start at 0 and must be shifted past
        // what earlier colliders wrote.
        const int base = g.vertexCount();
        for (glm::vec3 v : verts) w.Vertex(position + rotation * (v * scale));
        const int n = static_cast<int>(verts.size());
        // An incomplete triple at the end is ignored, and a triangle with an index outside the
        // vertex list is dropped alone while the rest of the mesh stays.
        for (size_t i = 0; i + 2 < tris->size(); i += 3) {
          const int a = (*tris)[i], b = (*tris)[i + 1], c2 = (*tris)[i + 2];
          if (a < 0 || b < 0 || c2 < 0 || a >= n || b >= n || c2 >= n) continue;
          w.Triangle(base + a, base + b, base + c2);
        }
      } else if (desc.convex) {
        // A hull given as points only stands in as their box.
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        // Bounds are taken after scaling but before rotation, so the box turns with the object and
        // a negative scale cannot swap its corners.
        for (glm::vec3 v : verts) {
          lo = glm::min(lo, v * scale);
          hi = glm::max(hi, v * scale);
        }
        AddBox(w, position + rotation * (0.5f * (lo + hi)), rotation, 0.5f * (hi - lo));
      }
      break;
    }
  }
  w.Finish();
}

// Leaves out colliders that are disabled or triggers, character controllers, bodies that are
// enabled and not kinematic, and whatever the parent lookup ties to an obstacle or agent. A
// collider with a kinematic or disabled body still counts.
bool Excluded(const Collider& c) {
  if (!c.enabled() || c.isTrigger) return true;
  if (dynamic_cast<const physics::CharacterController*>(&c)) return true;
  if (const physics::Rigidbody* body = c.attachedRigidbody(); body && body->enabled() && !body->isKinematic)
    return true;
  const GameObject& go = c.gameObject();
  return go.GetComponentInParent<NavMeshObstacle>(true) || go.GetComponentInParent<NavMeshAgent>(true);
}

}  // namespace

bool SameGeometry(const SourceGeometry& a, const SourceGeometry& b) {
  // Compares bytes rather than values, so 0.0 and -0.0 differ while identical NaN patterns match.
  auto sameBytes = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  if (a.vertices.size() != b.vertices.size() || a.triangles.size() != b.triangles.size() ||
      a.chunks.size() != b.chunks.size() || !sameBytes(a.lo, b.lo) || !sameBytes(a.hi, b.hi))
    return false;
  if (!a.vertices.empty() && std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(float)) != 0)
    return false;
  if (a.triangles != b.triangles) return false;
  // Chunks are compared member by member because padding after the bool could differ between equal
  // chunks.
  for (size_t i = 0; i < a.chunks.size(); ++i) {
    const SourceGeometry::Chunk &x = a.chunks[i], &y = b.chunks[i];
    if (!sameBytes(x.lo, y.lo) || !sameBytes(x.hi, y.hi) || x.firstTriangle != y.firstTriangle ||
        x.triangleCount != y.triangleCount || x.walkable != y.walkable)
      return false;
  }
  return true;
}

bool ActiveChain(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

bool CountsForBake(const GameObject& go) {
  // An object without a scene is rejected first, which guards the calls that follow.
  if (!go.scene() || !go.scene()->isLive() || !go.scene()->isLoaded()) return false;
  return ActiveChain(go);
}

SourceGeometry CollectGeometry(const World& world, const Settings& settings, const BakeVolume* volume,
                               const BakeCounts& counts) {
  const uint32_t walkableMask = LayerMask(settings.walkableLayers);
  // A layer named in both lists counts as walkable.
  const uint32_t blockingMask = LayerMask(settings.blockingLayers) & ~walkableMask;
  SourceGeometry g;
  world.ForEachObject([&](GameObject& go) {
    // The mask keeps the shift within 0 to 31, as a shift by 32 or more would be undefined.
    const uint32_t bit = 1u << (static_cast<uint32_t>(go.layer()) & 31u);
    if (!((walkableMask | blockingMask) & bit)) return;
    const auto colliders = go.GetComponents<Collider>();
    if (colliders.empty() || !(counts ? counts(go) : CountsForBake(go))) return;
    for (const Collider* c : colliders) {
      if (Excluded(*c)) continue;
      const size_t before = g.chunks.size();
      AddCollider(g, *c, (walkableMask & bit) != 0);
      // The count check matters: a collider may add no chunk, and back() would then be an earlier
      // collider's chunk.
      if (volume && g.chunks.size() > before && !Overlaps(g.chunks.back().lo, g.chunks.back().hi, *volume)) {
        // Outside the volume: drop what was just added.
        const SourceGeometry::Chunk& chunk = g.chunks.back();
        // The rejected chunk is the newest, so its triangles are the tail of the array and can be
        // cut off. Its vertices stay, which leaves later indices valid. The reference into the
        // chunk list must be used before pop_back.
        g.triangles.resize(static_cast<size_t>(chunk.firstTriangle) * 3);
        g.chunks.pop_back();
      }
    }
  });
  if (g.empty()) return g;
  g.lo = g.chunks.front().lo;
  g.hi = g.chunks.front().hi;
  for (const auto& c : g.chunks) {
    g.lo = glm::min(g.lo, c.lo);
    g.hi = glm::max(g.hi, c.hi);
  }
  // Chunks are kept whole and only the overall bounds are clipped. With chunks spanning x from -5
  // to 3 and a volume from 0 to 10, the result spans 0 to 3.
  if (volume) {
    g.lo = glm::max(g.lo, volume->min);
    g.hi = glm::min(g.hi, volume->max);
  }
  return g;
}

std::vector<LinkSource> CollectLinks(const World& world, const BakeVolume* volume) {
  std::vector<LinkSource> links;
  std::vector<OffMeshLink*> found;
  world.ForEachObject([&](GameObject& go) {
    for (OffMeshLink* link : go.GetComponents<OffMeshLink>())
      if (link->enabled() && CountsForBake(go)) found.push_back(link);
  });
  for (OffMeshLink* link : found) {
    const Transform* a = link->startTransform.Get();
    const Transform* b = link->endTransform.Get();
    if (!a || !b) {
      Log().warn("off-mesh link on \"{}\" lacks an end; left out", link->gameObject().name());
      continue;
    }
    LinkSource s;
    s.start = a->position();
    s.end = b->position();
    s.biDirectional = link->biDirectional;
    // Out-of-range areas are pulled to the nearest valid one, so -1 becomes 0.
    s.area = std::clamp(link->area, 0, kAreaCount - 1);
    s.owner = link;
    // Tests the box around both ends, so a link may be kept with both ends outside the volume. Its
    // ends are not clipped.
    if (volume && !Overlaps(glm::min(s.start, s.end), glm::max(s.start, s.end), *volume)) continue;
    links.push_back(s);
  }
  return links;
}

}  // namespace engine::nav::detail

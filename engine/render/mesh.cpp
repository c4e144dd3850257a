/*
 * Generates primitive shapes as vertex and index arrays, merges them into composed models, and
 * mixes blend shapes into vertices on the CPU. The generators push positions, normals, uvs and
 * indices, then pass through Finish, which fills the colours, settles the winding and computes the
 * bounds. PrimitiveMesh caches one shared mesh per primitive type, and ComposeMesh appends
 * transformed copies of those. Code that edits the vertex arrays directly has to call
 * RecalculateBounds afterwards, which refreshes the box and raises the version together.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/core/transform.hpp"

namespace engine::render {

namespace {
constexpr float kPi = 3.14159265358979f;

// The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1) a
// normal's x is multiplied by 0.5, not 2. The result is not unit length, so callers normalize it,
// and `m` has to be invertible.
glm::mat3 NormalMatrix(const glm::mat4& m) { return glm::transpose(glm::inverse(glm::mat3(m))); }

// Generated shapes are written face by face; this turns every triangle to face the side its
// vertex normals point to, so no primitive depends on getting each winding right by hand.
void OrientTriangles(Mesh& mesh) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    // The sum needs no normalizing, since just the sign of the dot product matters. MakeQuad, for
    // example, lists corners whose cross product points to +Z while its normals are -Z, so both of
    // its triangles get swapped.
    const glm::vec3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, n) < 0) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

// Last step of every generator: positions, normals and indices must be complete, since the colour
// count, winding and bounds are derived from them. White is the neutral tint, so multiplying by a
// part's colour in Append gives exactly that colour.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, std::string name) {
  mesh->name = std::move(name);
  mesh->colors.assign(mesh->positions.size(), glm::vec4(1.f));
  OrientTriangles(*mesh);
  mesh->RecalculateBounds();
  return mesh;
}

void AddQuadIndices(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A ring-and-segment surface of revolution around +Y: `profile(t)` gives (radius, height,
// normal radius, normal height) for t in [0, 1] from bottom to top.
template <class Profile>
void AddRevolution(Mesh& m, int segments, int rows, float v0, float v1, Profile profile) {
  // Indices are offset by the vertices already present, which lets MakeCapsule stack three
  // surfaces in one mesh. `segments` and `rows` must be at least 1, as both are divisors.
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (int r = 0; r <= rows; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rows);
    const glm::vec4 p = profile(t);
    // Runs to `segments` inclusive: the last column repeats the first one's position with u = 1
    // instead of 0, so the texture doesn't run backwards across the seam. The default sphere (24
    // segments, 16 rows) thus has 25 * 17 = 425 vertices.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float a = u * 2.f * kPi;
      const float ca = std::cos(a), sa = std::sin(a);
      m.positions.push_back({p.x * sa, p.y, p.x * ca});
      glm::vec3 n{p.z * sa, p.w, p.z * ca};
      const float len = glm::length(n);
      m.normals.push_back(len > 1e-6f ? n / len : glm::vec3(0, p.w >= 0 ? 1.f : -1.f, 0));
      m.uvs.push_back({u, v0 + (v1 - v0) * t});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      const uint32_t i0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
      AddQuadIndices(m, i0, i0 + 1, i0 + stride + 1, i0 + stride);
    }
  }
}

// Closes a cylinder end with a triangle fan. The rim has vertices of its own, because the side's
// vertices at the same place carry outward normals, and sharing them would round off the shaded
// edge.
void AddDisc(Mesh& m, float radius, float y, float ny, int segments) {
  const uint32_t centre = static_cast<uint32_t>(m.positions.size());
  m.positions.push_back({0, y, 0});
  m.normals.push_back({0, ny, 0});
  m.uvs.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.f * kPi;
    m.positions.push_back({radius * std::sin(a), y, radius * std::cos(a)});
    m.normals.push_back({0, ny, 0});
    m.uvs.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int s = 0; s < segments; ++s)
    m.indices.insert(m.indices.end(),
                     {centre, centre + 1 + static_cast<uint32_t>(s), centre + 2 + static_cast<uint32_t>(s)});
}
}  // namespace

Bounds Bounds::Transformed(const glm::mat4& m) const {
  Bounds out;
  out.min = glm::vec3(1e30f);
  out.max = glm::vec3(-1e30f);
  for (int i = 0; i < 8; ++i) {
    // Each bit of `i` picks max or min on one axis: i = 5 (binary 101) is max x, min y, max z. All
    // eight corners are needed, since a rotation can make any of them the extreme.
    const glm::vec3 c{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    const glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.f));
    out.min = glm::min(out.min, w);
    out.max = glm::max(out.max, w);
  }
  return out;
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = {};
  } else {
    bounds_.min = bounds_.max = positions.front();
    for (const glm::vec3& p : positions) {
      bounds_.min = glm::min(bounds_.min, p);
      bounds_.max = glm::max(bounds_.max, p);
    }
    // Blend shapes may move vertices out of the rest pose: keep them inside the bounds.
    for (const BlendShape& s : blendShapes) {
      for (size_t i = 0; i < s.deltaPositions.size() && i < positions.size(); ++i) {
        bounds_.min = glm::min(bounds_.min, positions[i] + s.deltaPositions[i]);
        bounds_.max = glm::max(bounds_.max, positions[i] + s.deltaPositions[i]);
      }
    }
  }
  MarkChanged();
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
  for (size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

void Mesh::ApplyBlendShapes(const std::vector<float>& weights, std::vector<glm::vec3>& outPositions,
                            std::vector<glm::vec3>& outNormals) const {
  outPositions = positions;
  outNormals = normals;
  for (size_t s = 0; s < blendShapes.size() && s < weights.size(); ++s) {
    // Weight 100 means the full delta, so 50 adds half of it. Nothing is clamped: 150 overshoots
    // to one and a half times the delta. Shapes without a weight count as zero, and surplus
    // weights are ignored.
    const float w = weights[s] / 100.f;
    if (w == 0.f) continue;
    const BlendShape& shape = blendShapes[s];
    for (size_t i = 0; i < outPositions.size() && i < shape.deltaPositions.size(); ++i) {
      outPositions[i] += shape.deltaPositions[i] * w;
      if (i < shape.deltaNormals.size()) outNormals[i] += shape.deltaNormals[i] * w;
    }
  }
  for (glm::vec3& n : outNormals) {
    const float len = glm::length(n);
    if (len > 1e-6f) n /= len;
  }
}

void Mesh::Append(const Mesh& other, const glm::mat4& m, glm::vec4 color) {
  const uint32_t base = static_cast<uint32_t>(positions.size());
  const glm::mat3 nm = NormalMatrix(m);
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(glm::vec3(m * glm::vec4(other.positions[i], 1.f)));
    normals.push_back(glm::normalize(nm * other.normals[i]));
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.f));
    colors.push_back(color * (i < other.colors.size() ? other.colors[i] : glm::vec4(1.f)));
  }
  // A mirroring scale turns triangles inside out; swap their order back.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
  }
  // Shapes already on this mesh get zero deltas for the new vertices, so the appended part stays
  // still when they are weighted. The other mesh's own shapes are not carried over.
  for (BlendShape& s : blendShapes) {
    s.deltaPositions.resize(positions.size(), glm::vec3(0.f));
    s.deltaNormals.resize(positions.size(), glm::vec3(0.f));
  }
  RecalculateBounds();
}

std::shared_ptr<Mesh> MakeBox(glm::vec3 size) {
  auto m = std::make_shared<Mesh>();
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.f, -1.f}) {
      const glm::vec3 n = axes[axis] * sign;
      const glm::vec3 u = axes[(axis + 1) % 3];
      const glm::vec3 v = axes[(axis + 2) % 3];
      const uint32_t base = static_cast<uint32_t>(m->positions.size());
      const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const glm::vec2& c : corners) {
        // The sum is a corner of a cube from -1 to 1, which `h` then scales per axis. For size (2,
        // 4, 6) the first +X corner is (1, -1, -1) * (1, 2, 3) = (1, -2, -3). Each face has its
        // own four vertices, 24 in total, to keep the normals flat.
        m->positions.push_back((n + u * c.x + v * c.y) * h);
        m->normals.push_back(n);
        m->uvs.push_back({c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f});
      }
      AddQuadIndices(*m, base, base + 1, base + 2, base + 3);
    }
  }
  return Finish(m, "Box");
}

std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  AddRevolution(*m, segments, rings, 0.f, 1.f, [radius](float t) {
    // Latitude from -90 to 90 degrees: t = 0.5 gives phi 0, the equator, with the full radius at
    // height 0. The unscaled cosine and sine already form a unit normal.
    const float phi = -kPi / 2 + t * kPi;
    return glm::vec4(radius * std::cos(phi), radius * std::sin(phi), std::cos(phi), std::sin(phi));
  });
  return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  // Half the length of the straight wall between the caps: height 2 and radius 0.5 leave 1 - 0.5 =
  // 0.5. Below a height of two radii it stops at 0 and the caps meet as a sphere.
  const float half = std::max(0.f, height * 0.5f - radius);
  const float vCap = radius / std::max(height, 1e-4f);
  AddRevolution(*m, segments, rings, 0.f, vCap, [=](float t) {
    const float phi = -kPi / 2 + t * kPi / 2;
    return glm::vec4(radius * std::cos(phi), -half + radius * std::sin(phi), std::cos(phi), std::sin(phi));
  });
  AddRevolution(*m, segments, 1, vCap, 1.f - vCap,
                [=](float t) { return glm::vec4(radius, -half + 2 * half * t, 1.f, 0.f); });
  AddRevolution(*m, segments, rings, 1.f - vCap, 1.f, [=](float t) {
    const float phi = t * kPi / 2;
    return glm::vec4(radius * std::cos(phi), half + radius * std::sin(phi), std::cos(phi), std::sin(phi));
  });
  return Finish(m, "Capsule");
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  const float half = height * 0.5f;
  AddRevolution(*m, segments, 1, 0.f, 1.f, [=](float t) { return glm::vec4(radius, -half + height * t, 1.f, 0.f); });
  AddDisc(*m, radius, half, 1.f, segments);
  AddDisc(*m, radius, -half, -1.f, segments);
  return Finish(m, "Cylinder");
}

std::shared_ptr<Mesh> MakePlane(float size, int cells) {
  auto m = std::make_shared<Mesh>();
  const float step = size / static_cast<float>(cells);
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      m->positions.push_back({-size / 2 + step * static_cast<float>(x), 0.f, -size / 2 + step * static_cast<float>(z)});
      m->normals.push_back({0, 1, 0});
      m->uvs.push_back(
          {static_cast<float>(x) / static_cast<float>(cells), static_cast<float>(z) / static_cast<float>(cells)});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(cells + 1);
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      const uint32_t i0 = static_cast<uint32_t>(z) * stride + static_cast<uint32_t>(x);
      AddQuadIndices(*m, i0, i0 + 1, i0 + stride + 1, i0 + stride);
    }
  return Finish(m, "Plane");
}

std::shared_ptr<Mesh> MakeQuad(float size) {
  auto m = std::make_shared<Mesh>();
  const float h = size / 2;
  m->positions = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
  m->normals.assign(4, glm::vec3(0, 0, -1));
  m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  AddQuadIndices(*m, 0, 1, 2, 3);
  return Finish(m, "Quad");
}

// Builds a mesh on the first request for its type and returns the same pointer afterwards, so an
// edit to the result reaches everyone holding it. Having a coarse copy, set here for the curved
// shapes, is what makes ComposeMesh build a coarse model.
std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type) {
  static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
  auto& slot = cache[type];
  if (!slot) {
    switch (type) {
      case PrimitiveType::Box:
        slot = MakeBox();
        break;
      case PrimitiveType::Sphere:
        slot = MakeSphere();
        slot->lowDetail = MakeSphere(0.5f, 10, 6);
        break;
      case PrimitiveType::Capsule:
        slot = MakeCapsule();
        slot->lowDetail = MakeCapsule(0.5f, 2.f, 10, 2);
        break;
      case PrimitiveType::Cylinder:
        slot = MakeCylinder();
        slot->lowDetail = MakeCylinder(0.5f, 2.f, 10);
        break;
      case PrimitiveType::Plane:
        slot = MakePlane();
        break;
      case PrimitiveType::Quad:
        slot = MakeQuad();
        break;
    }
  }
  return slot;
}

std::shared_ptr<Mesh> PrimitiveMesh(std::string_view name) {
  static const std::pair<std::string_view, PrimitiveType> names[] = {
      {"Box", PrimitiveType::Box},         {"Cube", PrimitiveType::Box},          {"Sphere", PrimitiveType::Sphere},
      {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},
      {"Quad", PrimitiveType::Quad}};
  // Exact, case-sensitive match, with "Cube" as a second name for the box. Callers handle the null
  // themselves: ComposeParts and MeshFilter fall back to a box.
  for (auto& [n, t] : names)
    if (n == name) return PrimitiveMesh(t);
  return nullptr;
}

// Applied right to left: scale, then rotation, then translation. Unrotated, the point (1, 0, 0)
// with scale 2 and position (0, 3, 0) lands at (2, 3, 0).
glm::mat4 PartMatrix(glm::vec3 position, glm::vec3 rotationDegrees, glm::vec3 scale) {
  return glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(QuatFromEuler(rotationDegrees)) *
         glm::scale(glm::mat4(1.f), scale);
}

namespace {

// One mesh from the parts, each drawn with its primitive's full mesh or, for `coarse`, the
// primitive's coarse copy where it has one.
std::shared_ptr<Mesh> ComposeParts(const std::vector<MeshPart>& parts, const std::vector<BlendShapeDesc>& shapes,
                                   bool coarse) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = coarse ? "Composed (coarse)" : "Composed";
  struct Range {
    size_t begin, end;
    std::shared_ptr<Mesh> source;
    glm::mat4 matrix;
  };
  std::vector<Range> ranges;
  for (const MeshPart& part : parts) {
    auto source = PrimitiveMesh(part.primitive);
    // An unknown name still yields a part: PartPose refers to parts by index into `ranges`, and
    // skipping one would shift the ones after it.
    if (!source) source = PrimitiveMesh(PrimitiveType::Box);
    if (coarse && source->lowDetail) source = source->lowDetail;
    const glm::mat4 m = PartMatrix(part.position, part.rotation, part.scale);
    const size_t begin = mesh->positions.size();
    mesh->Append(*source, m, part.color);
    ranges.push_back({begin, mesh->positions.size(), source, m});
  }
  for (const BlendShapeDesc& desc : shapes) {
    BlendShape shape;
    shape.name = desc.name;
    shape.deltaPositions.assign(mesh->positions.size(), glm::vec3(0.f));
    shape.deltaNormals.assign(mesh->positions.size(), glm::vec3(0.f));
    for (const PartPose& pose : desc.poses) {
      if (pose.part < 0 || static_cast<size_t>(pose.part) >= ranges.size()) continue;
      const Range& r = ranges[static_cast<size_t>(pose.part)];
      const glm::mat4 posed = PartMatrix(pose.position, pose.rotation, pose.scale);
      const glm::mat3 nPosed = NormalMatrix(posed);
      for (size_t i = r.begin; i < r.end; ++i) {
        const size_t local = i - r.begin;
        // The pose is the part's full placement in the model, not an offset from its rest place. A
        // part resting at x = 1 and posed at x = 3 gives deltas of 2. If a shape poses the same
        // part twice, the later pose overwrites the earlier.
        const glm::vec3 p = glm::vec3(posed * glm::vec4(r.source->positions[local], 1.f));
        shape.deltaPositions[i] = p - mesh->positions[i];
        shape.deltaNormals[i] = glm::normalize(nPosed * r.source->normals[local]) - mesh->normals[i];
      }
    }
    mesh->blendShapes.push_back(std::move(shape));
  }
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> ComposeMesh(const std::vector<MeshPart>& parts, const std::vector<BlendShapeDesc>& shapes) {
  auto mesh = ComposeParts(parts, shapes, false);
  // The coarse copy, with the same blend shapes, only where some part has a coarser primitive.
  const bool anyCoarser = std::any_of(parts.begin(), parts.end(), [](const MeshPart& p) {
    auto source = PrimitiveMesh(p.primitive);
    return source && source->lowDetail;
  });
  if (!anyCoarser) return mesh;
  // Deltas are per vertex and the coarse primitives have fewer vertices, so the shapes are worked
  // out again instead of copied.
  mesh->lowDetail = ComposeParts(parts, shapes, true);
  for (const MeshPart& part : parts) {
    auto source = PrimitiveMesh(part.primitive);
    if (!source || !source->lowDetail) continue;
    // Only parts that really get coarser count, and the largest wins: a sphere of radius 0.5 at
    // scale 1 has extents (0.5, 0.5, 0.5) and gives about 0.87, wherever it stands.
    const Bounds b = source->bounds().Transformed(PartMatrix(part.position, part.rotation, part.scale));
    mesh->detailRadius = std::max(mesh->detailRadius, glm::length(b.extents()));
  }
  return mesh;
}

}  // namespace engine::render

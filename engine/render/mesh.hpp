#pragma once
// Meshes as CPU data: the generated primitives, models composed of several primitives, and blend
// shapes (per-vertex offsets mixed in by weight). The GPU copy is made and kept by the renderer.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.hpp"

namespace engine::render {

struct Bounds {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  // The box of this box after `m`, still axis-aligned.
  Bounds Transformed(const glm::mat4& m) const;
};

struct BlendShape {
  std::string name;
  std::vector<glm::vec3> deltaPositions;  // m, one per vertex, at weight 100
  std::vector<glm::vec3> deltaNormals;    // one per vertex, at weight 100
};

class Mesh {
 public:
  std::string name;
  std::vector<glm::vec3> positions;  // m
  std::vector<glm::vec3> normals;    // unit
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;  // per-vertex tint (white when a part has no colour of its own)
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
  std::vector<BlendShape> blendShapes;
  // Skinning, empty for a rigid mesh: per vertex up to four bones (indices into the skinned
  // renderer's bone list) with weights that sum to 1, and per bone the inverse of its bind pose.
  std::vector<glm::u16vec4> boneIndices;
  std::vector<glm::vec4> boneWeights;
  std::vector<glm::mat4> bindPoses;
  // A coarser copy drawn where the mesh covers few pixels; null when there is none.
  std::shared_ptr<Mesh> lowDetail;
  // m: the size whose radius on screen picks the coarse copy. A composed model gives its largest
  // coarsened part's, so a ring of small stones is as coarse as one stone; 0: the bounds' radius.
  float detailRadius = 0.f;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  bool skinned() const { return !boneWeights.empty() && boneWeights.size() == positions.size(); }
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Bumped on every change through the mesh's own operations; the renderer re-uploads on change.
  uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

  int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
  int GetBlendShapeIndex(std::string_view shapeName) const;  // -1 when absent
  // Positions and normals with the blend shapes mixed in; `weights` are 0..100 per shape.
  void ApplyBlendShapes(const std::vector<float>& weights, std::vector<glm::vec3>& outPositions,
                        std::vector<glm::vec3>& outNormals) const;

  // Appends `other` moved by `m`, tinted by `color`.
  void Append(const Mesh& other, const glm::mat4& m, glm::vec4 color = glm::vec4(1.f));

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
};

// Generated primitives, in the sizes a scene expects of them: a unit box and sphere, a capsule
// and a cylinder 2 m tall with radius 0.5 m, a 10 m plane and a 1 m quad (both facing +Y / -Z).
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

std::shared_ptr<Mesh> MakeBox(glm::vec3 size = glm::vec3(1.f));
std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
std::shared_ptr<Mesh> MakeCapsule(float radius = 0.5f, float height = 2.f, int segments = 24, int rings = 8);
std::shared_ptr<Mesh> MakeCylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
std::shared_ptr<Mesh> MakePlane(float size = 10.f, int cells = 10);
std::shared_ptr<Mesh> MakeQuad(float size = 1.f);

// The shared mesh of a primitive by name ("Box", "Sphere", "Capsule", "Cylinder", "Plane",
// "Quad"), made once; null for any other name.
std::shared_ptr<Mesh> PrimitiveMesh(std::string_view name);
std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type);

// One piece of a composed model.
struct MeshPart {
  std::string primitive = "Box";  // primitive name
  glm::vec3 position{0.f};        // m, in the model
  glm::vec3 rotation{0.f};        // degrees (Euler, as transforms take them)
  glm::vec3 scale{1.f};           // factor per axis
  glm::vec4 color{1.f};           // vertex tint of the part
  static void Describe(engine::Fields<MeshPart>& f) {
    f("primitive", &MeshPart::primitive)("position", &MeshPart::position)("rotation", &MeshPart::rotation)(
        "scale", &MeshPart::scale)("color", &MeshPart::color);
  }
};

// A blend shape given as where some parts go at full weight.
struct PartPose {
  int part = 0;             // index into the model's parts
  glm::vec3 position{0.f};  // m, pose of the part at weight 100
  glm::vec3 rotation{0.f};  // degrees
  glm::vec3 scale{1.f};
  static void Describe(engine::Fields<PartPose>& f) {
    f("part", &PartPose::part)("position", &PartPose::position)("rotation", &PartPose::rotation)("scale",
                                                                                                 &PartPose::scale);
  }
};

struct BlendShapeDesc {
  std::string name;
  std::vector<PartPose> poses;
  static void Describe(engine::Fields<BlendShapeDesc>& f) {
    f("name", &BlendShapeDesc::name)("poses", &BlendShapeDesc::poses);
  }
};

glm::mat4 PartMatrix(glm::vec3 position, glm::vec3 rotationDegrees, glm::vec3 scale);
// One mesh from several primitives; each blend shape moves whole parts to their posed place.
std::shared_ptr<Mesh> ComposeMesh(const std::vector<MeshPart>& parts, const std::vector<BlendShapeDesc>& shapes = {});

}  // namespace engine::render

#pragma once
// What an object looks like: its mesh (a primitive, a model composed of primitives, or one set in
// code) and the renderer that draws it with an array of materials.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/local_bounds.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace engine::render {

class MeshFilter : public Component, public LocalBoundsSource {
  LW_COMPONENT(MeshFilter, Component)

 public:
  std::string mesh = "Box";                 // primitive name; ignored when `parts` is not empty
  std::vector<MeshPart> parts;              // a model composed of primitives, in this object's space
  std::vector<BlendShapeDesc> blendShapes;  // shapes of the composed model, by moving its parts

  static void Describe(Fields<MeshFilter>& f) {
    f("mesh", &MeshFilter::mesh)("parts", &MeshFilter::parts)("blendShapes", &MeshFilter::blendShapes);
  }

  // Built from the fields on first use; shared by the copies of this object, and composed parts by
  // every filter of the same parts and shapes.
  const std::shared_ptr<Mesh>& sharedMesh();
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // The bounds of the shared mesh.
  std::optional<LocalBox> LocalBounds() override;

 private:
  std::shared_ptr<Mesh> mesh_;
};

class MeshRenderer : public Component {
  LW_COMPONENT(MeshRenderer, Component)

 public:
  MeshRenderer() = default;
  // A copy shares its original's materials; asking it for its own material makes a new one.
  MeshRenderer(const MeshRenderer& o);

  std::vector<std::string> materialNames;  // shared materials from the library, one per slot
  bool castShadows = true;                 // drawn into the light's shadow map
  bool receiveShadows = true;              // darkened by other objects' shadows

  static void Describe(Fields<MeshRenderer>& f) {
    f("materials", &MeshRenderer::materialNames)("castShadows", &MeshRenderer::castShadows)(
        "receiveShadows", &MeshRenderer::receiveShadows);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Shared materials: changing one changes every renderer that uses it.
  std::shared_ptr<Material> sharedMaterial();
  const std::vector<std::shared_ptr<Material>>& sharedMaterials();
  void SetSharedMaterial(std::shared_ptr<Material> material);
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // This renderer's own materials: the first call copies the shared one into an instance that
  // only this renderer uses, later calls return the same instance.
  Material* material();
  const std::vector<std::shared_ptr<Material>>& materials();
  // Swaps the whole array at run time; the given materials are used as they are.
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

  // The mesh drawn: the sibling MeshFilter's.
  Mesh* mesh() const;
  // World-space box around the drawn mesh.
  Bounds worldBounds() const;

 private:
  void ResolveMaterials();
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> instanced_;  // slot holds this renderer's own copy
  bool resolved_ = false;
};

// A renderer whose mesh carries blend shapes (weights 0..100 per shape move its vertices) or a
// skin (its vertices follow the bone objects, blended on the GPU).
class SkinnedMeshRenderer : public MeshRenderer {
  LW_COMPONENT(SkinnedMeshRenderer, MeshRenderer)

 public:
  std::vector<float> blendShapeWeights;  // 0..100 per blend shape of the mesh
  std::vector<Ref<Transform>> bones;     // the skin's bones, in the order of the mesh's bone indices

  static void Describe(Fields<SkinnedMeshRenderer>& f) {
    f("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights)("bones", &SkinnedMeshRenderer::bones);
  }

  // The mesh has a skin and every bone it needs is set.
  bool skinned() const;
  // One matrix per bone taking a bind-pose vertex to where the bone puts it now, in this
  // renderer's own space (the renderer's object matrix still applies on top). A missing bone
  // leaves its vertices where they were bound.
  void ComputeJointMatrices(std::vector<glm::mat4>& out) const;
  // A box in world space around the posed body: the bind-pose box, grown to hold every bone.
  Bounds skinnedWorldBounds() const;

  Mesh* sharedMesh() const { return mesh(); }
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;
  // The mesh in its current pose (blend shapes, then the skin), as a mesh of its own in this
  // renderer's space, with no skin left.
  void BakeMesh(Mesh& out) const;
  // Bumped when a weight changes; the renderer re-poses the mesh when it moves.
  uint64_t poseVersion() const { return poseVersion_; }
  bool posed() const;  // any weight is not zero

 private:
  uint64_t poseVersion_ = 1;
};

// The blend of up to four joint matrices for one vertex (the weights are expected to sum to 1).
glm::mat4 SkinMatrix(const std::vector<glm::mat4>& joints, glm::u16vec4 index, glm::vec4 weight);

}  // namespace engine::render

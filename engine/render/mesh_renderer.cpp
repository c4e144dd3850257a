#include "engine/render/mesh_renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(MeshFilter);
LW_REGISTER_COMPONENT(MeshRenderer);
LW_REGISTER_COMPONENT(SkinnedMeshRenderer);

const std::shared_ptr<Mesh>& MeshFilter::sharedMesh() {
  if (!mesh_) {
    if (!parts.empty()) {
      mesh_ = ComposeMesh(parts, blendShapes);
    } else {
      mesh_ = PrimitiveMesh(mesh);
      if (!mesh_) {
        Log().warn("\"{}\": no primitive named \"{}\", drawing a box", name(), mesh);
        mesh_ = PrimitiveMesh(PrimitiveType::Box);
      }
    }
  }
  return mesh_;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      materialNames(o.materialNames),
      castShadows(o.castShadows),
      receiveShadows(o.receiveShadows),
      materials_(o.materials_),
      instanced_(o.materials_.size(), false),
      resolved_(o.resolved_) {}

void MeshRenderer::OnEnable() { RenderRegistry::Add(RenderRegistry::Of(gameObject().world()).renderers, this); }
void MeshRenderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).renderers, this); }

void MeshRenderer::ResolveMaterials() {
  if (resolved_) return;
  resolved_ = true;
  if (!materials_.empty()) return;
  for (const std::string& n : materialNames) materials_.push_back(MaterialLibrary::Get(n));
  if (materials_.empty()) materials_.push_back(MaterialLibrary::Get("Default"));
  instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() {
  ResolveMaterials();
  return materials_.empty() ? nullptr : materials_.front();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::sharedMaterials() {
  ResolveMaterials();
  return materials_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  ResolveMaterials();
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    instanced_.push_back(false);
  } else {
    materials_.front() = std::move(m);
    instanced_.front() = false;
  }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
  resolved_ = true;
  materials_ = std::move(list);
  instanced_.assign(materials_.size(), false);
}

Material* MeshRenderer::material() {
  materials();
  return materials_.empty() ? nullptr : materials_.front().get();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
  ResolveMaterials();
  instanced_.resize(materials_.size(), false);
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (instanced_[i] || !materials_[i]) continue;
    auto copy = std::make_shared<Material>(*materials_[i]);
    copy->SetName(materials_[i]->name() + " (Instance)");
    materials_[i] = std::move(copy);
    instanced_[i] = true;
  }
  return materials_;
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) { SetSharedMaterials(std::move(list)); }

Mesh* MeshRenderer::mesh() const {
  auto* filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
  Mesh* m = mesh();
  if (!m) return {};
  return m->bounds().Transformed(transform().localToWorldMatrix());
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= blendShapeWeights.size())
    blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.f);
  if (blendShapeWeights[static_cast<size_t>(index)] == weight) return;
  blendShapeWeights[static_cast<size_t>(index)] = weight;
  ++poseVersion_;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0.f;
  return blendShapeWeights[static_cast<size_t>(index)];
}

bool SkinnedMeshRenderer::posed() const {
  for (float w : blendShapeWeights)
    if (w != 0.f) return true;
  return false;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  const Mesh* m = mesh();
  if (!m) {
    out = Mesh();
    return;
  }
  out = *m;
  m->ApplyBlendShapes(blendShapeWeights, out.positions, out.normals);
  out.blendShapes.clear();
  out.name = m->name + " (Baked)";
  out.RecalculateBounds();
}

}  // namespace engine::render

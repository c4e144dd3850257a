/*
 * Holds the components that say which mesh an object shows and with which materials, plus the CPU
 * side of skinning. A MeshFilter builds its mesh on first use, from its parts through a
 * process-wide cache or from a named primitive, and the renderer beside it reads the mesh from
 * there. MeshRenderer looks up materials by name once and copies them only when its own instances
 * are asked for. SkinnedMeshRenderer adds weights and bones, from which it computes joint
 * matrices, bounds and baked meshes.
 */
#include "engine/render/mesh_renderer.hpp"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(MeshFilter);
LW_REGISTER_COMPONENT(MeshRenderer);
LW_REGISTER_COMPONENT(SkinnedMeshRenderer);

namespace {

// The four-iterator std::equal also compares lengths, and the order of parts matters. Floats are
// compared exactly, so the smallest difference in a position means a separate mesh.
bool ComposedPartsEqual(const std::vector<MeshPart>& a, const std::vector<MeshPart>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const MeshPart& x, const MeshPart& y) {
    return x.primitive == y.primitive && x.position == y.position && x.rotation == y.rotation && x.scale == y.scale &&
           x.color == y.color;
  });
}

bool ComposedShapesEqual(const std::vector<BlendShapeDesc>& a, const std::vector<BlendShapeDesc>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const BlendShapeDesc& x, const BlendShapeDesc& y) {
    return x.name == y.name && std::equal(x.poses.begin(), x.poses.end(), y.poses.begin(), y.poses.end(),
                                          [](const PartPose& p, const PartPose& q) {
                                            return p.part == q.part && p.position == q.position &&
                                                   p.rotation == q.rotation && p.scale == q.scale;
                                          });
  });
}

// One mesh for every filter composed of the same parts and shapes while any of them lives: the
// renderer draws the objects sharing a mesh (and a material) in one instanced call. Scenes load
// on a background thread too.
std::shared_ptr<Mesh> SharedComposedMesh(const std::vector<MeshPart>& parts,
                                         const std::vector<BlendShapeDesc>& shapes) {
  struct Entry {
    std::vector<MeshPart> parts;
    std::vector<BlendShapeDesc> shapes;
    std::weak_ptr<Mesh> mesh;
  };
  static std::mutex mutex;
  static std::unordered_multimap<std::string, Entry> composed;  // by the parts' primitives
  std::string key;
  // The key lists only the primitive names, so models with the same pieces in other places share a
  // key; the full comparison below tells them apart.
  for (const MeshPart& part : parts) key += part.primitive + '\n';
  std::lock_guard lock(mutex);
  auto [first, last] = composed.equal_range(key);
  for (auto it = first; it != last;) {
    if (auto mesh = it->second.mesh.lock()) {
      if (ComposedPartsEqual(it->second.parts, parts) && ComposedShapesEqual(it->second.shapes, shapes)) return mesh;
      ++it;
    } else {
      it = composed.erase(it);
    }
  }
  // Built while the lock is still held, so two threads asking for the same new model can't both
  // build it.
  auto mesh = ComposeMesh(parts, shapes);
  composed.emplace(std::move(key), Entry{parts, shapes, mesh});
  return mesh;
}

}  // namespace

const std::shared_ptr<Mesh>& MeshFilter::sharedMesh() {
  // The fields are read only while `mesh_` is null: editing `parts` afterwards changes nothing
  // until SetSharedMesh(nullptr) makes the next call build again.
  if (!mesh_) {
    if (!parts.empty()) {
      mesh_ = SharedComposedMesh(parts, blendShapes);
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

std::optional<LocalBox> MeshFilter::LocalBounds() {
  const std::shared_ptr<Mesh>& m = sharedMesh();
  if (!m || m->positions.empty()) return std::nullopt;
  return LocalBox{m->bounds().min, m->bounds().max};
}

// `instanced_` starts all false even where the original had its own copies: two renderers now
// share those, so this one must copy again before handing out a material of its own.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      materialNames(o.materialNames),
      castShadows(o.castShadows),
      receiveShadows(o.receiveShadows),
      materials_(o.materials_),
      instanced_(o.materials_.size(), false),
      resolved_(o.resolved_) {}

void MeshRenderer::OnEnable() { RenderRegistry::Add(Install(gameObject().world()).renderers, this); }
void MeshRenderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).renderers, this); }

void MeshRenderer::ResolveMaterials() {
  if (resolved_) return;
  // Also set by SetSharedMaterials, so names are resolved at most once and a list set in code is
  // kept, even an empty one. "Default" fills in only when no names were given.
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
  // Resolving first keeps the other slots: if slot 0 were filled on its own, the list would no
  // longer be empty and the remaining names would never be looked up.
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
  // Makes instances for every filled slot, not just for the first one returned here.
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

// Grows the list with zeros when needed, so index 3 on an empty list leaves four weights. The
// version moves only when a value changes; writing to `blendShapeWeights` directly leaves it
// unmoved.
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

bool SkinnedMeshRenderer::skinned() const {
  const Mesh* m = mesh();
  return m && m->skinned() && !bones.empty() && bones.size() == m->bindPoses.size();
}

void SkinnedMeshRenderer::ComputeJointMatrices(std::vector<glm::mat4>& out) const {
  const Mesh* m = mesh();
  out.assign(m ? m->bindPoses.size() : 0, glm::mat4(1.f));
  if (!m) return;
  const glm::mat4 toLocal = transform().worldToLocalMatrix();
  // Read right to left: mesh space to bone space at binding, bone to world now, world to this
  // renderer's space. For a bone bound at y = 1 and now at y = 1.5, under a renderer at the
  // origin, a vertex at y = 1.2 goes to 0.2 and then to 1.7.
  for (size_t i = 0; i < out.size() && i < bones.size(); ++i)
    if (const Transform* bone = bones[i].Get()) out[i] = toLocal * bone->localToWorldMatrix() * m->bindPoses[i];
}

Bounds SkinnedMeshRenderer::skinnedWorldBounds() const {
  Bounds b = worldBounds();
  // Limbs reach about as far from their bone as the bind-pose box is wide: pad by a quarter of it.
  const glm::vec3 pad = glm::vec3(glm::length(b.extents()) * 0.25f);
  for (const auto& ref : bones) {
    if (const Transform* bone = ref.Get()) {
      const glm::vec3 p = bone->position();
      // With extents (1, 2, 2) the length is 3, so each bone gets 0.75 of room on every side.
      b.min = glm::min(b.min, p - pad);
      b.max = glm::max(b.max, p + pad);
    }
  }
  return b;
}

glm::mat4 SkinMatrix(const std::vector<glm::mat4>& joints, glm::u16vec4 index, glm::vec4 weight) {
  glm::mat4 skin(0.f);
  for (int k = 0; k < 4; ++k)
    if (weight[k] > 0.f && index[k] < joints.size()) skin += joints[index[k]] * weight[k];
  // A vertex with no weight keeps its place through the identity; the zero matrix would collapse
  // it onto the origin.
  const float total = weight.x + weight.y + weight.z + weight.w;
  return total > 0.f ? skin : glm::mat4(1.f);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  const Mesh* m = mesh();
  if (!m) {
    out = Mesh();
    return;
  }
  out = *m;
  // Shapes come before the skin because their deltas are measured in the bind pose. They are
  // cleared next, so offsets already baked in don't widen the bounds a second time.
  m->ApplyBlendShapes(blendShapeWeights, out.positions, out.normals);
  out.blendShapes.clear();
  if (m->skinned()) {
    std::vector<glm::mat4> joints;
    ComputeJointMatrices(joints);
    for (size_t v = 0; v < out.positions.size(); ++v) {
      const glm::mat4 skin = SkinMatrix(joints, m->boneIndices[v], m->boneWeights[v]);
      out.positions[v] = glm::vec3(skin * glm::vec4(out.positions[v], 1.f));
      if (v < out.normals.size()) {
        const glm::vec3 n = glm::mat3(skin) * out.normals[v];
        const float len = glm::length(n);
        out.normals[v] = len > 1e-8f ? n / len : out.normals[v];
      }
    }
    // The positions now contain the skin's effect; with the skin data left in, drawing the result
    // as a skinned mesh would apply it twice.
    out.boneIndices.clear();
    out.boneWeights.clear();
    out.bindPoses.clear();
    out.lowDetail = nullptr;
  }
  out.name = m->name + " (Baked)";
  out.RecalculateBounds();
}

}  // namespace engine::render

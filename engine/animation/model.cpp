#include "engine/animation/model.hpp"

#include <thread>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine::animation {

LW_REGISTER_COMPONENT(Model);

namespace {
// The models of a held scene, read on other threads while the scene waits to wake; the world's
// teardown waits for the reads.
class ModelReadAhead {
 public:
  ~ModelReadAhead() {
    for (std::thread& t : reads_) t.join();
  }
  void Start(std::vector<std::string> files) {
    reads_.emplace_back([files = std::move(files)] { PreloadModels(files); });
  }

 private:
  std::vector<std::thread> reads_;
};

const bool g_modelsReadAhead = [] {
  data::AddHeldSceneListener([](World& world, Scene& scene) {
    std::vector<std::string> files;
    world.ForEachObject([&](GameObject& go) {
      if (go.scene() != &scene) return;
      for (const Model* m : go.GetComponents<Model>())
        if (!m->file.empty() && !IsModelKept(m->file)) files.push_back(m->file);
    });
    if (files.empty()) return;
    ModelReadAhead* ahead = world.FindModule<ModelReadAhead>();
    if (!ahead) ahead = &world.InstallModule(std::make_shared<ModelReadAhead>());
    ahead->Start(std::move(files));
  });
  return true;
}();
}  // namespace

const ModelAsset* Model::asset() {
  if (!asset_ && !failed_ && !file.empty()) {
    // The first model of a scene to be read brings in, side by side, those of every other model
    // in the world, woken or not yet.
    if (!IsModelKept(file)) {
      std::vector<std::string> files{file};
      gameObject().world().ForEachObject([&files](GameObject& go) {
        if (const Model* m = go.GetComponent<Model>()) files.push_back(m->file);
      });
      PreloadModels(files);
    }
    std::string error;
    asset_ = LoadModel(file, &error);
    if (!asset_) {
      failed_ = true;
      Log().error("model of \"{}\": {}", gameObject().name(), error);
    }
  }
  return asset_.get();
}

Transform* Model::FindNode(std::string_view name) {
  const ModelAsset* a = asset();
  if (!a) return nullptr;
  const int i = a->FindNode(name);
  return i >= 0 && static_cast<size_t>(i) < nodes.size() ? nodes[static_cast<size_t>(i)].Get() : nullptr;
}

namespace {
// A mesh whose vertex colours are multiplied by `color`; the shared one when white.
std::shared_ptr<render::Mesh> Tinted(const std::shared_ptr<render::Mesh>& mesh, glm::vec4 color) {
  if (color == glm::vec4(1.f)) return mesh;
  auto copy = std::make_shared<render::Mesh>(*mesh);
  for (glm::vec4& c : copy->colors) c *= color;
  if (mesh->lowDetail) copy->lowDetail = Tinted(mesh->lowDetail, color);
  return copy;
}
}  // namespace

bool Model::Build() {
  if (built()) return true;
  const ModelAsset* a = asset();
  if (!a) return false;
  World& world = gameObject().world();
  std::vector<Transform*> made;
  made.reserve(a->nodes.size());
  for (const ModelNode& node : a->nodes) {
    Transform* parent = node.parent < 0 ? &transform() : made[static_cast<size_t>(node.parent)];
    GameObject* go = world.CreateGameObject(node.name, parent);
    go->SetLayer(gameObject().layer());
    Transform& t = go->transform();
    t.SetLocalPosition(node.rest.translation);
    t.SetLocalRotation(node.rest.rotation);
    t.SetLocalScale(node.rest.scale);
    made.push_back(&t);
  }
  for (Transform* t : made) nodes.emplace_back(t);
  // Renderers once every bone exists.
  std::vector<std::shared_ptr<render::Mesh>> meshes;
  for (const auto& m : a->meshes) meshes.push_back(Tinted(m, color));
  for (size_t i = 0; i < a->nodes.size(); ++i) {
    const ModelNode& node = a->nodes[i];
    if (node.mesh < 0) continue;
    GameObject& go = made[i]->gameObject();
    go.AddComponent<render::MeshFilter>()->SetSharedMesh(meshes[static_cast<size_t>(node.mesh)]);
    render::MeshRenderer* renderer;
    if (node.skin >= 0) {
      auto* skinned = go.AddComponent<render::SkinnedMeshRenderer>();
      for (int joint : a->skins[static_cast<size_t>(node.skin)].joints)
        skinned->bones.emplace_back(made[static_cast<size_t>(joint)]);
      renderer = skinned;
    } else {
      renderer = go.AddComponent<render::MeshRenderer>();
    }
    renderer->materialNames = materials;
    renderer->castShadows = castShadows;
  }
  return true;
}

}  // namespace engine::animation

/*
 * Builds a model's node tree in the world as game objects with renderers, and gets the files it
 * needs read early. A listener registered at start-up picks the model and controller files out of
 * a scene's JSON and has a background thread load them into the shared caches. Model::asset()
 * later takes its data from the same cache, and Build() makes one object per node. The built nodes
 * line up index for index with the asset's nodes, which FindNode and the bone lists depend on.
 */
#include "engine/animation/model.hpp"

#include <algorithm>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.hpp"
#include "engine/animation/controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_builder.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine::animation {

LW_REGISTER_COMPONENT(Model);

namespace {
// The models and animator controllers a scene's files name, read on other threads while the scene
// is built and waits to wake; the world's teardown waits for the reads.
class ModelReadAhead {
 public:
  // Destroying a std::thread that is still joinable ends the process, so each one has to be joined
  // here.
  ~ModelReadAhead() {
    for (std::thread& t : reads_) t.join();
  }
  void Start(std::vector<std::string> models, std::vector<std::string> controllers) {
    // The thread owns both lists by move, so it does not depend on the listener's locals, which
    // are gone by the time it runs on.
    reads_.emplace_back([models = std::move(models), controllers = std::move(controllers)] {
      PreloadControllers(controllers);
      PreloadModels(models);
    });
  }

 private:
  std::vector<std::thread> reads_;
};

// Files a scene names in one field of one component type.
struct NamedFiles {
  // A view that owns nothing; the name it refers to must outlive this struct.
  std::string_view type;
  const char* field;
  std::vector<std::string> files;
};

// The files the components written in a scene or template file name in the fields asked for.
void FilesOfNode(const nlohmann::json& node, std::vector<NamedFiles>& wanted) {
  if (!node.is_object()) return;
  if (auto components = node.find("components"); components != node.end() && components->is_array())
    for (const nlohmann::json& c : *components) {
      auto t = c.find("type");
      auto fields = c.find("fields");
      // An entry of another shape is passed over without a message, since this pass only gathers
      // names to read early.
      if (t == c.end() || !t->is_string() || fields == c.end() || !fields->is_object()) continue;
      for (NamedFiles& w : wanted) {
        if (t->get_ref<const std::string&>() != w.type) continue;
        if (auto f = fields->find(w.field); f != fields->end() && f->is_string())
          w.files.push_back(f->get<std::string>());
      }
    }
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (const nlohmann::json& child : *children) FilesOfNode(child, wanted);
}

// The files asked for, in every document, each once.
void FilesOfDocs(const std::vector<const nlohmann::json*>& docs, std::vector<NamedFiles>& wanted) {
  for (const nlohmann::json* doc : docs) {
    // A document with "objects" is a list of nodes; any other is taken as a single node. One that
    // is not an object also goes to FilesOfNode, which returns at once.
    auto objects = doc->is_object() ? doc->find("objects") : doc->end();
    if (objects == doc->end()) {
      FilesOfNode(*doc, wanted);
    } else if (objects->is_array()) {
      for (const nlohmann::json& node : *objects) FilesOfNode(node, wanted);
    }
  }
  for (NamedFiles& w : wanted) {
    // std::unique drops only neighbours that are equal, so the sort has to come first: b, a, b
    // ends as a, b.
    std::sort(w.files.begin(), w.files.end());
    w.files.erase(std::unique(w.files.begin(), w.files.end()), w.files.end());
    std::erase_if(w.files, [](const std::string& f) { return f.empty(); });
  }
}

// Initialised for its side effect: the listener is registered during static initialisation.
const bool g_modelsReadAhead = [] {
  data::AddSceneFilesListener([](World& world, const std::vector<const nlohmann::json*>& docs) {
    // The order counts, as the entries are picked out below by position: models at 0, controllers
    // at 1.
    std::vector<NamedFiles> wanted{{Model::kTypeName, "file", {}}, {Animator::kTypeName, "controller", {}}};
    FilesOfDocs(docs, wanted);
    std::vector<std::string>& models = wanted[0].files;
    // Only models are filtered here. A controller already kept costs little, because
    // LoadController returns it from its cache.
    std::erase_if(models, [](const std::string& f) { return IsModelKept(f); });
    std::vector<std::string>& controllers = wanted[1].files;
    if (models.empty() && controllers.empty()) return;
    // One module serves the whole world, and each later batch of scene files adds a thread to it.
    ModelReadAhead* ahead = world.FindModule<ModelReadAhead>();
    if (!ahead) ahead = &world.InstallModule(std::make_shared<ModelReadAhead>());
    ahead->Start(std::move(models), std::move(controllers));
  });
  return true;
}();
}  // namespace

// failed_ makes a failure final for this component: one message in the log and no further reading
// on later calls. An empty file name gives null without a message.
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
    // Normally a cache hit after the preload. A file that failed there left no entry, so it is
    // read again here and this time its message is kept.
    asset_ = LoadModel(file, &error);
    if (!asset_) {
      failed_ = true;
      Log().error("model of \"{}\": {}", gameObject().name(), error);
    }
  }
  return asset_.get();
}

// May read the file, through asset(). The size check gives null while the tree is not built yet.
Transform* Model::FindNode(std::string_view name) {
  const ModelAsset* a = asset();
  if (!a) return nullptr;
  const int i = a->FindNode(name);
  return i >= 0 && static_cast<size_t>(i) < nodes.size() ? nodes[static_cast<size_t>(i)].Get() : nullptr;
}

namespace {
// A mesh whose vertex colours are multiplied by `color`; the shared one when white.
std::shared_ptr<render::Mesh> Tinted(const std::shared_ptr<render::Mesh>& mesh, glm::vec4 color) {
  // Only exact white shares the mesh. Any other colour works on a copy, so other models using the
  // same asset keep their colours, and the low-detail mesh is tinted along with it.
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
    // Relies on ParseModel listing parents before their children, so that made[node.parent]
    // already exists.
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
  // Tinted once per mesh, so nodes that draw the same mesh also share the tinted copy.
  for (const auto& m : a->meshes) meshes.push_back(Tinted(m, color));
  for (size_t i = 0; i < a->nodes.size(); ++i) {
    const ModelNode& node = a->nodes[i];
    // This includes the nodes of coarse meshes, whose index ParseModel sets to -1: they have an
    // object but no renderer.
    if (node.mesh < 0) continue;
    GameObject& go = made[i]->gameObject();
    go.AddComponent<render::MeshFilter>()->SetSharedMesh(meshes[static_cast<size_t>(node.mesh)]);
    render::MeshRenderer* renderer;
    if (node.skin >= 0) {
      auto* skinned = go.AddComponent<render::SkinnedMeshRenderer>();
      // The bones must keep the order of the skin's joints, because the bone indices in the
      // vertices count along this list.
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

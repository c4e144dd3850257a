#pragma once
// A model placed in the world: at its creation step the node tree of its .glb becomes objects
// under this one (bones are objects with transforms, so bodies and colliders can be put on
// them), and each mesh node gets a renderer (skinned to its bone objects where the mesh has a
// skin). Copies of a built model keep the copied tree and do not build again.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/model_asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine::animation {

class Model : public Component {
  LW_COMPONENT(Model, Component)

 public:
  std::string file;                    // asset-relative .glb, e.g. "models/boy.glb"
  glm::vec4 color{1.f};                // multiplies the model's vertex colours (a raged form's colours)
  std::vector<std::string> materials;  // materials of its renderers; empty: the default material
  bool castShadows = true;             // its renderers draw into the light's shadow map
  std::vector<Ref<Transform>> nodes;   // the built objects, one per node of the file (filled by Build)

  static void Describe(Fields<Model>& f) {
    f("file", &Model::file)("color", &Model::color)("materials", &Model::materials)("castShadows", &Model::castShadows)(
        "nodes", &Model::nodes);
  }

  void Awake() override { Build(); }

  // Builds the tree once; false (and one error in the log) when the file cannot be read.
  bool Build();
  bool built() const { return !nodes.empty(); }
  // The file's contents; null until read or when unreadable.
  const ModelAsset* asset();
  // The object of the node with this name, under this model; null when absent.
  Transform* FindNode(std::string_view name);

 private:
  std::shared_ptr<const ModelAsset> asset_;
  bool failed_ = false;
};

}  // namespace engine::animation

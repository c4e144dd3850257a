#pragma once
// A character's skins: one shows, the others are hidden. A skin is a set of parts; for Granny and
// Grandpa it also swaps the body's mesh and materials. Two skin ids that older saved data may
// still hold are converted to their new numbers, and the saved data is rewritten once.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace game {

// One skin's record.
struct SkinModel {
  std::vector<engine::Ref<engine::GameObject>> listSkinPart;  // the parts shown while the skin is on
  std::string mesh;                                           // primitive of the body mesh (mesh-swapping characters)
  std::vector<std::string> materials;                         // body materials (mesh-swapping characters)

  static void Describe(engine::Fields<SkinModel>& f) {
    f("listSkinPart", &SkinModel::listSkinPart)("mesh", &SkinModel::mesh)("materials", &SkinModel::materials);
  }
};

class NPCSkin : public engine::Component {
  LW_COMPONENT(NPCSkin, engine::Component)

 public:
  std::vector<SkinModel> listSkinObject;                          // scene: the skins, by skin id
  engine::Ref<engine::render::SkinnedMeshRenderer> meshRenderer;  // scene: the body swapped by mesh

  static void Describe(engine::Fields<NPCSkin>& f);

  // Shows skin `id`, converting a retired id first.
  void SetSkin(int id);
  // The retired ids (Father's 5, Brother's 1000) become 2 and 1: the old ownership key goes, the
  // new skin is owned and saved as equipped. Any other id is kept.
  void ConvertSkinIDToNewVersion(int id, int& index);
  void SetSkinByPart(int id);
  void SetSkinByMesh(int id);
};

}  // namespace game

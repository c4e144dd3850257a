/*
 * Dresses a character by switching part objects on and off, after turning a stored skin id into an
 * index of the skin list. SetSkin drives it: the conversion yields the index, the part pass hides
 * everything and shows one entry, and two categories get the mesh pass as well. The game object's
 * name is the category, both for that choice and for the saved data, so renaming the object
 * changes the outcome.
 */
#include "game/characters/npc_skin.hpp"

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "game/core/prefs.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(NPCSkin);

namespace {
struct RetiredSkin {
  const char* category;
  int oldId;
  int newId;
};
constexpr RetiredSkin kRetiredSkins[] = {{StringConst::FATHER, 5, 2}, {StringConst::BROTHER, 1000, 1}};
}  // namespace

void NPCSkin::Describe(engine::Fields<NPCSkin>& f) {
  f("listSkinObject", &NPCSkin::listSkinObject)("meshRenderer", &NPCSkin::meshRenderer);
}

void NPCSkin::SetSkin(int id) {
  int index = id;
  ConvertSkinIDToNewVersion(id, index);
  SetSkinByPart(index);
  const std::string& category = gameObject().name();
  if (category == StringConst::GRANNY || category == StringConst::GRANDPA) SetSkinByMesh(index);
}

void NPCSkin::ConvertSkinIDToNewVersion(int id, int& index) {
  index = id;
  // An id that fits the list wins over the retired table: with three skins Father's 5 becomes 2,
  // but with six or more it stays 5.
  if (id >= 0 && static_cast<size_t>(id) < listSkinObject.size()) return;
  const std::string& category = gameObject().name();
  for (const RetiredSkin& retired : kRetiredSkins) {
    if (category != retired.category || id != retired.oldId) continue;
    Prefs::DELETE_UNLOCK_SKIN_KEY(category, retired.oldId);
    Prefs::SET_UNLOCK_SKIN(category, retired.newId, true);
    Prefs::SAVE_SKIN_(category, retired.newId);
    index = retired.newId;
    return;
  }
}

void NPCSkin::SetSkinByPart(int id) {
  // Hiding every part first, then showing one skin's, keeps a part shared by several skins
  // visible.
  for (SkinModel& skin : listSkinObject)
    for (const auto& part : skin.listSkinPart)
      if (engine::GameObject* go = part.Get()) go->SetActive(false);
  // An id outside the list keeps the first skin on rather than leaving the body without parts.
  if (id < 0 || static_cast<size_t>(id) >= listSkinObject.size()) {
    if (listSkinObject.empty()) return;
    engine::Log().warn("{} has no skin {}; it wears skin 0", gameObject().name(), id);
    id = 0;
  }
  for (const auto& part : listSkinObject[static_cast<size_t>(id)].listSkinPart)
    if (engine::GameObject* go = part.Get()) go->SetActive(true);
}

void NPCSkin::SetSkinByMesh(int id) {
  engine::render::SkinnedMeshRenderer* body = meshRenderer.Get();
  // There is no fallback to skin 0 here: an index outside the list leaves the body's mesh and
  // materials as they are.
  if (!body || id < 0 || static_cast<size_t>(id) >= listSkinObject.size()) return;
  const SkinModel& skin = listSkinObject[static_cast<size_t>(id)];
  if (auto* filter = body->gameObject().GetComponent<engine::render::MeshFilter>()) {
    filter->parts.clear();
    filter->mesh = skin.mesh;
    filter->SetSharedMesh(nullptr);
  }
  std::vector<std::shared_ptr<engine::render::Material>> materials;
  for (const std::string& name : skin.materials) materials.push_back(engine::render::MaterialLibrary::Get(name));
  body->SetMaterials(std::move(materials));
}

}  // namespace game

/*
 * Finds the point on a member's body where a prank effect is shown, and tells a waiting victim
 * whether Father is still busy with the fire.
 */
#include "game/family/prank_effects.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/characters/npc_ragdoll.hpp"
#include "game/family/father.hpp"

namespace game::family {

namespace {
// Searches depth first, the root included; if a name occurs twice, the first in child order wins.
engine::Transform* FindBone(engine::Transform& root, std::string_view bone) {
  if (root.gameObject().name() == bone) return &root;
  for (engine::Transform* child : root.children())
    if (engine::Transform* found = FindBone(*child, bone)) return found;
  return nullptr;
}
}  // namespace

glm::vec3 BonePosition(NPC& member, std::string_view bone) {
  if (NPCRagdoll* ragdoll = member.npcRagdoll.Get()) {
    engine::Transform* t = nullptr;
    if (bone == "LeftUpperLeg") t = ragdoll->LeftUpperLeg.Get();
    if (bone == "RightUpperLeg") t = ragdoll->RightUpperLeg.Get();
    if (bone == "Hips")
      if (engine::physics::Rigidbody* hips = ragdoll->_hipsTransformRigid.Get()) t = &hips->transform();
    // A bone the ragdoll does not name or has not set falls through to the model search.
    if (t) return t->position();
  }
  if (engine::Transform* t = FindBone(member.transform(), bone)) return t->position();
  return member.transform().position() + glm::vec3(0.f, 0.5f, 0.f);
}

// A missing Father counts as finished, so the wait ends.
bool StillExtinguishing(const Father* father, NPCActivity state) {
  return father && father->gameObject().activeInHierarchy() && father->IsFireExting && father->currentActivity == state;
}

}  // namespace game::family

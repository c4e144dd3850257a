#include "game/family/prank_effects.hpp"

#include "engine/core/game_object.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/family/father.hpp"

namespace game::family {

namespace {
engine::Transform* FindBone(engine::Transform& root, std::string_view bone) {
  if (root.gameObject().name() == bone) return &root;
  for (engine::Transform* child : root.children())
    if (engine::Transform* found = FindBone(*child, bone)) return found;
  return nullptr;
}
}  // namespace

glm::vec3 BonePosition(NPC& member, std::string_view bone) {
  if (engine::GameObject* ragdoll = member.npcRagdoll.Get())
    if (engine::Transform* t = FindBone(ragdoll->transform(), bone)) return t->position();
  if (engine::Transform* t = FindBone(member.transform(), bone)) return t->position();
  return member.transform().position() + glm::vec3(0.f, 0.5f, 0.f);
}

void SpawnEffect(ItemPoolManager* pool, glm::vec3 at) {
  if (!pool) return;
  if (ItemPool* effect = pool->GetInstance()) effect->transform().SetPosition(at);
}

bool StillExtinguishing(const Father* father, NPCActivity state) {
  return father && father->gameObject().activeInHierarchy() && father->IsFireExting && father->currentActivity == state;
}

}  // namespace game::family

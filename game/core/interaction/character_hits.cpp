/*
 * Resolves collision shapes to characters by climbing the object hierarchy, then filters by tag or
 * state. The lookups build on one another: the tagged one adds a test to the plain one, and the
 * radius query runs the tagged one on each overlapped shape.
 */
#include "game/core/interaction/character_hits.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/tags_and_layers.hpp"

namespace game {

NPC* CharacterBehind(const engine::GameObject& shape) { return shape.GetComponentInParent<NPC>(true); }

NPC* TaggedCharacterBehind(const engine::GameObject& shape) {
  return shape.CompareTag(Tag::NPC) ? CharacterBehind(shape) : nullptr;
}

bool IsFreeCharacter(const NPC& npc) {
  return npc.currentActivity != NPCActivity::BeHitted && npc.currentActivity != NPCActivity::Dead &&
         !npc.IsInPrankAction();
}

NPC* FreeCharacterOn(const engine::GameObject& shape) {
  // The nearest interactable is fetched first and cast afterwards, so a held prop ends the search
  // and gives null. Searching for NPC directly, as CharacterBehind() does, would climb past the
  // prop to its holder.
  auto* npc = dynamic_cast<NPC*>(shape.GetComponentInParent<InteractableObject>());
  return npc && IsFreeCharacter(*npc) ? npc : nullptr;
}

void SoilCharacterBehind(const InteractableObject& thrown, const engine::GameObject& shape) {
  NPC* npc = CharacterBehind(shape);
  if (!npc) return;
  npc->HitByShit(thrown.dame, 1);
  InteractableObject::SendMissionMessage(QuestText::ThrowHit(thrown.name(), npc->name()));
}

std::vector<NPC*> CharactersWithin(glm::vec3 centre, float radius, engine::physics::TriggerRule triggers) {
  std::vector<NPC*> found;
  engine::World* world = engine::World::Current();
  engine::physics::PhysicsWorld* physics = world ? &engine::physics::PhysicsWorld::Of(*world) : nullptr;
  // Without a current world the result is an empty list.
  if (!physics) return found;
  for (engine::Collider* shape : physics->OverlapSphere(centre, radius, engine::physics::kAllLayers, triggers)) {
    NPC* npc = TaggedCharacterBehind(shape->gameObject());
    // A character overlapped by three tagged shapes is found three times but added once.
    if (npc && std::find(found.begin(), found.end(), npc) == found.end()) found.push_back(npc);
  }
  return found;
}

}  // namespace game

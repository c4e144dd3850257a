/*
 * Goes through the references on each call, skipping those that no longer resolve, and leaves what
 * a pause or stop means to each character.
 */
#include "game/core/entity_manager.hpp"

#include "game/characters/npc.hpp"
#include "game/player/player.hpp"

namespace game {

void EntityManager::Describe(engine::Fields<EntityManager>& f) {
  f("player", &EntityManager::player)("npcs", &EntityManager::npcs);
}

LW_REGISTER_COMPONENT(EntityManager);

void EntityManager::OnUpdate() {
  if (Player* p = player.Get()) p->OnUpdate();
}

void EntityManager::PauseAllChasingNPCExcep(NPC* npc, bool pause) {
  for (auto& ref : npcs) {
    NPC* other = ref.Get();
    // With a null `npc` nobody is exempt: empty references are already skipped by the first test.
    if (!other || other == npc) continue;
    if (pause)
      other->PauseNPCIfChasing();
    else
      other->ResumeNPCIfLastChasing();
  }
}

void EntityManager::StopAllChasingNPC() {
  for (auto& ref : npcs)
    if (NPC* n = ref.Get(); n && n->IsChasing()) n->OnStopChase(false);
}

}  // namespace game

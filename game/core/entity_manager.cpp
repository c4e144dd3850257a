#include "game/core/entity_manager.hpp"

#include "game/characters/npc.hpp"
#include "game/player/player.hpp"

namespace game {

void EntityManager::Describe(engine::Fields<EntityManager>& f) {
  f("player", &EntityManager::player)("npcs", &EntityManager::npcs);
}

LW_REGISTER_COMPONENT(EntityManager);

// The player's and the characters' own operations arrive with their own classes' work; each
// call below is made once its class offers it and skipped until then.
namespace {
template <class P>
void PlayerStep(P& p) {
  if constexpr (requires { p.OnUpdate(); }) p.OnUpdate();
}
template <class N>
void PauseIfChasing(N& n) {
  if constexpr (requires { n.PauseNPCIfChasing(); }) n.PauseNPCIfChasing();
}
template <class N>
void ResumeIfLastChasing(N& n) {
  if constexpr (requires { n.ResumeNPCIfLastChasing(); }) n.ResumeNPCIfLastChasing();
}
template <class N>
void StopChaseIfChasing(N& n) {
  if constexpr (requires { n.IsChasing(); n.OnStopChase(false); })
    if (n.IsChasing()) n.OnStopChase(false);
}
}  // namespace

void EntityManager::OnUpdate() {
  if (Player* p = player.Get()) PlayerStep(*p);
}

void EntityManager::PauseAllChasingNPCExcep(NPC* npc, bool pause) {
  for (auto& ref : npcs) {
    NPC* other = ref.Get();
    if (!other || other == npc) continue;
    if (pause)
      PauseIfChasing(*other);
    else
      ResumeIfLastChasing(*other);
  }
}

void EntityManager::StopAllChasingNPC() {
  for (auto& ref : npcs)
    if (NPC* n = ref.Get()) StopChaseIfChasing(*n);
}

}  // namespace game

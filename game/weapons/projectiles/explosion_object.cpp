#include "game/weapons/projectiles/explosion_object.hpp"

#include <algorithm>

#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/pools/spawner.hpp"

namespace game {

LW_REGISTER_COMPONENT(ExplosionObject);

void ExplosionObject::Explode() {
  const glm::vec3 centre = transform().position();
  // The blast effect goes back by its template's own automatic return.
  Spawner::Take(&Spawner::nukeExplosionPool, centre);
  std::vector<NPC*>& hitNow = listExplosionNPC.get();
  std::vector<engine::Ref<NPC>> reached;
  for (NPC* npc : CharactersWithin(centre, kRadius)) {
    if (std::find(hitNow.begin(), hitNow.end(), npc) != hitNow.end()) continue;
    hitNow.push_back(npc);
    reached.emplace_back(npc);
  }
  // Each reaction may move or switch off characters; every one is reached by handle.
  for (const engine::Ref<NPC>& npc : reached)
    if (NPC* n = npc.Get()) n->HitByExplosion(centre, dame);
  hitNow.clear();
  ReturnToPool();
}

}  // namespace game

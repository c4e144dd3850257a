/*
 * Turns collider enter and exit events into one swimming state per character. Both handlers
 * resolve the collider to its NPC, then look for that NPC's entry in npcColliderState. An entry is
 * created with the first collider and erased with the last, so having one marks the character as
 * in the water.
 */
#include "game/core/interaction/water_trigger.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
// player_audio.hpp first: sound_manager.hpp describes a PlayerAudio field without including it.
#include "game/core/pools/spawner.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(WaterTrigger);

namespace {

bool Holds(const WaterTrigger::ColliderList& list, const engine::Collider& c) {
  return std::any_of(list.begin(), list.end(), [&](const engine::Ref<engine::Collider>& r) { return r.Get() == &c; });
}
}  // namespace

// The result points into npcColliderState, so adding or erasing an entry can invalidate it.
WaterTrigger::ColliderList* WaterTrigger::Find(const NPC& npc) {
  for (auto& [who, list] : npcColliderState)
    if (who.Get() == &npc) return &list;
  return nullptr;
}

const WaterTrigger::ColliderList* WaterTrigger::CollidersOf(const NPC& npc) const {
  // The cast is for sharing Find, which changes nothing.
  return const_cast<WaterTrigger*>(this)->Find(npc);
}

void WaterTrigger::OnTriggerEnter(engine::Collider& other) {
  NPC* npc = TaggedCharacterBehind(other.gameObject());
  if (!npc) return;
  if (ColliderList* list = Find(*npc)) {
    // A collider reported twice is stored once, so a single exit removes it.
    if (!Holds(*list, other)) list->emplace_back(&other);
  } else {
    const glm::vec3 at = other.transform().position();
    Spawner::Take(&Spawner::waterSplashSharpPool, at);
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoundFXAt(StringConst::SOUND_WATER_SPLASH, at);
    npcColliderState.emplace_back(engine::Ref<NPC>(npc), ColliderList{engine::Ref<engine::Collider>(&other)});
  }
  npc->SetIsSwimming(true);
}

void WaterTrigger::OnTriggerExit(engine::Collider& other) {
  NPC* npc = TaggedCharacterBehind(other.gameObject());
  if (!npc) return;
  auto entry = std::find_if(npcColliderState.begin(), npcColliderState.end(),
                            [&](const auto& e) { return e.first.Get() == npc; });
  // The end() test must come first, since Holds reads the entry.
  if (entry == npcColliderState.end() || !Holds(entry->second, other)) return;
  std::erase_if(entry->second, [&](const engine::Ref<engine::Collider>& r) { return r.Get() == &other; });
  // With two colliders inside, the first exit leaves one and stops here, still swimming.
  if (!entry->second.empty()) return;
  npcColliderState.erase(entry);  // its next entry splashes again
  npc->SetIsSwimming(false);
}

}  // namespace game

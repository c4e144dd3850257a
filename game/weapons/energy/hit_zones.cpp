/*
 * Turns trigger and particle contacts into calls on the character behind the touched shape. The
 * slowing zone keeps a list of the shapes inside it for each character, so a body made of several
 * colliders stays slowed until the last one leaves. DoScaleTriggerParent opens the zone before
 * contacts count and releases the tracked characters when it closes. The other receivers act
 * directly on a contact and keep no record of who was hit.
 */
#include "game/weapons/energy/hit_zones.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/props/fire/flame_oven.hpp"

namespace game {

LW_REGISTER_COMPONENT(AlienPistolTrigger);
LW_REGISTER_COMPONENT(WindGunCollision);
LW_REGISTER_COMPONENT(StinkSprayTrigger);
LW_REGISTER_COMPONENT(PissCollision);
LW_REGISTER_COMPONENT(BubbleTrigger);

// ---- The alien pistol's zone ----

void AlienPistolTrigger::DoScaleTriggerParent(bool isActive) {
  active = isActive;
  engine::Transform& root = *triggerParent;
  // A growth still running would go on scaling the root after the collapse, so it is ended first.
  // Starting from zero makes each switch-on grow from nothing.
  engine::tween::Kill(root);
  root.SetLocalScale(glm::vec3(0.f));
  if (isActive) {
    engine::tween::Scale(root, glm::vec3(1.f), kGrowSeconds).SetEase(engine::tween::Ease::Linear);
    return;
  }
  // The list is emptied before anyone is released, so an exit reported later for the collapsed
  // zone finds no entry and cannot release a character twice.
  auto tracked = std::move(npcColliderState.get());
  npcColliderState.get().clear();
  for (auto& [who, shapes] : tracked)
    if (NPC* npc = who.Get()) HandleNPCTrigger(*npc, false);
}

void AlienPistolTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!active) return;
  NPC* npc = TaggedCharacterBehind(other.gameObject());
  if (!npc) return;
  auto& state = npcColliderState.get();
  auto entry = std::find_if(state.begin(), state.end(), [&](const auto& e) { return e.first.Get() == npc; });
  if (entry == state.end()) {
    state.emplace_back(engine::Ref<NPC>(npc), ColliderSet{});
    entry = std::prev(state.end());
  }
  // A shape is listed once even if its entry is reported again. Listed twice, it would leave one
  // copy behind on exit, and the character would stay slowed.
  if (std::none_of(entry->second.begin(), entry->second.end(), [&](const auto& r) { return r.Get() == &other; }))
    entry->second.emplace_back(&other);
  HandleNPCTrigger(*npc, true);
}

void AlienPistolTrigger::OnTriggerExit(engine::Collider& other) {
  NPC* npc = TaggedCharacterBehind(other.gameObject());
  if (!npc) return;
  auto& state = npcColliderState.get();
  auto entry = std::find_if(state.begin(), state.end(), [&](const auto& e) { return e.first.Get() == npc; });
  if (entry == state.end()) return;
  const auto shape =
      std::find_if(entry->second.begin(), entry->second.end(), [&](const auto& r) { return r.Get() == &other; });
  if (shape == entry->second.end()) return;
  // For a character with two shapes inside, the first exit leaves one and returns below; the
  // second empties the set, drops the entry and ends the slowing.
  entry->second.erase(shape);
  if (!entry->second.empty()) return;
  state.erase(entry);
  HandleNPCTrigger(*npc, false);
}

size_t AlienPistolTrigger::CollidersInside(const NPC& npc) const {
  for (const auto& [who, shapes] : npcColliderState.get())
    if (who.Get() == &npc) return shapes.size();
  return 0;
}

void AlienPistolTrigger::HandleNPCTrigger(NPC& npc, bool isSlowDown) {
  if (!IsFreeCharacter(npc)) return;
  if (isSlowDown) {
    npc.SlowDown();
    InteractableObject::SendMissionMessage(QuestText::Slow(npc.gameObject().name()));
  } else {
    npc.StopSlowDown();
  }
}

// ---- Particles and clouds ----

void WindGunCollision::OnParticleCollision(engine::GameObject& other) {
  if (NPC* npc = FreeCharacterOn(other)) npc->BePushBack();
}

void StinkSprayTrigger::OnTriggerEnter(engine::Collider& other) {
  NPC* npc = FreeCharacterOn(other.gameObject());
  if (!npc) return;
  npc->BeVomit();
  InteractableObject::SendMissionMessage(QuestText::StinkHit(npc->gameObject().name()));
}

void PissCollision::OnParticleCollision(engine::GameObject& other) {
  InteractableObject* io = other.GetComponentInParent<InteractableObject>();
  // A flame is handled first and returns, so it never reaches the character test. At 0.01 per
  // collision, 100 collisions add the water of one full fire.
  if (auto* flame = dynamic_cast<FlameOven*>(io)) {
    flame->AddWater(kWaterPerCollision);
    return;
  }
  auto* npc = dynamic_cast<NPC*>(io);
  if (!npc || !IsFreeCharacter(*npc)) return;
  npc->BeVomit();
  InteractableObject::SendMissionMessage(QuestText::Pee(npc->gameObject().name()));
}

// ---- The bubble ----

NPC* BubbleTrigger::npc() {
  // Looked up on first use and again only if the stored character is gone.
  if (!npc_.Get()) npc_ = engine::Ref<NPC>(gameObject().GetComponentInParent<NPC>(true));
  return npc_.Get();
}

void BubbleTrigger::OnTriggerEnter(engine::Collider& other) {
  auto* thrown = other.gameObject().GetComponent<InteractableObject>();
  // Only an object in a throw frees the character; one that merely rests against the bubble is
  // ignored.
  if (!thrown || !thrown->dropChecking) return;
  if (NPC* trapped = npc()) trapped->ReleaseFromBubble();
}

}  // namespace game

/*
 * Keeps one hive usable for break after break: its broken form's poses are recorded once at wake
 * and put back on each enable. A contact goes through the base step first, and if that step
 * switched the hive off, a delayed callback respawns it. Hits on characters take a separate path
 * that uses none of the recorded poses.
 */
#include "game/props/garden/bee_hive.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/interaction/interaction_rules.hpp"

namespace game {

LW_REGISTER_COMPONENT(BeeHive);

void BeeHive::Awake() {
  PrankPlaceableObject::Awake();
  if (transform().childCount() == 0) return;
  engine::Transform* broken = transform().GetChild(0);
  breakableObject = engine::Ref<engine::Transform>(broken);
  child0StartPos = broken->localPosition();
  child0StartRot = broken->localRotation();
  listStartPos.clear();
  listStartRot.clear();
  for (engine::Transform* piece : broken->children()) {
    listStartPos.push_back(piece->localPosition());
    listStartRot.push_back(piece->localRotation());
  }
}

void BeeHive::OnEnable() {
  PrankPlaceableObject::OnEnable();
  RestoreBroken();
}

void BeeHive::RestoreBroken() {
  engine::Transform* broken = breakableObject.Get();
  if (!broken) return;
  // The broken hive is the hive's only child, so under the hive again it is the first one.
  broken->SetParent(&transform(), false);
  broken->gameObject().SetActive(false);
  broken->SetLocalPosition(child0StartPos);
  broken->SetLocalRotation(child0StartRot);
  const auto& pieces = broken->children();
  // Poses are matched to pieces by child order, so the pieces must keep the order they had in
  // Awake. The second bound leaves a piece beyond the recorded ones untouched.
  for (size_t i = 0; i < pieces.size() && i < listStartPos.size(); ++i) {
    engine::Transform* piece = pieces[i];
    // Made kinematic before the pose is set, so the simulation does not carry the piece off again.
    if (auto* body = piece->gameObject().GetComponent<engine::physics::Rigidbody>()) body->isKinematic = true;
    piece->SetLocalPosition(listStartPos[i]);
    piece->SetLocalRotation(listStartRot[i]);
  }
}

void BeeHive::OnCollisionEnter(const engine::Collision& collision) {
  // Read before the base step, because the state it depends on can change there.
  const bool landing = dropChecking && IsBreakable();
  PrankPlaceableObject::OnCollisionEnter(collision);
  // After a landing, being inactive is the sign that the base step broke the hive.
  if (!landing || gameObject().activeSelf()) return;
  engine::Log().info("bee hive {}: breaks, home again in {} s", name(), kBackHomeSeconds);
  // Switched off, the hive runs no routine of its own: the return waits on the world's timeline.
  engine::tween::TweenManager::Of(gameObject().world())
      .CreateSequence()
      .AppendInterval(kBackHomeSeconds)
      .AppendCallback([self = engine::Ref<BeeHive>(this)] {
        if (BeeHive* hive = self.Get()) {
          hive->Respawn();
          engine::Log().info("bee hive {}: back home", hive->name());
        }
      });
}

void BeeHive::CheckHitNPC(engine::GameObject& go) {
  NPC* npc = CharacterBehind(go);
  if (!npc) return;
  npc->BeeHitted();
  SendMissionMessage(QuestText::ThrowHit(name(), npc->name()));
}

}  // namespace game

/*
 * Turns contacts with trigger volumes into quest messages, event calls and player state.
 * MissionTrigger filters by tag and exact name, runs an object step that the despawn and vacuum
 * triggers define in their own way, and sends its message last. TriggerByName filters by a list of
 * names instead and fires separate enter and exit events; TreeZone adds the player's on-tree state
 * to both.
 */
#include "game/core/interaction/mission_trigger.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/pools/item_pool.hpp"
// player_audio.hpp first: sound_manager.hpp describes a PlayerAudio field without including it.
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(MissionTrigger);
LW_REGISTER_COMPONENT(TriggerDespawnObject);
LW_REGISTER_COMPONENT(VacuumTrigger);
LW_REGISTER_COMPONENT(MissionTriggerPlayer);
LW_REGISTER_COMPONENT(TriggerByName);
LW_REGISTER_COMPONENT(TreeZone);

void MissionTrigger::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (!go.CompareTag(Tag::MissionObject) || go.name() != missionObjectName) return;
  OnTriggerMissionObject(go);
  SendMissionMessage();
}

void MissionTrigger::OnTriggerMissionObject(engine::GameObject&) { OnTrigger.Invoke(); }

void MissionTrigger::SendMissionMessage() {
  if (!missionMessage.empty()) InteractableObject::SendMissionMessage(missionMessage);
}

// An interactable still in use, such as one in the player's hands, is not returned to its pool,
// yet OnTrigger fires all the same. Pooled objects that are not interactables go back
// unconditionally.
void TriggerDespawnObject::OnTriggerMissionObject(engine::GameObject& go) {
  if (auto* pooled = go.GetComponent<ItemPool>()) {
    auto* interactable = dynamic_cast<InteractableObject*>(pooled);
    if (!interactable || !interactable->InUse) pooled->ReturnToPool();
  }
  OnTrigger.Invoke();
}

void VacuumTrigger::OnTriggerMissionObject(engine::GameObject& go) {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoundFx(StringConst::SOUND_CLEAN);
  // Deliberately back to its pool rather than only hidden: a hidden pooled object is lost to it.
  auto* pooled = go.GetComponent<ItemPool>();
  // An object without an origin pool has nowhere to return to, so it is deactivated instead.
  if (pooled && pooled->Orgin())
    pooled->ReturnToPool();
  else
    go.SetActive(false);
}

void MissionTriggerPlayer::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(Tag::Player)) SendMissionMessage();
}

void MissionTriggerPlayer::SendMissionMessage() {
  if (!missionMessage.empty()) InteractableObject::SendMissionMessage(missionMessage);
}

bool TriggerByName::Counts(const engine::GameObject& go) const {
  return std::find(missionObjectName.begin(), missionObjectName.end(), go.name()) != missionObjectName.end();
}

void TriggerByName::OnTriggerEnter(engine::Collider& other) {
  if (Counts(other.gameObject())) OnTrigger.Invoke();
}

// Walks the calls by hand instead of using Invoke, so that a call configured without an argument
// can be told which object left.
void TriggerByName::OnTriggerExit(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (!Counts(go)) return;
  const std::vector<engine::EventCall> calls = OnTriggerExitEvent.calls;  // a call may edit the list
  for (const engine::EventCall& call : calls) {
    engine::Component* target = call.target.Get();
    if (!target) continue;
    // The argument "none" is replaced by the leaving object's id; any other setting is passed as
    // configured.
    const engine::MethodArg arg = call.argument == "none" ? engine::MethodArg(go.Id()) : call.Argument();
    // A target that does not know the method only causes a warning, and the remaining calls still
    // run.
    if (!target->SendMessage(call.method, arg))
      engine::Log().warn("event call skipped: {} lists no method \"{}\"", target->TypeName(), call.method);
  }
}

// The configured events run before the player's state changes, on entering and on leaving alike.
// The name filter is repeated here because the base handler does not report whether it matched.
void TreeZone::OnTriggerEnter(engine::Collider& other) {
  TriggerByName::OnTriggerEnter(other);
  if (Counts(other.gameObject())) SetPlayerOnTree(true);
}

void TreeZone::OnTriggerExit(engine::Collider& other) {
  TriggerByName::OnTriggerExit(other);
  if (Counts(other.gameObject())) SetPlayerOnTree(false);
}

void TreeZone::SetPlayerOnTree(bool value) const {
  if (Player* player = ScenePlayer())
    player->SetPlayerOnTree(value);
  else
    engine::Log().error("tree zone on \"{}\": the scene has no player to put on the tree", gameObject().name());
}

}  // namespace game

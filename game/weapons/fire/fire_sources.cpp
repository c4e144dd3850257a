/*
 * Turns a touch by a flame volume or a petrol particle into a burning object. Both components end
 * in LightTouched, which finds the interactable, takes a flame from the fire pool and hands it
 * over according to the object's type. CanBeFire guards this path: it is cleared on lighting and
 * set again by the flame's OnDisappearAction.
 */
#include "game/weapons/fire/fire_sources.hpp"

#include "engine/core/log.hpp"
#include "game/characters/npc.hpp"
#include "game/core/object_names.hpp"
#include "game/core/observer.hpp"
#include "game/core/observer_key.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/fire/flame_oven.hpp"
#include "game/props/garden/state_tree_pot.hpp"
#include "game/props/pranks/brother_table.hpp"
#include "game/props/pranks/gas_oven.hpp"
#include "game/services/firebase_log.hpp"
#include "game/weapons/fire/trigger_fire_object.hpp"

namespace game {

LW_REGISTER_COMPONENT(FireGunTrigger);
LW_REGISTER_COMPONENT(PetrolCollision);
LW_REGISTER_COMPONENT(PetrolCan);

namespace {

// The mission's burnable object takes its burning name once and reports the progress.
void RenameForMission(InteractableObject& io, FireSource source) {
  const std::string_view from = source == FireSource::Flame ? ObjectName::Burnable : ObjectName::KitchenBurnable;
  const std::string_view to = source == FireSource::Flame ? ObjectName::Burning : ObjectName::KitchenBurning;
  // Each source renames its own kind: a petrol touch looks for KitchenBurnable, so an object named
  // Burnable leaves here unchanged and without a message.
  if (io.gameObject().name() != from) return;
  io.gameObject().SetName(std::string(to));
  InteractableObject::SendMissionMessage(QuestText::kPlacedOnMissionSpot);
}

}  // namespace

void LightTouched(engine::GameObject& touched, FireSource source) {
  InteractableObject* io = touched.GetComponentInParent<InteractableObject>();
  if (!io) return;
  if (!io->CanBeFire) {
    // CanBeFire is also false for an object already alight, which returns here without a second
    // flame.
    if (auto* npc = dynamic_cast<NPC*>(io)) npc->BeFired();
    return;
  }
  io->CanBeFire = false;
  auto* flame = dynamic_cast<FlameOven*>(&Spawner::Take(&Spawner::firePool, io->transform().position()));
  LW_ASSERT(flame, "the fire pool's template carries a FlameOven");
  // The object may be gone when the flame disappears, so the callback holds a Ref and tests it
  // instead of keeping the raw pointer.
  engine::Ref<InteractableObject> lit(io);
  flame->OnDisappearAction = InteractableObject::Action([lit] {
    InteractableObject* o = lit.Get();
    if (!o) return;
    o->CanBeFire = true;
    engine::Log().info("fire: {} is out", o->gameObject().name());
  });
  // Must come before the quest text is built: Burn reads the object's name, so a renamed mission
  // object reports under its burning name.
  RenameForMission(*io, source);
  engine::Log().info("fire: {} burns", io->gameObject().name());
  const std::string burnt = QuestText::Burn(io->gameObject().name());
  // The first matching type wins. The table reports its burn for a flame only, the oven sends no
  // burn message here, and other burnable objects report it for either source.
  if (auto* table = dynamic_cast<BrotherTable*>(io)) {
    table->flameOven = HeldFlame(flame);
    table->TriggerPrank();
    if (source == FireSource::Flame) InteractableObject::SendMissionMessage(burnt);
  } else if (auto* oven = dynamic_cast<GasOven*>(io)) {
    oven->flameOven = HeldFlame(flame);
    oven->TriggerPrank();
  } else if (auto* burnable = dynamic_cast<TriggerFireObject*>(io)) {
    burnable->StartFiring(flame);
    if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::TriggerFlameOven, FlameOvenData{flame, true});
    InteractableObject::SendMissionMessage(burnt);
    // Petrol sets a pot alight but does not wither it.
    if (auto* pot = dynamic_cast<StateTreePot*>(io); pot && source == FireSource::Flame) pot->BeWithered();
  }
}

void FireGunTrigger::OnTriggerEnter(engine::Collider& other) { LightTouched(other.gameObject(), FireSource::Flame); }

void PetrolCollision::OnParticleCollision(engine::GameObject& other) {
  // The splash starts at the touched object's position and stays there if the stream yields no
  // collision event; otherwise it moves to the first contact point. The sound follows, so it plays
  // at the final place.
  ItemPool& splash = Spawner::Take(&Spawner::petrolPool, other.transform().position());
  auto& events = collisionEvents.get();
  events.clear();
  if (engine::render::ParticleSystem* stream = effect.Get(); stream && stream->GetCollisionEvents(&other, events) > 0)
    splash.transform().SetPosition(events.front().intersection);
  if (SoundManager* sm = SoundManager::Instance())
    sm->PlaySoundFXAt(StringConst::SOUND_WATER_DROP, splash.transform().position());
  LightTouched(other, FireSource::Petrol);
}

void PetrolCan::Catch() {
  if (engine::GameObject* stream = petrolEffect.Get()) stream->SetActive(true);
  if (!OnHand)
    if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_ITEM_PICK("PetrolCan"));
  InteractableObject::Catch();
}

void PetrolCan::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  if (engine::GameObject* stream = petrolEffect.Get()) stream->SetActive(false);
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
}

}  // namespace game

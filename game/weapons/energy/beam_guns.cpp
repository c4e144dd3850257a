/*
 * Runs the beams of the energy items and ties them to picking up and dropping. Spray starts the
 * loop sound and has BeamEmitter::Create make a beam at the muzzle; StopSpray ends the sounds and
 * hands the beam to Release. Catch and Drop show and hide the energy display around this, then
 * pass on to the holding base class.
 */
#include "game/weapons/energy/beam_guns.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "game/core/object_names.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"
#include "game/services/firebase_log.hpp"
#include "game/weapons/energy/brel_laser.hpp"

namespace game {

LW_REGISTER_COMPONENT(ElectricGun);
LW_REGISTER_COMPONENT(WaterGun);
LW_REGISTER_COMPONENT(SprayNozzle);

namespace {
constexpr double kBeamFadeSeconds = 1.0;  // s from the stop to the beam object's destruction

void LogBeamPick(std::string_view item) {
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_ITEM_PICK(item));
}

// Looks the counter up through the item's own cache. The result is dereferenced, so an item
// without an EnergyCounter breaks a precondition.
EnergyCounter& CounterOf(engine::CachedComponent<EnergyCounter>& cache, const engine::Component& item) {
  EnergyCounter* c = cache.Get(item);
  LW_ASSERT(c, "an energy item carries an EnergyCounter");
  return *c;
}
}  // namespace

void BeamEmitter::Describe(engine::Fields<BeamEmitter>& f) {
  f("FirePoint", &BeamEmitter::FirePoint)("beamTemplate", &BeamEmitter::beamTemplate);
}

void BeamEmitter::Create(engine::Transform& owner) {
  engine::World& world = owner.gameObject().world();
  // Switching on twice without a stop between replaces the beam instead of adding a second one.
  if (engine::GameObject* old = Instance.Get()) world.Destroy(old);
  engine::GameObject* original = beamTemplate.Get();
  engine::Transform* muzzle = FirePoint.Get();
  LW_ASSERT(original && muzzle, "a beam item names its muzzle (FirePoint) and its beam template");
  engine::GameObject* made = world.Instantiate(*original, muzzle->position(), muzzle->rotation(), &owner);
  // The template is an inactive object, so its copy is switched on explicitly.
  made->SetActive(true);
  Instance = engine::Ref<engine::GameObject>(made);
  LaserScript = engine::Ref<Brel_Laser>(made->GetComponent<Brel_Laser>());
  LW_ASSERT(LaserScript.Get(), "a beam template carries a Brel_Laser");
}

// Does nothing when there is no beam, which matters because Drop comes here even for an item that
// was never switched on.
void BeamEmitter::Release() {
  if (Brel_Laser* laser = LaserScript.Get()) laser->DisablePrepare();
  // Each destroy is bound to its own beam: a beam made again within the second is not touched.
  if (engine::GameObject* old = Instance.Get()) old->world().Destroy(old, kBeamFadeSeconds);
  // Forgotten at once, though the object lives on for its fade. Otherwise the next Create would
  // take it for the previous beam and destroy it before the fade is over.
  Instance = {};
  LaserScript = {};
}

void BeamSprayer::SprayOn(bool isInfinity, std::string_view loop, BeamEmitter& beam, engine::Transform& owner) {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoundFx(loop, true);
  IsSpraying = true;
  isInfinityEnergy = isInfinity;
  beam.Create(owner);
}

void BeamSprayer::SprayOff(BeamEmitter& beam, PlayerAudio* voice) {
  if (SoundManager* sm = SoundManager::Instance()) sm->StopLoopSoundFx();
  if (voice) voice->StopAudio();
  isInfinityEnergy = false;
  IsSpraying = false;
  beam.Release();
}

// ---- The electric gun ----

void ElectricGun::Describe(engine::Fields<ElectricGun>& f) {
  f("beam", &ElectricGun::beam).Required("playerAudio", &ElectricGun::playerAudio);
}

EnergyCounter& ElectricGun::energyCounter() { return CounterOf(energyCounter_, *this); }

void ElectricGun::Spray(bool isInfinity) {
  SprayOn(isInfinity, StringConst::SOUND_ELECTRIC_GUN_LOOP, beam, transform());
}

void ElectricGun::StopSpray() { SprayOff(beam, playerAudio.Get()); }

void ElectricGun::Catch() {
  energyCounter().ShowDisplay(true);
  // Tested before the base class handles the catch; catching a gun already on hand logs nothing.
  if (!OnHand) LogBeamPick("ElectricGun");
  KeepRotationObject::Catch();
}

void ElectricGun::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  energyCounter().ShowDisplay(false);
  // The beam and its sound end before the base class lets go of the gun.
  StopSpray();
  KeepRotationObject::Drop(direction, forcePlace, shouldDropChecking);
}

// ---- The water gun and the hose nozzle ----

void WaterGun::Describe(engine::Fields<WaterGun>& f) {
  f("beam", &WaterGun::beam).Required("playerAudio", &WaterGun::playerAudio);
}

EnergyCounter& WaterGun::energyCounter() { return CounterOf(energyCounter_, *this); }

void WaterGun::Spray(bool isInfinity) { SprayOn(isInfinity, StringConst::SOUND_WATERING_CAN, beam, transform()); }

void WaterGun::StopSpray() { SprayOff(beam, playerAudio.Get()); }

void WaterGun::LogPickUp() {
  // An object with another name logs no event here.
  if (gameObject().name() == ObjectName::WaterGun) LogBeamPick("WaterGun");
}

// Needs no name test: the type alone decides the event.
void SprayNozzle::LogPickUp() { LogBeamPick("SprayNozzle"); }

void WaterGun::Catch() {
  energyCounter().ShowDisplay(true);
  // A virtual call, so a nozzle caught through this same method logs its own event.
  if (!OnHand) LogPickUp();
  InteractableObject::Catch();
}

void WaterGun::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  energyCounter().ShowDisplay(false);
  StopSpray();
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
}

}  // namespace game

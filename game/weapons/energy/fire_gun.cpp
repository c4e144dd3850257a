/*
 * Three held items share catching, dropping and the on/off state, and differ in what the switch
 * plays. EnergyCounter reads that state through EnergyItem and calls SwitchOff when the energy
 * runs out. Drop and SwitchOff both go through the virtual SetActiveEffect, so the base class also
 * stops a derived gun's own effects and sound. An override therefore has to call SetSwitch, or the
 * counter would miss the change.
 */
#include "game/weapons/energy/fire_gun.hpp"

#include "engine/core/assert.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/object_names.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"
#include "game/services/firebase_log.hpp"
#include "game/weapons/energy/hit_zones.hpp"

namespace game {

LW_REGISTER_COMPONENT(FireGun);
LW_REGISTER_COMPONENT(AlienPistol);
LW_REGISTER_COMPONENT(WindGun);

namespace {
void LogFireGunPick(std::string_view item) {
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_ITEM_PICK(item));
}
}  // namespace

void FireGun::Describe(engine::Fields<FireGun>& f) { f.Required("fireEffect", &FireGun::fireEffect); }

EnergyCounter& FireGun::energyCounter() {
  EnergyCounter* c = energyCounter_.Get(*this);
  LW_ASSERT(c, "an energy item carries an EnergyCounter");
  return *c;
}

void FireGun::Catch() {
  energyCounter().ShowDisplay(true);
  // Tested before the base Catch, so catching a gun already in hand logs nothing more.
  if (!OnHand) LogFireGunPick("FireGun");
  KeepRotationObject::Catch();
}

void FireGun::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  energyCounter().ShowDisplay(false);
  KeepRotationObject::Drop(direction, forcePlace, shouldDropChecking);
  SetActiveEffect(false, false);
}

// Both flags change together because the counter reads them as a pair: on without infinity drains,
// on with infinity does not. Switching off passes false and so ends the exemption.
void FireGun::SetSwitch(bool active, bool isInfinity) {
  IsActive = active;
  isInfinityEnergy = isInfinity;
}

void FireGun::SetActiveEffect(bool active, bool isInfinity) {
  SetSwitch(active, isInfinity);
  if (SoundManager* sm = SoundManager::Instance()) {
    if (active) {
      sm->PlaySoundFx(StringConst::SOUND_FLAME_THROWER_LOOP, true);
    } else {
      sm->StopLoopSoundFx();
      sm->PlaySoundFx(StringConst::SOUND_FLAME_THROWER_STOP);
    }
  }
  // The whole object is toggled, not just the particles, because the flame's trigger volume has to
  // go with it.
  fireEffect->gameObject().SetActive(active);
}

void AlienPistol::Describe(engine::Fields<AlienPistol>& f) {
  f.Required("alienPistolTrigger", &AlienPistol::alienPistolTrigger).Required("playerAudio", &AlienPistol::playerAudio);
}

void AlienPistol::Catch() {
  if (!OnHand && gameObject().name() == ObjectName::AlienPistol) LogFireGunPick("AlienPistol");
  FireGun::Catch();
}

// Does not call the base version, which would play the flame thrower's sounds and deactivate the
// effect object. The slowing zone is switched separately, and switching it off also releases the
// characters it holds.
void AlienPistol::SetActiveEffect(bool active, bool isInfinity) {
  SetSwitch(active, isInfinity);
  if (active)
    fireEffect->Play();
  else
    fireEffect->Stop();
  alienPistolTrigger->DoScaleTriggerParent(active);
  if (active)
    playerAudio->PlayAudio(StringConst::SOUND_ALIEN_SHOT, true);
  else
    playerAudio->StopAudio();
}

void WindGun::Describe(engine::Fields<WindGun>& f) { f.Required("playerAudio", &WindGun::playerAudio); }

void WindGun::Catch() {
  if (!OnHand) LogFireGunPick("Wind Hand");
  FireGun::Catch();
}

// Only particles and voice need switching: the push comes from particle collisions, so there is no
// zone to empty.
void WindGun::SetActiveEffect(bool active, bool isInfinity) {
  SetSwitch(active, isInfinity);
  if (active)
    fireEffect->Play();
  else
    fireEffect->Stop();
  if (active)
    playerAudio->PlayAudio(StringConst::SOUND_GIRANDOLA, true);
  else
    playerAudio->StopAudio();
}

}  // namespace game

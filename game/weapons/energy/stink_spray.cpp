/*
 * Keeps the looping spray sound, the cloud object and the two state flags in step. The overrides
 * in the header hand those flags to the energy code, and SwitchOff leads back to StopSpray, so
 * running dry and dropping end in the same state.
 */
#include "game/weapons/energy/stink_spray.hpp"

#include "engine/core/assert.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(StinkSpray);

EnergyCounter& StinkSpray::energyCounter() {
  EnergyCounter* c = energyCounter_.Get(*this);
  LW_ASSERT(c, "an energy item carries an EnergyCounter");
  return *c;
}

void StinkSpray::StartSpray(bool isInfinity) {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoundFx(StringConst::SOUND_SPRAY, true);
  isInfinityEnergy = isInfinity;
  IsSpraying = true;
  sprayEffect->SetActive(true);
}

void StinkSpray::StopSpray() {
  if (SoundManager* sm = SoundManager::Instance()) sm->StopLoopSoundFx();
  isInfinityEnergy = false;
  IsSpraying = false;
  sprayEffect->SetActive(false);
}

void StinkSpray::Catch() {
  energyCounter().ShowDisplay(true);
  // Tested before the base catch runs, so a catch while already in hand logs no second pick-up.
  if (!OnHand)
    if (FirebaseLog* log = FirebaseLog::Instance())
      log->LogEvent(StringConst::FB_ITEM_PICK(StringConst::MapObjectToPrank(gameObject().name())));
  PrankObject::Catch();
}

void StinkSpray::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  energyCounter().ShowDisplay(false);
  // Runs even if the spray was off.
  StopSpray();
  PrankObject::Drop(direction, forcePlace, shouldDropChecking);
}

}  // namespace game

#pragma once
// The flame-thrower family, switched on and off by the target button and running on energy: the
// flame thrower itself (its flame volume sets fire), the alien pistol (a growing slowing zone) and
// the wind gun (particles that push characters back).
#include "engine/core/cached_component.hpp"
#include "game/core/interaction/holding_bases.hpp"
#include "game/weapons/energy/energy_counter.hpp"

namespace engine::render {
class ParticleSystem;
}

namespace game {

class AlienPistolTrigger;
class PlayerAudio;

class FireGun : public KeepRotationObject, public EnergyItem {
  LW_COMPONENT(FireGun, KeepRotationObject)

 public:
  engine::Ref<engine::render::ParticleSystem> fireEffect;  // the flame (with its trigger volume) or the particles
  bool IsActive = false;                                   // the item is on
  bool isInfinityEnergy = false;                           // switched on during the infinity reward

  static constexpr float kDrainPerSecond = 6.f;

  static void Describe(engine::Fields<FireGun>& f);

  EnergyCounter& energyCounter();
  float energy() { return energyCounter().energy(); }
  void SetActiveOutOfEnergyUI() { energyCounter().SetActiveOutOfEnergyUI(); }

  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  virtual void SetActiveEffect(bool active, bool isInfinity);

  bool IsOn() const override { return IsActive; }
  bool IsInfinityEnergy() const override { return isInfinityEnergy; }
  float DrainPerSecond() const override { return kDrainPerSecond; }
  void SwitchOff() override { SetActiveEffect(false, false); }

 protected:
  void SetSwitch(bool active, bool isInfinity);

 private:
  engine::CachedComponent<EnergyCounter> energyCounter_;
};

class AlienPistol : public FireGun {
  LW_COMPONENT(AlienPistol, FireGun)

 public:
  engine::Ref<AlienPistolTrigger> alienPistolTrigger;  // the slowing zone
  engine::Ref<PlayerAudio> playerAudio;                // the pistol's voice

  static void Describe(engine::Fields<AlienPistol>& f);

  void Catch() override;
  void SetActiveEffect(bool active, bool isInfinity) override;
};

class WindGun : public FireGun {
  LW_COMPONENT(WindGun, FireGun)

 public:
  engine::Ref<PlayerAudio> playerAudio;  // the gun's voice

  static void Describe(engine::Fields<WindGun>& f);

  void Catch() override;
  void SetActiveEffect(bool active, bool isInfinity) override;
};

}  // namespace game

#pragma once
// The beam items on energy: the electric gun (a laser beam that shocks), the water gun and the
// garden hose nozzle (water beams that soak and put flames out). Switched on, each creates its beam
// object at its muzzle; switched off, the beam stops and its object goes 1 s later.
#include "engine/core/cached_component.hpp"
#include "game/core/interaction/holding_bases.hpp"
#include "game/weapons/energy/energy_counter.hpp"

namespace game {

class Brel_Laser;
class PlayerAudio;

// The beam of one item: its muzzle, its template and the live beam object.
struct BeamEmitter {
  engine::Ref<engine::Transform> FirePoint;      // the muzzle
  engine::Ref<engine::GameObject> beamTemplate;  // an inactive object carrying a Brel_Laser
  engine::Ref<engine::GameObject> Instance;      // the live beam, or none
  engine::Ref<Brel_Laser> LaserScript;           // its beam component

  static void Describe(engine::Fields<BeamEmitter>& f);

  // Destroys the previous beam at once and makes a new one at the muzzle, under `owner`.
  void Create(engine::Transform& owner);
  // Stops the beam and destroys its object 1 s later, so its particles fade out.
  void Release();
};

// What the three beam items share: the switch, the energy and the beam.
class BeamSprayer : public EnergyItem {
 public:
  bool IsSpraying = false;        // the item is on
  bool isInfinityEnergy = false;  // switched on during the infinity reward
  static constexpr float kDrainPerSecond = 4.f;

  bool IsOn() const override { return IsSpraying; }
  bool IsInfinityEnergy() const override { return isInfinityEnergy; }
  float DrainPerSecond() const override { return kDrainPerSecond; }

 protected:
  // Spray: the item's loop, on, the new beam. StopSpray: every loop and the item's voice stop, off,
  // the beam released.
  void SprayOn(bool isInfinity, std::string_view loop, BeamEmitter& beam, engine::Transform& owner);
  void SprayOff(BeamEmitter& beam, PlayerAudio* voice);
};

class ElectricGun : public KeepRotationObject, public BeamSprayer {
  LW_COMPONENT(ElectricGun, KeepRotationObject)

 public:
  BeamEmitter beam;
  engine::Ref<PlayerAudio> playerAudio;  // the gun's voice

  static void Describe(engine::Fields<ElectricGun>& f);

  EnergyCounter& energyCounter();
  float energy() { return energyCounter().energy(); }
  void SetActiveOutOfEnergyUI() { energyCounter().SetActiveOutOfEnergyUI(); }
  void Spray(bool isInfinity);
  void StopSpray();
  void SwitchOff() override { StopSpray(); }
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;

 private:
  engine::CachedComponent<EnergyCounter> energyCounter_;
};

// The water gun and the hose nozzle: the same water beam, each with its pick-up event.
class WaterGun : public InteractableObject, public BeamSprayer {
  LW_COMPONENT(WaterGun, InteractableObject)

 public:
  BeamEmitter beam;
  engine::Ref<PlayerAudio> playerAudio;  // the gun's voice

  static void Describe(engine::Fields<WaterGun>& f);

  EnergyCounter& energyCounter();
  float energy() { return energyCounter().energy(); }
  void SetActiveOutOfEnergyUI() { energyCounter().SetActiveOutOfEnergyUI(); }
  void Spray(bool isInfinity);
  void StopSpray();
  void SwitchOff() override { StopSpray(); }
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;

 protected:
  virtual void LogPickUp();

 private:
  engine::CachedComponent<EnergyCounter> energyCounter_;
};

class SprayNozzle : public WaterGun {
  LW_COMPONENT(SprayNozzle, WaterGun)

 protected:
  void LogPickUp() override;
};

}  // namespace game

#pragma once
// The stink spray: held, it shows the spray button, which switches its stink cloud on and off; it
// runs on energy like the beam items.
#include "engine/core/cached_component.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/weapons/energy/energy_counter.hpp"

namespace game {

class StinkSpray : public PrankObject, public EnergyItem {
  LW_COMPONENT(StinkSpray, PrankObject)

 public:
  engine::Ref<engine::GameObject> sprayEffect;  // the cloud, carrying its trigger volume
  bool IsSpraying = false;                      // the spray is on
  bool isInfinityEnergy = false;                // switched on during the infinity reward
  static constexpr float kDrainPerSecond = 4.f;

  static void Describe(engine::Fields<StinkSpray>& f) { f.Required("sprayEffect", &StinkSpray::sprayEffect); }

  EnergyCounter& energyCounter();
  float energy() { return energyCounter().energy(); }
  void SetActiveOutOfEnergyUI() { energyCounter().SetActiveOutOfEnergyUI(); }
  void StartSpray(bool isInfinity);
  void StopSpray();
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;

  bool IsOn() const override { return IsSpraying; }
  bool IsInfinityEnergy() const override { return isInfinityEnergy; }
  float DrainPerSecond() const override { return kDrainPerSecond; }
  void SwitchOff() override { StopSpray(); }

 private:
  engine::CachedComponent<EnergyCounter> energyCounter_;
};

}  // namespace game

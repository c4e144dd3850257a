#pragma once
// The energy of the seven energy items: 0 to 100 shown as "{0}%", drained every frame on game
// time while the item is on (unless it was switched on during the infinity reward), one refill
// countdown of real seconds from the first drop below full, and at below 0 the item switched off
// and the out-of-energy popup opened for it. A component beside the item on its object; the item
// answers through `EnergyItem`.
#include "engine/core/component.hpp"
#include "game/core/counted_item.hpp"

namespace engine::ui {
class Text;
}

namespace game {

// What the energy counter asks of the item it counts for.
class EnergyItem {
 public:
  virtual ~EnergyItem() = default;
  virtual bool IsOn() const = 0;
  virtual bool IsInfinityEnergy() const = 0;  // switched on during the infinity reward
  virtual float DrainPerSecond() const = 0;
  virtual void SwitchOff() = 0;
};

class EnergyCounter : public engine::Component {
  LW_COMPONENT(EnergyCounter, engine::Component)

 public:
  engine::Ref<engine::GameObject> energyCanvasObject;  // the energy display, shown while held; optional
  engine::Ref<engine::GameObject> energyObject;        // optional
  engine::Ref<engine::ui::Text> energyText;            // "{0}%"; optional
  engine::Ref<engine::ui::Text> refillTimeText;        // the countdown beside the energy; optional
  engine::Ref<engine::ui::Text> rechargeTimeText;      // the countdown shown while the popup is open for it; optional
  int refillTime = 420;                                // s of real time from the first drop below full to the refill

  static constexpr float kFullEnergy = 100.f;

  static void Describe(engine::Fields<EnergyCounter>& f);

  float energy() const { return count_.value(); }
  // Stores the value and refreshes: below full the countdown starts; below 0 the item reads 0,
  // switches off and opens the popup.
  void set_energy(float value);
  const CountedItem& count() const { return count_; }

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // The energy display of a held item.
  void ShowDisplay(bool show);
  void SetActiveOutOfEnergyUI();
  void SetActiveRechargeText(bool active);
  // The popup's rewarded recharge: full at once.
  void Recharge();

 private:
  EnergyItem* item();
  void Refresh();

  CountedItem count_{kFullEnergy, 420, "{0}%"};
  EnergyItem* item_ = nullptr;
};

}  // namespace game

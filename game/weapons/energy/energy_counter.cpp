/*
 * Connects a CountedItem, which holds the value and the refill countdown, to the texts and to the
 * item on the same object. Update drains the value through set_energy while the item is on, then
 * ticks the countdown, and Refresh carries changes to the texts. Running out leads from set_energy
 * to the item's SwitchOff and on to the popup, whose callbacks return here. Awake replaces the
 * counter with one built from refillTime, so a value set before it is lost.
 */
#include "game/weapons/energy/energy_counter.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace game {

LW_REGISTER_COMPONENT(EnergyCounter);

namespace {
void ShowEnergyObject(engine::GameObject* go, bool show) {
  if (go) go->SetActive(show);
}
// Unscaled time is not affected by slowing or pausing the game. Calls into count_ that take a time
// must share this clock, or the countdown would jump.
double EnergyRealNow(const engine::Component& c) { return c.gameObject().world().time().unscaledTime; }
}  // namespace

void EnergyCounter::Describe(engine::Fields<EnergyCounter>& f) {
  f("energyCanvasObject", &EnergyCounter::energyCanvasObject)("energyObject", &EnergyCounter::energyObject)(
      "energyText", &EnergyCounter::energyText)("refillTimeText", &EnergyCounter::refillTimeText)(
      "rechargeTimeText", &EnergyCounter::rechargeTimeText)("refillTime", &EnergyCounter::refillTime);
}

EnergyItem* EnergyCounter::item() {
  // The first component that implements EnergyItem is kept as a raw pointer, so the item must stay
  // on the object as long as the counter does.
  if (!item_)
    for (const auto& c : gameObject().components())
      if ((item_ = dynamic_cast<EnergyItem*>(c.get()))) break;
  LW_ASSERT(item_, "an energy counter sits beside its energy item");
  return item_;
}

void EnergyCounter::Awake() { count_ = CountedItem(kFullEnergy, refillTime, "{0}%"); }

void EnergyCounter::set_energy(float value) {
  const bool ranOut = count_.Set(value, EnergyRealNow(*this));
  Refresh();
  if (!ranOut) return;
  // Switching off first makes IsOn() false, which stops the drain in Update while the popup is
  // open. With 0.05 left, a drain of 6 per second and a 0.02 s frame, the new value is 0.05 - 0.12
  // = -0.07, below 0, and this branch runs.
  item()->SwitchOff();
  SetActiveOutOfEnergyUI();
}

void EnergyCounter::Update() {
  EnergyItem* it = item();
  if (it->IsOn() && !it->IsInfinityEnergy())
    set_energy(energy() - it->DrainPerSecond() * static_cast<float>(gameObject().world().time().deltaTime));
  // Ticks with the item off as well, since the refill does not depend on use.
  if (count_.Tick(EnergyRealNow(*this))) Refresh();
}

void EnergyCounter::OnDisable() { count_.Disable(); }

void EnergyCounter::OnEnable() {
  if (count_.Enable(EnergyRealNow(*this))) Refresh();
}

void EnergyCounter::Refresh() {
  const std::string& countdown = count_.CountdownText();
  if (engine::ui::Text* t = energyText.Get()) t->SetText(count_.Label());
  if (engine::ui::Text* t = refillTimeText.Get()) t->SetText(countdown);
  if (engine::ui::Text* t = rechargeTimeText.Get()) t->SetText(countdown);
  // The rebuild follows the text change because the label's width varies, as from "100%" to "99%",
  // and the parent must fit it at once.
  if (engine::ui::Text* t = energyText.Get())
    if (engine::Transform* parent = t->transform().parent())
      if (auto* rt = parent->gameObject().GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void EnergyCounter::ShowDisplay(bool show) {
  ShowEnergyObject(energyCanvasObject.Get(), show);
  ShowEnergyObject(energyObject.Get(), show);
  if (engine::ui::Text* t = refillTimeText.Get()) t->gameObject().SetActive(show);
  if (show) Refresh();
}

void EnergyCounter::SetActiveRechargeText(bool active) {
  if (engine::ui::Text* t = rechargeTimeText.Get()) t->gameObject().SetActive(active);
}

void EnergyCounter::SetActiveOutOfEnergyUI() {
  SetActiveRechargeText(true);
  // The callbacks hold a Ref and test it, so an answer that comes after the counter is gone does
  // nothing.
  engine::Ref<EnergyCounter> self(this);
  OpenOutOfEnergyPopup(
      *this,
      [self] {
        if (EnergyCounter* c = self.Get()) c->Recharge();
      },
      [self] {
        if (EnergyCounter* c = self.Get()) c->SetActiveRechargeText(false);
      });
}

void EnergyCounter::Recharge() {
  SetActiveRechargeText(false);
  count_.Refill();
  Refresh();
}

}  // namespace game

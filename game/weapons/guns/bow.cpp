/*
 * Ties an arrow counter to its texts and shows the hand-held bow models between catch and drop.
 * Update ticks the counter against real time. The setter, the tick and the popup's refill write
 * the texts through OnEnergyChange.
 */
#include "game/weapons/guns/bow.hpp"

#include "game/weapons/guns/shot_display.hpp"

namespace game {

LW_REGISTER_COMPONENT(Bow);

namespace {
// Holds the addresses of the bow's own fields, so it is built for each call and not kept.
ShotDisplay BowDisplay(Bow& b) {
  return {&b.numberOfBulletCanvasObject, &b.numberOfBulletText, &b.refillTimeText, &b.rechargeTimeText};
}
void ShowBowModels(const std::vector<engine::Ref<engine::GameObject>>& models, bool shown) {
  for (const auto& m : models)
    if (engine::GameObject* go = m.Get()) go->SetActive(shown);
}
}  // namespace

void Bow::Describe(engine::Fields<Bow>& f) {
  f("bowObject", &Bow::bowObject)("numberOfBulletCanvasObject", &Bow::numberOfBulletCanvasObject)(
      "numberOfBulletText", &Bow::numberOfBulletText)("refillTimeText", &Bow::refillTimeText)(
      "rechargeTimeText", &Bow::rechargeTimeText)("refillTime", &Bow::refillTime);
}

void Bow::RegisterMethods(engine::MethodBuilder<Bow>& m) {
  m.Method("SetActiveOutOfEnergyUI", &Bow::SetActiveOutOfEnergyUI);
}

void Bow::numberOfBullet(float value) {
  counter_.Set(value, RealNow(*this));
  OnEnergyChange();
}

void Bow::OnEnergyChange() { BowDisplay(*this).Write(counter_); }

void Bow::SetActiveRechargeText(bool active) { BowDisplay(*this).ShowRecharge(active); }

void Bow::SetActiveOutOfEnergyUI() {
  // Shown before the popup opens. Both callbacks hide it again, but the first one also refills the
  // arrows.
  SetActiveRechargeText(true);
  engine::Ref<Bow> self(this);
  OpenOutOfEnergyPopup(
      *this,
      [self] {
        Bow* bow = self.Get();
        bow->SetActiveRechargeText(false);
        bow->counter_.Refill();
        bow->OnEnergyChange();
      },
      [self] { self.Get()->SetActiveRechargeText(false); });
}

void Bow::Awake() {
  // The counter is rebuilt below because its header initialiser has a fixed 60, while refillTime
  // is a described field that may hold another value.
  DeactiveAfterCatchObject::Awake();
  // Full when made; the count is not reset at the start.
  counter_ = CountedItem(kArrows, refillTime, "{0}/5");
}

void Bow::OnEnable() {
  DeactiveAfterCatchObject::OnEnable();
  // Enable stands first so that it runs on each enable, even while a countdown is in progress.
  if (counter_.Enable(RealNow(*this)) || counter_.countingDown()) OnEnergyChange();
}

void Bow::OnDisable() {
  counter_.Disable();
  DeactiveAfterCatchObject::OnDisable();
}

void Bow::Update() {
  if (counter_.Tick(RealNow(*this))) OnEnergyChange();
}

void Bow::Catch() {
  BowDisplay(*this).ShowHeld(true);
  // OnHand is read here, before the base catch runs.
  LogItemPick(OnHand, "Bow");
  DeactiveAfterCatchObject::Catch();
  ShowBowModels(bowObject, true);
  OnEnergyChange();
}

void Bow::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  BowDisplay(*this).ShowHeld(false);
  DeactiveAfterCatchObject::Drop(direction, forcePlace, shouldDropChecking);
  ShowBowModels(bowObject, false);
}

}  // namespace game

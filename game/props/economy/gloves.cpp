/*
 * Keeps the gloves' charge count, its refill countdown and the labels that show them in step. The
 * CountedItem inside numberOfBullet holds the state; writes, enabling and the tick in Update all
 * hand it the same unscaled clock. OnEnergyChange copies that state to the labels, while Catch and
 * Drop decide whether the held labels are visible.
 */
#include "game/props/economy/gloves.hpp"

#include "engine/core/world.hpp"
#include "game/core/string_const.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(Gloves);

namespace {
double GlovesNow() {
  engine::World* world = engine::World::Current();
  return world ? world->time().unscaledTime : 0.0;
}
void ShowGlovesPart(engine::GameObject* part, bool shown) {
  if (part) part->SetActive(shown);
}
}  // namespace

// Assigning a number goes through Set with the current time, and operator-= ends here too, so a
// spent charge cannot bypass the refill rule.
GloveCharges& GloveCharges::operator=(float value) {
  item_.Set(value, GlovesNow());
  return *this;
}

void Gloves::Describe(engine::Fields<Gloves>& f) {
  f("numberOfBulletCanvasObject", &Gloves::numberOfBulletCanvasObject)(
      "numberOfBulletText", &Gloves::numberOfBulletText)("refillTimeText", &Gloves::refillTimeText)(
      "rechargeTimeText", &Gloves::rechargeTimeText)("refillTime", &Gloves::refillTime);
}

void Gloves::Awake() {
  DeactiveAfterCatchObject::Awake();
  // Rebuilds the charges only when the scene's refillTime differs from the default 90. The right
  // side is a whole GloveCharges, so this copies the object instead of calling operator=(float),
  // and the count is back at 3.
  if (numberOfBullet.item().refillSeconds() != refillTime) numberOfBullet = GloveCharges(refillTime);
}

void Gloves::OnEnable() {
  DeactiveAfterCatchObject::OnEnable();
  numberOfBullet.item().Enable(GlovesNow());
  OnEnergyChange();
}

void Gloves::OnDisable() {
  numberOfBullet.item().Disable();
  DeactiveAfterCatchObject::OnDisable();
}

void Gloves::Update() {
  // The attack button writes the charges directly: the labels follow here, with the countdown.
  numberOfBullet.item().Tick(GlovesNow());
  OnEnergyChange();
}

void Gloves::OnEnergyChange() {
  const CountedItem& charges = numberOfBullet.item();
  if (engine::ui::Text* t = numberOfBulletText.Get()) t->SetText(charges.Label());
  const std::string& countdown = charges.CountdownText();
  if (engine::ui::Text* t = refillTimeText.Get()) t->SetText(countdown);
  if (engine::ui::Text* t = rechargeTimeText.Get()) t->SetText(countdown);
}

void Gloves::Catch() {
  ShowGlovesPart(numberOfBulletCanvasObject.Get(), true);
  if (engine::ui::Text* t = refillTimeText.Get()) t->gameObject().SetActive(true);
  // OnHand is read before the base Catch runs, so catching gloves already held logs no second
  // pick.
  if (!OnHand)
    if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_ITEM_PICK("Gloves"));
  DeactiveAfterCatchObject::Catch();
  OnEnergyChange();
}

void Gloves::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  ShowGlovesPart(numberOfBulletCanvasObject.Get(), false);
  if (engine::ui::Text* t = refillTimeText.Get()) t->gameObject().SetActive(false);
  DeactiveAfterCatchObject::Drop(direction, forcePlace, shouldDropChecking);
}

void Gloves::SetActiveRechargeText(bool active) {
  if (engine::ui::Text* t = rechargeTimeText.Get()) t->gameObject().SetActive(active);
}

void Gloves::SetActiveOutOfEnergyUI() {
  SetActiveRechargeText(true);
  engine::Ref<Gloves> self(this);
  OpenOutOfEnergyPopup(
      *this,
      [self] {
        Gloves* g = self.Get();
        g->SetActiveRechargeText(false);
        // Refill changes the item directly, so the labels are brought up to date right after it.
        g->numberOfBullet.item().Refill();
        g->OnEnergyChange();
      },
      [self] {
        // The other way out of the popup only hides the countdown; the charges stay as they are.
        if (Gloves* g = self.Get()) g->SetActiveRechargeText(false);
      });
}

}  // namespace game

/*
 * Turns requests for both grandparents into animator parameters through the NPCAnimation helpers.
 * Its actions fire plain triggers, so a Release still pending is not cleared here; a caller that
 * needs that uses ResetReleaseTrigger first. EatHamburger is the one operation that also touches
 * scene objects.
 */
#include "game/characters/animation/grand_parent_animation.hpp"

namespace game {

LW_REGISTER_COMPONENT(GrandParentAnimation);

void GrandParentAnimation::RegisterMethods(engine::MethodBuilder<GrandParentAnimation>& b) {
  using C = GrandParentAnimation;
  b.Method("ForceIdle", &C::ForceIdle)
      .Method("SetShockAnim", &C::SetShockAnim)
      .Method("Sitting", &C::Sitting)
      .Method("ClearPainting", &C::ClearPainting)
      .Method("Watering", &C::Watering)
      .Method("Fall", &C::Fall)
      .Method("SitChair", &C::SitChair)
      .Method("Drink", &C::Drink)
      .Method("Panic", &C::Panic)
      .Method("EatHamburger", &C::EatHamburger)
      .Method("Gardening", &C::Gardening)
      .Method("GardenPrank", &C::GardenPrank)
      .Method("Fishing", &C::Fishing)
      .Method("CatchFish", &C::CatchFish);
}

void GrandParentAnimation::ForceIdle() {
  Move(false);
  PlayState("Idle");
}
// Separate from the inherited ElectricShock, which holds the bool "Electric" until it is switched
// off; this one fires once.
void GrandParentAnimation::SetShockAnim() { Trigger("Shock"); }
void GrandParentAnimation::Sitting() { Trigger("Sitting"); }
void GrandParentAnimation::ClearPainting() { Trigger("ClearPaint"); }
void GrandParentAnimation::Watering() { Trigger("Watering"); }
void GrandParentAnimation::Fall() { Trigger("Fall"); }
void GrandParentAnimation::SitChair() { Trigger("SitChair"); }
void GrandParentAnimation::Drink() { Trigger("Drink"); }
void GrandParentAnimation::Panic(bool panic) { Bool("Panic", panic); }
void GrandParentAnimation::EatHamburger(bool IsSpicy) {
  // Both burgers are set on each call, so the one from an earlier meal does not stay visible: with
  // IsSpicy true the normal one goes off and the spicy one on. A reference that is not set is
  // skipped, and the animation plays regardless.
  if (engine::GameObject* normal = normalHamburgerObject.Get()) normal->SetActive(!IsSpicy);
  if (engine::GameObject* spicy = spicyHamburgerObject.Get()) spicy->SetActive(IsSpicy);
  Trigger("EatHamburger");
}
void GrandParentAnimation::Gardening(bool gardening) { Bool("Gardening", gardening); }
void GrandParentAnimation::GardenPrank() { Trigger("GardenPrank"); }
void GrandParentAnimation::Fishing() { Trigger("Fishing"); }
void GrandParentAnimation::CatchFish() { Trigger("CatchFish"); }

}  // namespace game

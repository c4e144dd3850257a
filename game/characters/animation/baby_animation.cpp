/*
 * Maps each operation to a single animator parameter or state through the NPCAnimation helpers and
 * keeps no state of its own. None of them clears a pending Release.
 */
#include "game/characters/animation/baby_animation.hpp"

namespace game {

LW_REGISTER_COMPONENT(BabyAnimation);

void BabyAnimation::RegisterMethods(engine::MethodBuilder<BabyAnimation>& b) {
  using C = BabyAnimation;
  b.Method("ForceIdle", &C::ForceIdle)
      .Method("Sitting", &C::Sitting)
      .Method("Cry", &C::Cry)
      .Method("Crawl", &C::Crawl)
      .Method("DrinkMilk", &C::DrinkMilk)
      .Method("Draw", &C::Draw)
      .Method("Happy", &C::Happy)
      .Method("ElectricShock", static_cast<void (C::*)()>(&C::ElectricShock));
}

void BabyAnimation::ForceIdle() { PlayState("Baby_Rig_Baby_ngoi-idle"); }
void BabyAnimation::Sitting(bool sitting) { Bool("IsSitting", sitting); }
void BabyAnimation::Cry(bool cry) { Bool("IsCrying", cry); }
void BabyAnimation::Crawl() { Trigger("Crawl"); }
void BabyAnimation::DrinkMilk(bool drinkMilk) { Bool("DrinkMilk", drinkMilk); }
void BabyAnimation::Draw(bool draw) { Bool("Draw", draw); }
void BabyAnimation::Happy() { Trigger("Happy"); }
// Hides the inherited ElectricShock(bool): called on this type it fires a trigger, while a call
// through NPCAnimation still sets the bool "Electric", as neither is virtual.
void BabyAnimation::ElectricShock() { Trigger("ElectricShock"); }

}  // namespace game

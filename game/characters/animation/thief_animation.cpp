/*
 * Drives the thief's animator with a randomly chosen punch, a climb trigger and a grab flag that
 * holds until it is cleared, and registers these by name for callers that use strings.
 */
#include "game/characters/animation/thief_animation.hpp"

namespace game {

LW_REGISTER_COMPONENT(ThiefAnimation);

void ThiefAnimation::RegisterMethods(engine::MethodBuilder<ThiefAnimation>& b) {
  using C = ThiefAnimation;
  b.Method("OnIdle", &C::OnIdle)
      .Method("Punch", &C::Punch)
      .Method("Climb", static_cast<void (C::*)()>(&C::Climb))
      .Method("Grab", &C::Grab);
}

void ThiefAnimation::Punch() {
  // The upper bound is exclusive, giving 0 or 1; the id is set before the trigger that uses it.
  Int("PunchId", RandomInt(0, 2));
  Trigger("Punch");
}
void ThiefAnimation::Climb() { Trigger("Climb"); }
void ThiefAnimation::Grab(bool isGrab) { Bool("Grab", isGrab); }

}  // namespace game

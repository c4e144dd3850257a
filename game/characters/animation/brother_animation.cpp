/*
 * Turns requests for the brother's poses and actions into animator parameters through the
 * NPCAnimation helpers. Most actions go through TriggerAfterReset, so a leftover Release does not
 * end them early. PlayWakeUpSound and KickFootball run the other way: the animation calls them,
 * and they pass the moment on to the voice or to a callback.
 */
#include "game/characters/animation/brother_animation.hpp"

#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(BrotherAnimation);

void BrotherAnimation::RegisterMethods(engine::MethodBuilder<BrotherAnimation>& b) {
  using C = BrotherAnimation;
  // Reaction is overloaded, so the cast picks the version without an argument; the indexed one is
  // not registered here.
  b.Method("ForceIdle", &C::ForceIdle)
      .Method("HaveBreakfast", &C::HaveBreakfast)
      .Method("UsePhone", &C::UsePhone)
      .Method("HoldCoffeeCup", &C::HoldCoffeeCup)
      .Method("ReadBook", &C::ReadBook)
      .Method("Write", &C::Write)
      .Method("Sleep", &C::Sleep)
      .Method("Wave", &C::Wave)
      .Method("Sit", &C::Sit)
      .Method("Swing", &C::Swing)
      .Method("Dance", &C::Dance)
      .Method("Kick", &C::Kick)
      .Method("RunFire", &C::RunFire)
      .Method("Shock", &C::Shock)
      .Method("Reaction", static_cast<void (C::*)()>(&C::Reaction))
      .Method("Cry", &C::Cry)
      .Method("Fall", &C::Fall)
      .Method("KickRock", &C::KickRock)
      .Method("PlayGame", &C::PlayGame)
      .Method("PlayWakeUpSound", &C::PlayWakeUpSound)
      .Method("KickFootball", &C::KickFootball);
}

// Release and IsMoving are cleared before the jump to the state, so that neither is left set to
// lead the controller out of Idle again.
void BrotherAnimation::ForceIdle() {
  ResetReleaseTrigger();
  Move(false);
  PlayState("Idle");
}
void BrotherAnimation::HaveBreakfast() { TriggerAfterReset("HaveBreakfast"); }
void BrotherAnimation::UsePhone() { TriggerAfterReset("Phone"); }
// Leaves a pending Release as it is, as do Fall, PlayGame and the indexed Reaction.
void BrotherAnimation::HoldCoffeeCup() { Trigger("Coffee"); }
void BrotherAnimation::ReadBook() { TriggerAfterReset("ReadBook"); }
void BrotherAnimation::Write() { TriggerAfterReset("Writing"); }
void BrotherAnimation::Sleep() { TriggerAfterReset("Sleep"); }
void BrotherAnimation::Wave() { TriggerAfterReset("Wave"); }
void BrotherAnimation::Sit() { TriggerAfterReset("Sit"); }
void BrotherAnimation::Swing() { TriggerAfterReset("Swing"); }
void BrotherAnimation::Dance() { TriggerAfterReset("Dance"); }
void BrotherAnimation::Kick() { TriggerAfterReset("Kick"); }
void BrotherAnimation::RunFire() { TriggerAfterReset("RunFire"); }
void BrotherAnimation::Shock() { TriggerAfterReset("Shock"); }
void BrotherAnimation::Reaction() { TriggerAfterReset("Reaction"); }
void BrotherAnimation::Reaction(int reactionIndex) {
  // The index goes in before the trigger, so it is in place when the controller reacts to the
  // trigger.
  Int("ReactionId", reactionIndex);
  Trigger("Reaction");
}
void BrotherAnimation::Cry(bool cry) {
  // Release is cleared for false as well as for true.
  ResetReleaseTrigger();
  Bool("Cry", cry);
}
void BrotherAnimation::Fall() { Trigger("Fall"); }
void BrotherAnimation::KickRock() { TriggerAfterReset("KickRock"); }
void BrotherAnimation::PlayGame() { Trigger("PlayGame"); }
void BrotherAnimation::PlayWakeUpSound() { PlaySound(StringConst::SOUND_SON_WAKEUP); }
void BrotherAnimation::KickFootball() {
  // Calling an empty std::function throws, so an event without a callback set is dropped.
  if (OnKickFootball) OnKickFootball();
}

}  // namespace game

/*
 * Turns requests for the father's poses and actions into animator parameters through the
 * NPCAnimation helpers. FireEx and Run1 clear a pending Release first; the other actions leave it
 * alone. LookAround and Talking are bools, so they hold until called again with false.
 */
#include "game/characters/animation/father_animation.hpp"

namespace game {

LW_REGISTER_COMPONENT(FatherAnimation);

void FatherAnimation::RegisterMethods(engine::MethodBuilder<FatherAnimation>& b) {
  using C = FatherAnimation;
  b.Method("ForceIdle", &C::ForceIdle)
      .Method("Swing", &C::Swing)
      .Method("Dance", &C::Dance)
      .Method("SetDanceId", &C::SetDanceId)
      .Method("LookAround", &C::LookAround)
      .Method("Talking", &C::Talking)
      .Method("Fall", &C::Fall)
      .Method("FireEx", &C::FireEx)
      .Method("Run1", &C::Run1)
      .Method("UsePhone", &C::UsePhone)
      .Method("UseComputer", &C::UseComputer)
      .Method("UseCoffeeMachine", &C::UseCoffeeMachine)
      .Method("Sleep", &C::Sleep);
}

void FatherAnimation::ForceIdle() {
  // Without this the controller could walk off again from Idle, as IsMoving would still be set.
  Move(false);
  PlayState("Idle");
}
void FatherAnimation::Swing() { Trigger("Sit"); }
void FatherAnimation::Dance() {
  // The upper bound is exclusive, so the id is 1, 2 or 3; it is set before the trigger that uses
  // it.
  SetDanceId(RandomInt(1, 4));
  Trigger("Dance");
}
// Starts no dance by itself, and Dance overwrites the id with its own draw.
void FatherAnimation::SetDanceId(int id) { Int("DanceId", id); }
void FatherAnimation::LookAround(bool lookAround) { Bool("LookAround", lookAround); }
void FatherAnimation::Talking(bool talking) { Bool("Talking", talking); }
void FatherAnimation::Fall() { Trigger("Fall"); }
void FatherAnimation::FireEx() { TriggerAfterReset("FireEx"); }
void FatherAnimation::Run1() { TriggerAfterReset("Run1"); }
void FatherAnimation::UsePhone() { Trigger("Phone"); }
void FatherAnimation::UseComputer() { Trigger("UseComputer"); }
void FatherAnimation::UseCoffeeMachine() { Trigger("UseCoffeeMachine"); }
void FatherAnimation::Sleep() { Trigger("ASleep"); }

}  // namespace game

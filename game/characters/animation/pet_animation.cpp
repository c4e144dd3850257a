/*
 * Turns calls on the dog or the cat into animator changes: a lasting flag for running, one-shot
 * triggers for single actions, and a direct jump to a state for the forced idle. The operations
 * are also registered under string names, so they can be started by name as well as from code.
 */
#include "game/characters/animation/pet_animation.hpp"

namespace game {

LW_REGISTER_COMPONENT(PetAnimation);

void PetAnimation::RegisterMethods(engine::MethodBuilder<PetAnimation>& b) {
  using C = PetAnimation;
  b.Method("ForceIdle", &C::ForceIdle)
      .Method("Run", static_cast<void (C::*)(bool)>(&C::Run))
      .Method("Eat", &C::Eat)
      .Method("IdleAction", &C::IdleAction)
      .Method("IdleActionWithIndex", &C::IdleActionWithIndex)
      .Method("Pee", &C::Pee)
      .Method("TakeShit", &C::TakeShit)
      .Method("Happy", &C::Happy)
      .Method("Sleep", &C::Sleep)
      .Method("Sit", &C::Sit)
      .Method("Bark", &C::Bark);
}

void PetAnimation::ForceIdle() {
  // Movement and running are switched off before the state is played; a flag left on could lead
  // the animator straight out of Idle again.
  Move(false);
  Bool("IsRunning", false);
  PlayState("Idle");
}
void PetAnimation::Run(bool run) { Bool("IsRunning", run); }
void PetAnimation::Eat() { Trigger("Eat"); }
// The upper bound is exclusive, so the draw gives 1, 2 or 3.
void PetAnimation::IdleAction() { IdleActionWithIndex(RandomInt(1, 4)); }
void PetAnimation::IdleActionWithIndex(int index) {
  // The index is written before the trigger, so that the transition it starts already finds the
  // right play.
  Int("PlayIndex", index);
  Trigger("Play");
}
void PetAnimation::Pee() { Trigger("Pee"); }
void PetAnimation::TakeShit() { Trigger("Shit"); }
void PetAnimation::Happy() { Trigger("Happy"); }
void PetAnimation::Sleep() { Trigger("Sleep"); }
void PetAnimation::Sit() { Trigger("Sit"); }
void PetAnimation::Bark() { Trigger("Bark"); }

}  // namespace game

/*
 * Turns requests for the mother's poses and actions into animator parameters through the
 * NPCAnimation helpers. Stun also drives two scene effects next to its bool. DropBasketball and
 * PlayBasketballSound are called by the animation and pass the moment on, to a callback and to the
 * voice.
 */
#include "game/characters/animation/mother_animation.hpp"

#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(MotherAnimation);

void MotherAnimation::RegisterMethods(engine::MethodBuilder<MotherAnimation>& b) {
  using C = MotherAnimation;
  b.Method("ForceIdle", &C::ForceIdle)
      .Method("Stun", &C::Stun)
      .Method("LookAround", &C::LookAround)
      .Method("HoldBasketball", &C::HoldBasketball)
      .Method("WatchTV", &C::WatchTV)
      .Method("HaveBreakfast", &C::HaveBreakfast)
      .Method("UsePhone", &C::UsePhone)
      .Method("HoldCoffeeCup", &C::HoldCoffeeCup)
      .Method("ReadBook", &C::ReadBook)
      .Method("Panic", &C::Panic)
      .Method("Swing", &C::Swing)
      .Method("Yoga", &C::Yoga)
      .Method("Reaction", &C::Reaction)
      .Method("Talking", &C::Talking)
      .Method("BirdAttack", &C::BirdAttack)
      .Method("CloseCage", &C::CloseCage)
      .Method("Rake", &C::Rake)
      .Method("DropBasketball", &C::DropBasketball)
      .Method("PlayBasketballSound", &C::PlayBasketballSound);
}

void MotherAnimation::ForceIdle() {
  // IsMoving is cleared first, so the controller has no walk request waiting once it is in Idle.
  Move(false);
  PlayState("Idle");
}
void MotherAnimation::Stun(bool isStun) {
  // The burst plays on each call with true, even if she is already stunned. A call with false
  // hides the lasting effect and clears the bool but does not stop a burst still running.
  if (isStun)
    if (engine::render::ParticleSystem* p = stunExplosion.Get()) p->Play();
  if (engine::GameObject* effect = stunEffectObject.Get()) effect->SetActive(isStun);
  Bool("Stun", isStun);
}
void MotherAnimation::LookAround(bool lookAround) { Bool("LookAround", lookAround); }
void MotherAnimation::HoldBasketball() { Trigger("HoldBasketball"); }
// The one action here that clears a pending Release first; the others fire their trigger as things
// stand.
void MotherAnimation::WatchTV() { TriggerAfterReset("WatchTV"); }
void MotherAnimation::HaveBreakfast() { Trigger("HaveBreakfast"); }
void MotherAnimation::UsePhone() { Trigger("Phone"); }
void MotherAnimation::HoldCoffeeCup() { Trigger("Coffee"); }
void MotherAnimation::ReadBook() { Trigger("ReadBook"); }
void MotherAnimation::Panic() { Trigger("Panic"); }
// Shares the trigger "Sit", so the controller cannot tell a swing from a seat by the trigger
// alone.
void MotherAnimation::Swing() { Trigger("Sit"); }
void MotherAnimation::Yoga() { Trigger("Yoga"); }
void MotherAnimation::Reaction() { Trigger("Reaction"); }
void MotherAnimation::Talking(bool talking) { Bool("Talking", talking); }
void MotherAnimation::BirdAttack() { Trigger("BirdAttack"); }
void MotherAnimation::CloseCage() { Trigger("CloseCage"); }
void MotherAnimation::Rake() { Trigger("Rake"); }
void MotherAnimation::DropBasketball() {
  // An empty std::function throws when called, so without a callback the event does nothing.
  if (OnDropBasketball) OnDropBasketball();
}
void MotherAnimation::PlayBasketballSound() { PlaySound(StringConst::SOUND_BALL_IMPACT); }

}  // namespace game

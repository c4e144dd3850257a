/*
 * Holds the operations common to the characters and the small helpers that the derived drivers
 * build theirs from. Each request ends at the Animator returned by animator(), which is looked up
 * once and then kept. Bools describe a lasting condition and need a second call to end; triggers
 * are requests the controller uses up when it takes a transition. Sounds go to playerAudio instead
 * and are dropped when there is none.
 */
#include "game/characters/animation/npc_animation.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(NPCAnimation);

void NPCAnimation::Describe(engine::Fields<NPCAnimation>& f) {
  f("_animator", &NPCAnimation::_animator)("playerAudio", &NPCAnimation::playerAudio)(
      "currentAnimatorSpeedPercent", &NPCAnimation::currentAnimatorSpeedPercent)("currentAnimatorSpeed",
                                                                                 &NPCAnimation::currentAnimatorSpeed);
}

void NPCAnimation::RegisterMethods(engine::MethodBuilder<NPCAnimation>& b) {
  using C = NPCAnimation;
  // ForceIdle is virtual, so calling it through this pointer reaches the override of the actual
  // driver.
  b.Method("SetAnimatorSpeed", &C::SetAnimatorSpeed)
      .Method("SetAnimatorSpeedPercent", &C::SetAnimatorSpeedPercent)
      .Method("SetEnableAnimator", &C::SetEnableAnimator)
      .Method("ForceIdle", &C::ForceIdle)
      .Method("Move", &C::Move)
      .Method("Swim", &C::Swim)
      .Method("ElectricShock", &C::ElectricShock)
      .Method("Chase", &C::Chase)
      .Method("BeeRun", &C::BeeRun)
      .Method("Climb", &C::Climb)
      .Method("Blink", &C::Blink)
      .Method("Attack", &C::Attack)
      .Method("Vomit", &C::Vomit)
      .Method("Talk", &C::Talk)
      .Method("Hit", &C::Hit)
      .Method("Run", &C::Run)
      .Method("Release", &C::Release)
      .Method("ResetReleaseTrigger", &C::ResetReleaseTrigger)
      .Method("SetAngry", &C::SetAngry)
      .Method("GetUpFaceDown", &C::GetUpFaceDown)
      .Method("GetUpFaceUp", &C::GetUpFaceUp)
      .Method("Die", &C::Die)
      .Method("ResetDieTrigger", &C::ResetDieTrigger)
      .Method("Revive", &C::Revive)
      .Method("ReviveUp", &C::ReviveUp)
      .Method("Action", &C::Action)
      .Method("Jump", &C::Jump)
      .Method("Startle", &C::Startle)
      .Method("HaveShit", &C::HaveShit)
      .Method("PlayPiano", &C::PlayPiano)
      .Method("TrollPlayer", &C::TrollPlayer)
      .Method("Falling", &C::Falling)
      .Method("ForceFalling", &C::ForceFalling)
      .Method("Rage", &C::Rage)
      .Method("DiscoDance", &C::DiscoDance)
      .Method("PlayAudioByAnim", &C::PlayAudioByAnim);
}

// Goes through animator(), so a missing Animator shows up at the first frame and not at the first
// request.
void NPCAnimation::Start() { animator()->keepAnimatorStateOnDisable = true; }

engine::animation::Animator* NPCAnimation::animator() {
  // An animator set in the scene is kept; the lookup on this object runs only while the reference
  // is empty. It happens on demand, so operations also work before Start has run.
  if (!_animator) _animator = GetComponent<engine::animation::Animator>();
  engine::animation::Animator* a = _animator.Get();
  LW_ASSERT(a, "an animation driver needs an Animator on its object");
  return a;
}

void NPCAnimation::SetAnimatorSpeed(float speed) {
  currentAnimatorSpeed = speed;
  // Two separate factors let two effects overlap without undoing each other. With speed 2 and
  // percent 0.5 the animator runs at 1; setting percent back to 1 restores 2. Assigning either
  // field directly does not reach the animator, so changes have to go through these setters.
  animator()->speed = currentAnimatorSpeed * currentAnimatorSpeedPercent;
}

void NPCAnimation::SetAnimatorSpeedPercent(float percent) {
  currentAnimatorSpeedPercent = percent;
  animator()->speed = currentAnimatorSpeed * currentAnimatorSpeedPercent;
}

void NPCAnimation::SetEnableAnimator(bool enabled) { animator()->SetEnabled(enabled); }

void NPCAnimation::Trigger(const char* name) { animator()->SetTrigger(name); }
void NPCAnimation::TriggerAfterReset(const char* name) {
  // Only Release is cleared; a trigger pending for some other action stays set.
  ResetReleaseTrigger();
  Trigger(name);
}
void NPCAnimation::Bool(const char* name, bool value) { animator()->SetBool(name, value); }
void NPCAnimation::Int(const char* name, int value) { animator()->SetInteger(name, value); }
void NPCAnimation::PlayState(const std::string& state) { animator()->Play(state); }
int NPCAnimation::RandomInt(int minInclusive, int maxExclusive) {
  // The upper bound is left out: 1 and 4 give 1, 2 or 3.
  return gameObject().world().random().Range(minInclusive, maxExclusive);
}
void NPCAnimation::PlaySound(const char* audio) {
  // A model without a voice stays silent.
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(audio);
}

void NPCAnimation::Move(bool isMoving) { Bool("IsMoving", isMoving); }
void NPCAnimation::Swim(bool swim) { Bool("Swim", swim); }
// Not virtual: a derived driver that declares the same name hides it, but calls through
// NPCAnimation still come here.
void NPCAnimation::ElectricShock(bool active) { Bool("Electric", active); }
void NPCAnimation::Chase(bool chase) { Bool("Chasing", chase); }
void NPCAnimation::BeeRun(bool bee) { Bool("Bee", bee); }
void NPCAnimation::Climb(bool climb) { Bool("Climb", climb); }
void NPCAnimation::Blink() { Trigger("Blink"); }
void NPCAnimation::Attack() { Trigger("Attack"); }
void NPCAnimation::Vomit() { Trigger("Vomit"); }
void NPCAnimation::Talk() { Trigger("Talk"); }
void NPCAnimation::Hit() { Trigger("Hit"); }
void NPCAnimation::Run() { Trigger("Run"); }
void NPCAnimation::Release() { Trigger("Release"); }
// Withdraws a Release that no transition has taken yet; a pose that has already ended is not
// affected.
void NPCAnimation::ResetReleaseTrigger() { animator()->ResetTrigger("Release"); }
void NPCAnimation::SetAngry() { Trigger("Angry"); }
void NPCAnimation::GetUpFaceDown() { Trigger("GetUpFaceDown"); }
void NPCAnimation::GetUpFaceUp() { Trigger("GetUpFaceUp"); }
// A get-up asked for earlier and never taken (the bubble's, whose pose has no way up) would end
// this knock-out at once: it is cleared first.
void NPCAnimation::Die() {
  // Both ways of getting up are cleared, as either one left pending would be enough.
  animator()->ResetTrigger("Revive");
  animator()->ResetTrigger("ReviveUp");
  Trigger("Die");
}
// Withdraws a knock-out not yet taken by the controller; it does not get up a character already
// down, which is for Revive or ReviveUp.
void NPCAnimation::ResetDieTrigger() { animator()->ResetTrigger("Die"); }
void NPCAnimation::Revive() { Trigger("Revive"); }
void NPCAnimation::ReviveUp() { Trigger("ReviveUp"); }
// Of the operations in this class, this one and TrollPlayer clear a pending Release first.
void NPCAnimation::Action() { TriggerAfterReset("Action"); }
void NPCAnimation::Jump() { Trigger("Jump"); }
void NPCAnimation::Startle() { Trigger("Startle"); }
void NPCAnimation::HaveShit() { Trigger("HaveShit"); }
void NPCAnimation::PlayPiano() { Trigger("PlayPiano"); }
void NPCAnimation::TrollPlayer() { TriggerAfterReset("TrollPlayer"); }
void NPCAnimation::Falling() { Trigger("Falling"); }
// Jumps straight to the state, where Falling depends on the controller having a transition for the
// trigger from the current state.
void NPCAnimation::ForceFalling() { PlayState("Falling"); }
void NPCAnimation::Rage() { Trigger("Rage"); }
void NPCAnimation::DiscoDance() { Trigger("DiscoDance"); }
void NPCAnimation::PlayAudioByAnim(std::string audio) {
  // Same rule as PlaySound, but the name comes as a string argument, so an animation event can
  // choose the sound.
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(audio);
}

}  // namespace game

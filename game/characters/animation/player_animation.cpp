/*
 * Drives the player's animator and picks the sound of footsteps and swim strokes. Actions set a
 * parameter or fire a trigger, while the forced idle and the special animations play a state by
 * name. Two fields carry state between calls: SetClimb and SetWalkAudio write them, and
 * PlayWalkAudio reads them at each step, so they have to be up to date before the next footstep.
 */
#include "game/characters/animation/player_animation.hpp"

#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerAnimation);

namespace {
constexpr const char* kSwimSound = "player_swim";
}

void PlayerAnimation::RegisterMethods(engine::MethodBuilder<PlayerAnimation>& b) {
  using C = PlayerAnimation;
  b.Method("ForceIdle", &C::ForceIdle)
      .Method("SetPauseAnimator", &C::SetPauseAnimator)
      .Method("SetWalkAudio", &C::SetWalkAudio)
      .Method("PickUp", &C::PickUp)
      .Method("Carry", &C::Carry)
      .Method("SetPickUpId", &C::SetPickUpId)
      .Method("PlaySpecialAnim", &C::PlaySpecialAnim)
      .Method("SetActionIndex", &C::SetActionIndex)
      .Method("WashHand", &C::WashHand)
      .Method("PlayPiano", &C::PlayPiano)
      .Method("PlaySeesaw", &C::PlaySeesaw)
      .Method("Punch", &C::Punch)
      .Method("Slam", &C::Slam)
      .Method("Pet", &C::Pet)
      .Method("KnockBack", &C::KnockBack)
      .Method("Doodle", &C::Doodle)
      .Method("SetClimb", &C::SetClimb)
      .Method("SetMoveLeft", &C::SetMoveLeft)
      .Method("SetMoveRight", &C::SetMoveRight)
      .Method("Fall", &C::Fall)
      .Method("PlayWalkAudio", &C::PlayWalkAudio)
      .Method("PlaySwimAudio", &C::PlaySwimAudio);
}

void PlayerAnimation::ForceIdle() {
  // Release triggers are reset before the idle state is played, so that one still pending does not
  // act on it afterwards.
  ResetReleaseTrigger();
  PlayState("Hand_Idle");
}
// Unpausing sets the speed to 1 whatever it was before the pause; a different playback speed is
// not remembered.
void PlayerAnimation::SetPauseAnimator(bool pause) { animator()->speed = pause ? 0.f : 1.f; }
void PlayerAnimation::PickUp() { TriggerAfterReset("PickUp"); }
void PlayerAnimation::Carry() { Trigger("PickTwoHand"); }
void PlayerAnimation::SetPickUpId(int pickUpId) { Int("PickUpId", pickUpId); }
// The name goes to the animator as it stands, so it must be that of an existing state.
void PlayerAnimation::PlaySpecialAnim(std::string anim) { PlayState(anim); }
void PlayerAnimation::SetActionIndex(int id) { Int("ActionIndex", id); }
void PlayerAnimation::WashHand() { Trigger("WashHand"); }
void PlayerAnimation::PlayPiano() { TriggerAfterReset("PlayPiano"); }
void PlayerAnimation::PlaySeesaw() { TriggerAfterReset("PlaySeesaw"); }
void PlayerAnimation::Punch() { Trigger("Punch"); }
void PlayerAnimation::Slam() { Trigger("Slam"); }
void PlayerAnimation::Pet() { Trigger("Pet"); }
void PlayerAnimation::KnockBack() { TriggerAfterReset("KnockBack"); }
void PlayerAnimation::Doodle() { Trigger("Doodle"); }
void PlayerAnimation::SetClimb(bool climb) {
  // Stored as well as sent to the animator, because PlayWalkAudio chooses its sound by it.
  isClimb = climb;
  if (climb) {
    // The opposite trigger is cleared first: after a quick climb on and off, a leftover ClimbUp
    // would otherwise still be waiting and could start the climb again.
    animator()->ResetTrigger("StopClimb");
    Trigger("ClimbUp");
  } else {
    animator()->ResetTrigger("ClimbUp");
    Trigger("StopClimb");
  }
}
// The left and right flags are independent: setting one does not clear the other, so the caller
// switches each off itself.
void PlayerAnimation::SetMoveLeft(bool climbLeft) { Bool("IsMovingLeft", climbLeft); }
void PlayerAnimation::SetMoveRight(bool climbRight) { Bool("IsMovingRight", climbRight); }
void PlayerAnimation::Fall(bool fall) { Bool("IsFalling", fall); }
void PlayerAnimation::PlayWalkAudio() {
  // Climbing wins over the floor: with isClimb true the climb sound plays whether indoor is true
  // or false.
  PlaySound(isClimb  ? StringConst::SOUND_CLIMB
            : indoor ? StringConst::SOUND_WALK_INDOOR_1
                     : StringConst::SOUND_WALK_OUTDOOR);
}
void PlayerAnimation::PlaySwimAudio() { PlaySound(kSwimSound); }

}  // namespace game

#pragma once
// The player's animation driver, one per form (the monkey's and the gorilla's model each carry
// one). Besides the shared operations it plays the footsteps and the swim strokes.
#include <string>

#include "game/characters/animation/npc_animation.hpp"

namespace game {

class PlayerAnimation final : public NPCAnimation {
  LW_COMPONENT(PlayerAnimation, NPCAnimation)

 public:
  bool indoor = true;    // footsteps sound indoors ("player_walking") rather than outdoors
  bool isClimb = false;  // the player is on a wall

  static void Describe(engine::Fields<PlayerAnimation>& f) {
    f("indoor", &PlayerAnimation::indoor)("isClimb", &PlayerAnimation::isClimb);
  }
  static void RegisterMethods(engine::MethodBuilder<PlayerAnimation>& b);

  void ForceIdle() override;
  void SetPauseAnimator(bool pause);
  void SetWalkAudio(bool isIndoor) { indoor = isIndoor; }
  void PickUp();  // one-hand items
  void Carry();   // two-hand items
  void SetPickUpId(int pickUpId);
  void PlaySpecialAnim(std::string anim);
  void SetActionIndex(int id);
  void WashHand();
  void PlayPiano();  // reset first, unlike the shared one
  void PlaySeesaw();
  void Punch();
  void Slam();
  void Pet();
  void KnockBack();
  void Doodle();
  void SetClimb(bool climb);
  void SetMoveLeft(bool climbLeft);
  void SetMoveRight(bool climbRight);
  void Fall(bool fall);
  void PlayWalkAudio();  // one footstep; also an animation event
  void PlaySwimAudio();  // animation event
};

}  // namespace game

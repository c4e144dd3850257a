#pragma once
// The son's alarm clock, a prank prop: it rings on his nightstand while Brother wakes up.
#include "engine/animation/animator.hpp"
#include "engine/core/routine.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

class Clock : public InteractableObject {
  LW_COMPONENT(Clock, InteractableObject)

 public:
  static constexpr double kAlarmDelay = 0.25;  // s from the ringing pose to the alarm sound

  engine::Ref<engine::animation::Animator> animator;  // scene: bool "Ring"
  engine::Ref<PlayerAudio> playerAudio;               // scene: the clock's own voice

  static void Describe(engine::Fields<Clock>& f);

  // The ringing pose on or off; the alarm sounds on the clock's voice shortly after it starts.
  void Ring(bool ring);
  // The player's use: the alarm-clock prank.
  void Use() override;

  bool ringing() const { return ringing_; }

 private:
  engine::Routine IEAlarm();
  engine::RoutineHandle alarm_;
  bool ringing_ = false;
};

}  // namespace game

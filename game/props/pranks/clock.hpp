#pragma once
// The son's alarm clock, a prank prop: the player's tap sets it and sends Brother to sleep beside
// it; it rings while he wakes up. It keeps no in-use mark: a tap while its prank is asked for or
// running is kept, and its prank plays once that one has closed.
#include "engine/animation/animator.hpp"
#include "engine/core/routine.hpp"
#include "game/core/interaction/prank_object.hpp"

namespace game {

class PlayerAudio;

class Clock : public PrankAtPlaceObject {
  LW_COMPONENT(Clock, PrankAtPlaceObject)

 public:
  static constexpr double kAlarmDelay = 0.25;  // s from the ringing pose to the alarm sound

  engine::Ref<engine::animation::Animator> clockAnimator;  // scene: bool "Ring"
  engine::Ref<PlayerAudio> playerAudio;                    // scene: the clock's own voice

  static void Describe(engine::Fields<Clock>& f);

  // The ringing pose on or off; the alarm sounds on the clock's voice shortly after it starts.
  void Ring(bool ring);
  // The player's use: the alarm-clock prank.
  void Use() override;
  void OnPrankDone() override;
  // Free again; a tap kept while the prank ran asks for its prank now.
  void ResetPrankObject() override;
  std::string PrankName() const override { return "Clock"; }

  bool ringing() const { return ringing_; }

 private:
  engine::Routine IEAlarm();
  engine::RoutineHandle alarm_;
  bool ringing_ = false;
};

}  // namespace game

#include "game/props/pranks/clock.hpp"

#include "engine/core/assert.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(Clock);

void Clock::Describe(engine::Fields<Clock>& f) {
  f("animator", &Clock::animator).Required("playerAudio", &Clock::playerAudio);
}

void Clock::Ring(bool ring) {
  ringing_ = ring;
  if (engine::animation::Animator* a = animator.Get()) a->SetBool("Ring", ring);
  StopRoutine(alarm_);
  if (ring) {
    alarm_ = StartRoutine(IEAlarm());
  } else {
    playerAudio->StopAudio();
  }
}

engine::Routine Clock::IEAlarm() {
  co_await engine::Seconds{kAlarmDelay};
  playerAudio->PlayAudio(StringConst::SOUND_ALARM);
}

void Clock::Use() { LW_NOT_BUILT("the alarm-clock prank"); }

}  // namespace game

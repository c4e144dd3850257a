/*
 * Passes the player's taps on to Brother's prank and, separately, rings the clock through Ring. No
 * tap is refused here: RequestOrQueuePrank takes each one, and ResetPrankObject plays a kept one
 * after the running prank has closed.
 */
#include "game/props/pranks/clock.hpp"

#include "engine/core/assert.hpp"
#include "game/core/string_const.hpp"
#include "game/family/brother.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(Clock);

void Clock::Describe(engine::Fields<Clock>& f) {
  f("clockAnimator", &Clock::clockAnimator).Required("playerAudio", &Clock::playerAudio);
}

void Clock::Ring(bool ring) {
  ringing_ = ring;
  if (engine::animation::Animator* a = clockAnimator.Get()) a->SetBool("Ring", ring);
  // Stopping the old routine first means that switching off within 0.25 s also cancels a sound not
  // yet started, and ringing twice sounds one alarm.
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

void Clock::Use() {
  OnInteractAction.Invoke();
  playerAudio->PlayAudio(StringConst::SOUND_PRESS_ALARM);
  engine::Ref<Clock> self(this);
  LogPrankInteract();
  RequestOrQueuePrank([self] {
    Clock* c = self.Get();
    if (!c) return;
    c->StartPrankOn([self](NPC& member) {
      auto* brother = dynamic_cast<Brother*>(&member);
      LW_ASSERT(brother, "the alarm clock's prank is Brother's (targetNPC)");
      brother->clock = self;
      brother->SleepThenWakeUp();
    });
  });
}

void Clock::OnPrankDone() { ClosePrank(""); }

void Clock::ResetPrankObject() {
  PrankAtPlaceObject::ResetPrankObject();
  // Comes after the base reset, so the kept prank starts on a clock that is already free.
  PlayQueuedPrank();
}

}  // namespace game

#pragma once
// The short on-screen notice that no ad is ready: the ad manager sets its trigger "ads" when a
// rewarded ad is asked for and none is loaded. It fades in over the display, stays a moment and
// fades out, on real time, so it also plays while a popup has paused the game.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/canvas.hpp"

namespace game {

class AdsNotReadyNotice final : public engine::Component {
  LW_COMPONENT(AdsNotReadyNotice, engine::Component)

 public:
  engine::Ref<engine::GameObject> notice;          // the message, hidden between showings
  engine::Ref<engine::ui::CanvasGroup> noticeCG;   // its canvas group, faded
  float fadeSeconds = 0.2f;                        // s of real time, in and out
  float holdSeconds = 1.6f;                        // s of real time fully shown

  static void Describe(engine::Fields<AdsNotReadyNotice>& f) {
    f("notice", &AdsNotReadyNotice::notice)("noticeCG", &AdsNotReadyNotice::noticeCG)(
        "fadeSeconds", &AdsNotReadyNotice::fadeSeconds)("holdSeconds", &AdsNotReadyNotice::holdSeconds);
  }
  static void RegisterMethods(engine::MethodBuilder<AdsNotReadyNotice>& m) {
    m.Method("SetTrigger", &AdsNotReadyNotice::SetTrigger);
  }

  // "ads" plays the notice from its start; other triggers mean nothing here.
  void SetTrigger(std::string trigger);
  bool isShowing() const { return IsRoutineRunning(showRoutine_); }

 private:
  engine::Routine IEShow();
  void SetAlpha(float alpha);

  engine::RoutineHandle showRoutine_;
};

}  // namespace game

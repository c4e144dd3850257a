#pragma once
// A piece of the display that shows for a moment: it fades in, stays and fades out, on real time,
// so it also plays while a popup has paused the game. "Show" plays it from its start; an
// animation event of the object's animator names it, so a trigger of the animator plays it.
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/canvas.hpp"

namespace game {

class FadingNotice : public engine::Component {
  LW_COMPONENT(FadingNotice, engine::Component)

 public:
  engine::Ref<engine::GameObject> notice;         // what shows, hidden between showings
  engine::Ref<engine::ui::CanvasGroup> noticeCG;  // its canvas group, faded
  float fadeSeconds = 0.2f;                       // s of real time, in and out
  float holdSeconds = 1.6f;                       // s of real time fully shown

  static void Describe(engine::Fields<FadingNotice>& f) {
    f("notice", &FadingNotice::notice)("noticeCG", &FadingNotice::noticeCG)("fadeSeconds", &FadingNotice::fadeSeconds)(
        "holdSeconds", &FadingNotice::holdSeconds);
  }
  static void RegisterMethods(engine::MethodBuilder<FadingNotice>& m) { m.Method("Show", &FadingNotice::Show); }

  void Show();
  bool isShowing() const { return IsRoutineRunning(showRoutine_); }

 private:
  engine::Routine IEShow();
  void SetAlpha(float alpha);

  engine::RoutineHandle showRoutine_;
};

}  // namespace game

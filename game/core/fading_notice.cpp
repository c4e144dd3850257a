/*
 * Runs one showing as a single routine that activates the object, steps its alpha up and down once
 * a frame and deactivates it at the end.
 */
#include "game/core/fading_notice.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace game {

LW_REGISTER_COMPONENT(FadingNotice);

void FadingNotice::Show() {
  // Without this, a repeated call would leave two routines writing the alpha in turn.
  StopRoutine(showRoutine_);
  showRoutine_ = StartRoutine(IEShow());
}

void FadingNotice::SetAlpha(float alpha) {
  if (engine::ui::CanvasGroup* cg = noticeCG.Get()) cg->SetAlpha(alpha);
}

engine::Routine FadingNotice::IEShow() {
  engine::Log().info("{}: shown", gameObject().name());
  if (engine::GameObject* go = notice.Get()) go->SetActive(true);
  const engine::Time& time = gameObject().world().time();
  // With fadeSeconds 0.2 and frames of 0.08 s the alpha goes 0, 0.4, 0.8, and the line after the
  // loop sets the full 1. A fadeSeconds of 0 skips the loop, so nothing is divided by it.
  for (double t = 0; t < fadeSeconds; t += time.unscaledDeltaTime) {
    SetAlpha(static_cast<float>(t / fadeSeconds));
    co_await engine::NextFrame{};
  }
  SetAlpha(1.f);
  co_await engine::RealSeconds{holdSeconds};
  for (double t = 0; t < fadeSeconds; t += time.unscaledDeltaTime) {
    SetAlpha(1.f - static_cast<float>(t / fadeSeconds));
    co_await engine::NextFrame{};
  }
  SetAlpha(0.f);
  if (engine::GameObject* go = notice.Get()) go->SetActive(false);
}

}  // namespace game

/*
 * Advances a progress value from 0 to 1 while enabled, and lists the component in the world's
 * registry; at 1 playing stops but progress stays, holding full coverage until OnDisable or Play
 * resets it.
 */
#include "engine/render/screen_transition.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(ScreenTransition);

void ScreenTransition::OnEnable() {
  RenderRegistry::Add(Install(gameObject().world()).transitions, this);
  if (playOnEnable) Play();
}

void ScreenTransition::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).transitions, this);
  playing_ = false;
  progress_ = 0.f;
}

void ScreenTransition::Play() {
  progress_ = 0.f;
  playing_ = true;
}

void ScreenTransition::Update() {
  if (!playing_) return;
  const Time& t = gameObject().world().time();
  const double dt = useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
  // A duration of zero or less completes on the first update instead of dividing by it.
  progress_ = duration > 0 ? std::min(1.f, progress_ + static_cast<float>(dt / duration)) : 1.f;
  if (progress_ >= 1.f) playing_ = false;
}

float ScreenTransition::coverage() const {
  const float p = std::clamp(progress_, 0.f, 1.f);
  // Smoothstep, flat at both ends: 0.25 gives 0.0625 * 2.5, about 0.156.
  return p * p * (3.f - 2.f * p);
}

}  // namespace engine::render

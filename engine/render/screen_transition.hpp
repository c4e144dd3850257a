#pragma once
// The full-screen transition: activating its object plays it. Over `duration` the screen closes
// (an iris, a fade or a wipe) until it is fully covered at the end, and stays covered until the
// object is deactivated, so whatever cuts behind it at that moment is never seen.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine::render {

enum class TransitionStyle { Iris, Fade, Wipe };

class ScreenTransition : public Component {
  LW_COMPONENT(ScreenTransition, Component)

 public:
  float duration = 1.f;  // s to cover the screen
  glm::vec4 color{0.02f, 0.02f, 0.04f, 1.f};
  TransitionStyle style = TransitionStyle::Iris;
  bool playOnEnable = true;
  bool useUnscaledTime = false;

  static void Describe(Fields<ScreenTransition>& f) {
    f("duration", &ScreenTransition::duration)("color", &ScreenTransition::color)("style", &ScreenTransition::style)(
        "playOnEnable", &ScreenTransition::playOnEnable)("useUnscaledTime", &ScreenTransition::useUnscaledTime);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Play();
  bool isPlaying() const { return playing_; }
  float progress() const { return progress_; }  // 0..1 of the duration
  // How much of the screen is covered, 0..1, eased.
  float coverage() const;

 private:
  float progress_ = 0.f;
  bool playing_ = false;
};

}  // namespace engine::render

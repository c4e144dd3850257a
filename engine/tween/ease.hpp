#pragma once
// The standard easing set. Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in
// between, which is why callers must not clamp the result of a move or a scale.
#include <string_view>

namespace engine::tween {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// What a new tween uses unless told otherwise. Sequences default to Linear instead, so that the
// times their parts are placed at are the times they play at.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is the linear progress in [0, 1].
float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);

}  // namespace engine::tween

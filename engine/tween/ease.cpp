/*
 * Turns linear progress into eased progress, one formula per curve, with no state kept between
 * calls. Evaluate settles both ends first and then picks the formula; the power and bounce curves
 * share the helpers in the unnamed namespace. Each in-out curve passes through 0.5 at the halfway
 * point, where its two halves meet. EaseName is a separate table lookup for text.
 */
#include "engine/tween/ease.hpp"

#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;          // the classic 10% overshoot
// InOutBack halves the height of each half, so the constant is raised to about 2.595: a full curve
// with it overshoots by about 20%, and half of that is the same 10%.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.f * kPi / 3.f;
constexpr float kElasticInOut = 2.f * kPi / 4.5f;

// Four parabolas of the same steepness. Since n is d squared, neighbours meet at 1: at t = 1/d the
// first gives n * t * t = 1, and the second, 0.5/d before its centre, gives 0.25 + 0.75. The added
// constants are the low points of the bounces.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float OutPow(float t, int p) { return 1.f - std::pow(1.f - t, static_cast<float>(p)); }
// The factor 2^(p-1) makes the halves meet: for p = 3, t = 0.25 gives 4 * 0.015625 = 0.0625, t =
// 0.75 gives 1 - 0.125 / 2 = 0.9375, and both formulas give 0.5 at 0.5.
float InOutPow(float t, int p) {
  const float fp = static_cast<float>(p);
  return t < 0.5f ? std::pow(2.f, fp - 1.f) * std::pow(t, fp) : 1.f - std::pow(-2.f * t + 2.f, fp) / 2.f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are set here because some formulas only come near them: InExpo at 0 would give 2^-10,
  // about 0.001. This also keeps the square roots of the Circ curves from a negative argument.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
    case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                      : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) + 2.f) / 2.f;
    case Ease::InElastic: return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * kElastic);
    case Ease::OutElastic: return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * kElastic) + 1.f;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut)) / 2.f
                      : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut)) / 2.f + 1.f;
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  return t;
}

std::string_view EaseName(Ease ease) {
  static constexpr std::string_view kNames[] = {
      "Linear",    "InSine",     "OutSine",      "InOutSine", "InQuad",    "OutQuad",     "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",  "InOutQuart",  "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",   "InOutExpo", "InCirc",      "OutCirc",
      "InOutCirc", "InBack",     "OutBack",      "InOutBack", "InElastic", "OutElastic",  "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce",
  };
  // The table is indexed by the enum's value, so its names must stay in the order Ease declares
  // them.
  const auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

}  // namespace engine::tween

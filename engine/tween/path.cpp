#include "engine/tween/path.hpp"

#include <algorithm>

namespace engine::tween {
namespace {
// Curved segments are measured as this many straight pieces; enough that the speed along a
// three-point arc stays within a percent of even.
constexpr size_t kCurveSamples = 24;
}  // namespace

PathCurve::PathCurve(std::vector<glm::vec3> points, PathType type) : points_(std::move(points)), type_(type) {
  if (points_.size() < 2) return;
  samplesPerSegment_ = type_ == PathType::Linear ? 1 : kCurveSamples;
  const size_t segments = points_.size() - 1;
  sampleLength_.reserve(segments * samplesPerSegment_ + 1);
  sampleLength_.push_back(0.f);
  glm::vec3 previous = points_.front();
  for (size_t s = 0; s < segments; ++s) {
    for (size_t i = 1; i <= samplesPerSegment_; ++i) {
      const glm::vec3 p = SegmentPoint(s, static_cast<float>(i) / static_cast<float>(samplesPerSegment_));
      length_ += glm::length(p - previous);
      sampleLength_.push_back(length_);
      previous = p;
    }
  }
}

glm::vec3 PathCurve::SegmentPoint(size_t segment, float u) const {
  const glm::vec3& p1 = points_[segment];
  const glm::vec3& p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
  // Uniform Catmull-Rom; the missing outer points are mirrored so the curve leaves the start and
  // reaches the end heading along the first and last legs.
  const glm::vec3 p0 = segment > 0 ? points_[segment - 1] : 2.f * p1 - p2;
  const glm::vec3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : 2.f * p2 - p1;
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * ((2.f * p1) + (-p0 + p2) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                 (-p0 + 3.f * p1 - 3.f * p2 + p3) * u3);
}

glm::vec3 PathCurve::At(float fraction) const {
  if (points_.empty()) return glm::vec3(0.f);
  if (points_.size() < 2 || length_ <= 0.f) return points_.front();
  const float target = std::clamp(fraction, 0.f, 1.f) * length_;
  // First sample at or past the distance, then back to the piece that holds it.
  auto it = std::lower_bound(sampleLength_.begin(), sampleLength_.end(), target);
  size_t index = static_cast<size_t>(it - sampleLength_.begin());
  if (index == 0) return points_.front();
  if (index >= sampleLength_.size()) return points_.back();
  const float before = sampleLength_[index - 1];
  const float piece = sampleLength_[index] - before;
  const float within = piece > 0.f ? (target - before) / piece : 0.f;
  const size_t sample = index - 1;
  const size_t segment = sample / samplesPerSegment_;
  const float u = (static_cast<float>(sample % samplesPerSegment_) + within) / static_cast<float>(samplesPerSegment_);
  return SegmentPoint(segment, u);
}

}  // namespace engine::tween

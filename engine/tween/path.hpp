#pragma once
// A path through points, walked by fraction of its length so the speed is even along it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/tween.hpp"

namespace engine::tween {

class PathCurve {
 public:
  PathCurve() = default;
  // `points` includes the start. Fewer than two points make a path that stays at the first.
  PathCurve(std::vector<glm::vec3> points, PathType type);

  // The point at `fraction` (0 start, 1 end, clamped) of the path's length.
  glm::vec3 At(float fraction) const;
  float length() const { return length_; }

 private:
  glm::vec3 SegmentPoint(size_t segment, float u) const;

  std::vector<glm::vec3> points_;
  PathType type_ = PathType::Linear;
  // Length walked up to each sample; samples are spread evenly in each segment's parameter.
  std::vector<float> sampleLength_;
  size_t samplesPerSegment_ = 1;
  float length_ = 0;
};

}  // namespace engine::tween

#pragma once
// A seeded random source. The distributions are written here, not taken from <random>, so one
// seed gives one run on every standard library.
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t NextU64();
  float Value();                              // [0, 1]
  int Range(int minInclusive, int maxExclusive);  // min when max <= min
  float Range(float minInclusive, float maxInclusive);
  glm::vec3 InsideUnitSphere();
  glm::vec2 InsideUnitCircle();
  // Index drawn with probability weight / sum; -1 for an empty list or a sum that is not positive.
  int WeightedPick(std::span<const float> weights);

 private:
  uint64_t s_[4] = {};
};

}  // namespace engine

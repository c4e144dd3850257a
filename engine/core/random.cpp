/*
 * Expands one 64-bit seed into four state words and draws every number from them through NextU64,
 * so the seed and the order of calls fix the whole run. The point pickers draw again after a miss,
 * so they use up a varying number of draws.
 */
#include "engine/core/random.hpp"

#include <cmath>

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  // SplitMix advances `seed` itself, so the four words differ even for seed 0. They cannot all be
  // zero, a state xoshiro would not leave.
  for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**
uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

float Random::Value() { return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as the span from the lowest to the highest int does not fit an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextU64() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    // Points outside the ball are drawn again, which keeps the density even.
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

int Random::WeightedPick(std::span<const float> weights) {
  float sum = 0;
  for (float w : weights) sum += w > 0 ? w : 0;
  if (weights.empty() || !(sum > 0)) return -1;
  // Value() is in [0,1]; draw in [0,sum) so the last positive weight is never overshot.
  const float r = static_cast<float>(NextU64() >> 40) / static_cast<float>(1u << 24) * sum;
  float acc = 0;
  int last = -1;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    acc += weights[i];
    last = static_cast<int>(i);
    // Weights {1, 0, 3} sum to 4: r = 0.5 picks index 0, r = 2.5 picks index 2.
    if (r < acc) return last;
  }
  return last;
}

}  // namespace engine

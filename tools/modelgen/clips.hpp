#pragma once
// The clip libraries: one for two-legged bodies, one for four-legged ones, one for the bird.
#include <vector>

#include "tools/modelgen/body.hpp"

namespace modelgen {

// `h`: the body's height (m), `legs`: its hip height (m); the clips scale their moves to them.
std::vector<Clip> HumanClips(float h, float legs);
std::vector<Clip> FourLegClips(float legs);
std::vector<Clip> BirdClips();

}  // namespace modelgen

#pragma once
// What navigation queries report, in world coordinates (metres, Y up).
#include <glm/glm.hpp>
#include <vector>

#include "engine/navigation/settings.hpp"

namespace engine::nav {

// A point found on the mesh (SamplePosition) or where a walk along it stopped (Raycast).
struct NavMeshHit {
  glm::vec3 position{0.f};
  glm::vec3 normal{0.f};  // Raycast: the wall's normal, pointing back along the ray; else zero
  float distance = 0.f;   // m from the query point (SamplePosition) or along the ray (Raycast)
  int area = kWalkableArea;
  int mask = 0;  // bit of that area
};

enum class PathStatus {
  Complete,  // the path ends at the target
  Partial,   // the target cannot be reached: the path ends as near to it as the mesh allows
  Invalid,   // no path: an end is off the mesh, or nothing is baked
};

// A path as its corner points, start first. Corners where a link starts and ends are both listed.
struct NavMeshPath {
  PathStatus status = PathStatus::Invalid;
  std::vector<glm::vec3> corners;
  void ClearCorners() {
    corners.clear();
    status = PathStatus::Invalid;
  }
  float Length() const {
    float sum = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
  }
};

}  // namespace engine::nav

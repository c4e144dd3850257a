#pragma once
// A shape cut out of the mesh while it carves: agents path around it. Switching carving or the
// component on and off, or moving it by more than the threshold, recuts the tiles it touches at
// the next navigation update. Colliders on its object and below are left out of the bake: the
// obstacle stands in for them (a closed door carves nothing and lets agents reach it).
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine::nav {

namespace detail {
struct ObstacleRecord;
}

enum class ObstacleShape {
  Cylinder = 0,  // upright, radius and height
  Box = 1,       // turned only about the vertical axis
};

class NavMeshObstacle final : public Component {
  LW_COMPONENT(NavMeshObstacle, Component)

 public:
  static void Describe(Fields<NavMeshObstacle>& f) {
    f("shape", &NavMeshObstacle::shape)("center", &NavMeshObstacle::center)("size", &NavMeshObstacle::size)(
        "radius", &NavMeshObstacle::radius)("height", &NavMeshObstacle::height)("carving", &NavMeshObstacle::carving)(
        "carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold)("keepPassages", &NavMeshObstacle::keepPassages);
  }

  ObstacleShape shape = ObstacleShape::Cylinder;
  glm::vec3 center{0.f};              // m, in the object's space
  glm::vec3 size{1.f};                // m, box edges before the object's scale
  float radius = 0.5f;                // m, cylinder, before the object's scale
  float height = 2.f;                 // m, cylinder, before the object's scale
  bool carving = false;               // cut the shape out of the mesh
  float carvingMoveThreshold = 0.1f;  // m moved (or turned at the rim) before the cut is redone
  // No cut that would close a passage: when the mesh round the shape would fall into parts that
  // no longer reach each other, or an agent beside it would be shut in, the shape is not cut.
  bool keepPassages = false;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::nav

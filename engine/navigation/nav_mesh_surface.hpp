#pragma once
// The scene's request for a navigation mesh: when it is enabled (at scene load) it bakes the mesh
// from the static colliders of every live scene and the authored links, installing the world's
// navigation if the app has not; when it is disabled or its scene goes, the mesh goes too.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine::nav {

struct BakeVolume;

enum class CollectObjects {
  All = 0,     // every collider of the live scenes
  Volume = 1,  // only what lies in the box `center`, `size` around this object
};

class NavMeshSurface final : public Component {
  LW_COMPONENT(NavMeshSurface, Component)

 public:
  static void Describe(Fields<NavMeshSurface>& f) {
    f("collectObjects", &NavMeshSurface::collectObjects)("center", &NavMeshSurface::center)(
        "size", &NavMeshSurface::size);
  }

  CollectObjects collectObjects = CollectObjects::All;
  glm::vec3 center{0.f};   // m, the volume's centre relative to this object (unrotated)
  glm::vec3 size{10.f};    // m, the volume's edges

  // Bakes again now; what the surface does when enabled.
  void BuildNavMesh();
  // The box a bake collects in, in world space; none when it collects everything.
  std::optional<BakeVolume> Volume() const;
  void RemoveData();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::nav

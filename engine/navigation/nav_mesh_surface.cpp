#include "engine/navigation/nav_mesh_surface.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation.hpp"

namespace engine::nav {

LW_REGISTER_COMPONENT(NavMeshSurface);

void NavMeshSurface::BuildNavMesh() {
  World& world = gameObject().world();
  if (world.isShuttingDown()) return;
  Navigation& nav = Install(world);
  if (collectObjects == CollectObjects::Volume) {
    const glm::vec3 c = transform().position() + center;
    const BakeVolume volume{c - 0.5f * glm::abs(size), c + 0.5f * glm::abs(size)};
    nav.Bake(&volume);
  } else {
    nav.Bake();
  }
}

void NavMeshSurface::RemoveData() {
  if (Navigation* nav = Navigation::Find(gameObject().world())) nav->Clear();
}

// Enabled with its scene: the scene's objects all exist by now, whether or not they have woken.
void NavMeshSurface::OnEnable() { BuildNavMesh(); }
void NavMeshSurface::OnDisable() { RemoveData(); }

}  // namespace engine::nav

/*
 * Ties the world's mesh to this component: enabling it installs navigation if needed and bakes,
 * disabling it clears the world's whole mesh, whichever surface baked it.
 */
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
  const std::optional<BakeVolume> volume = Volume();
  nav.Bake(volume ? &*volume : nullptr);
}

std::optional<BakeVolume> NavMeshSurface::Volume() const {
  if (collectObjects != CollectObjects::Volume) return std::nullopt;
  const glm::vec3 c = transform().position() + center;
  // Only the object's position counts, not its rotation or scale. The abs keeps min below max for
  // a negative size: at x 5 with center 0, size -10 gives 0 to 10.
  return BakeVolume{c - 0.5f * glm::abs(size), c + 0.5f * glm::abs(size)};
}

void NavMeshSurface::RemoveData() {
  if (Navigation* nav = Navigation::Find(gameObject().world())) nav->Clear();
}

// Enabled with its scene: the scene's objects all exist by now, whether or not they have woken.
void NavMeshSurface::OnEnable() { BuildNavMesh(); }
void NavMeshSurface::OnDisable() { RemoveData(); }

}  // namespace engine::nav

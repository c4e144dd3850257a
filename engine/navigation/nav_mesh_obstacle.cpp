/*
 * Hands the obstacle to the world's navigation while it is enabled; without navigation both calls
 * do nothing, and Install later adds obstacles already enabled.
 */
#include "engine/navigation/nav_mesh_obstacle.hpp"

#include "engine/core/game_object.hpp"
#include "engine/navigation/detail/nav_impl.hpp"

namespace engine::nav {

LW_REGISTER_COMPONENT(NavMeshObstacle);

void NavMeshObstacle::OnEnable() {
  if (Navigation* nav = Navigation::Find(gameObject().world())) nav->impl().AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
  if (Navigation* nav = Navigation::Find(gameObject().world())) nav->impl().RemoveObstacle(*this);
}

}  // namespace engine::nav

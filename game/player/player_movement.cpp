#include "game/player/player_movement.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerMovement);

void PlayerMovement::OnUpdate() {
  // Runs every frame of every session, so it cannot stop the game; it says once what is missing.
  if (reportedNotBuilt_) return;
  reportedNotBuilt_ = true;
  engine::Log().warn("not built yet: the player's movement step (joystick walk, gravity, jumps, climbing); {} stands still",
                     gameObject().name());
}

}  // namespace game

/*
 * Two independent routines, each armed in Start, wait out their own delay and only then look up
 * the player, so a player or stat missing at that moment makes the step do nothing.
 */
#include "game/demo/player_demo.hpp"

#include "game/player/player.hpp"
#include "game/player/player_stat.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerDemo);

void PlayerDemo::Start() {
  Super::Start();
  if (gorillaAt >= 0.f) StartRoutine(IEGorilla());
  if (deathAt >= 0.f) StartRoutine(IEDeath());
}

engine::Routine PlayerDemo::IEGorilla() {
  co_await engine::Seconds(gorillaAt);
  if (Player* player = ScenePlayer())
    if (PlayerStat* stat = player->playerStat.Get()) {
      stat->angry(100);
      stat->OnTransformButton();
    }
}

engine::Routine PlayerDemo::IEDeath() {
  co_await engine::Seconds(deathAt);
  if (Player* player = ScenePlayer()) player->Hit(100000, nullptr, {});
}

}  // namespace game

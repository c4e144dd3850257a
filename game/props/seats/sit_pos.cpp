#include "game/props/seats/sit_pos.hpp"

#include "engine/core/log.hpp"
#include "game/core/game_manager.hpp"
#include "game/player/player.hpp"

namespace game {

LW_REGISTER_COMPONENT(SitPos);

void SitPos::Describe(engine::Fields<SitPos>& f) {
  f.Required("sitPos1", &SitPos::sitPos1);
  f.Required("sitPos2", &SitPos::sitPos2);
}

void SitPos::Use() {
  if (GameManager* manager = GameManager::InstanceIfAlive(); manager && manager->IsInPrank) return;
  Player* player = ScenePlayer();
  // A seated player's hands still reach what is in view: a second seat must not take him from the
  // first, which would lose the place he sat down from.
  if (!player || player->isGorilla() || player->IsSitting) return;
  InUse = true;
  engine::Ref<SitPos> self(this);
  player->SitDown(
      sitPos1.Get(), sitPos2.Get(), nullptr,
      [self] {
        if (SitPos* seat = self.Get()) seat->InUse = false;
      },
      true, false);
  engine::Log().info("seat {}: taken by the player", name());
}

}  // namespace game

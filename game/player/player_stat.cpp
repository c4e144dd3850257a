#include "game/player/player_stat.hpp"

#include <algorithm>

namespace game {

LW_REGISTER_COMPONENT(PlayerStat);

void PlayerStat::SetAngry(int value) {
  if (value == 0) angryAtMax_ = false;
  if (angryAtMax_) return;
  angry_ = std::clamp(value, 0, 100);
  if (value >= 100) angryAtMax_ = true;
}

}  // namespace game

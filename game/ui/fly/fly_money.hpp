#pragma once
// Coins flying to the money counter.
#include "game/ui/fly/fly_effect.hpp"

namespace game {

class FlyMoney final : public FlyEffect<FlyMoney> {
  LW_COMPONENT(FlyMoney, FlyEffect<FlyMoney>)
};

}  // namespace game

#pragma once
// Stars flying to the experience display.
#include "game/ui/fly/fly_effect.hpp"

namespace game {

class FlyExp final : public FlyEffect<FlyExp> {
  LW_COMPONENT(FlyExp, FlyEffect<FlyExp>)
};

}  // namespace game

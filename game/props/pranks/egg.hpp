#pragma once
// The egg of the microwave prank, a carried prank item with nothing of its own.
#include "game/core/interaction/prank_object.hpp"

namespace game {

class Egg : public PrankInteractWithObject {
  LW_COMPONENT(Egg, PrankInteractWithObject)
};

}  // namespace game

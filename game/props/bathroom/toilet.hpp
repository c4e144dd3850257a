#pragma once
// The house's single toilet: a seat shared by every character, busy while its InUse is set.
#include "game/props/seats/sit_pos.hpp"

namespace game {

class Toilet : public SitPos {
  LW_COMPONENT(Toilet, SitPos)
};

}  // namespace game

#pragma once
// The son's piano, a seat: InUse while Brother plays it, so nobody else starts on it then.
#include "game/props/seats/sit_pos.hpp"

namespace game {

class Piano : public SitPos {
  LW_COMPONENT(Piano, SitPos)
};

}  // namespace game

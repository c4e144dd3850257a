#pragma once
#include <string>

#include "engine/core/component.hpp"

namespace game {

struct Utils {
  // Minutes and seconds joined by ":", each with a leading zero below 10 (65 → "01:05",
  // 6000 → "100:00"). Callers pass counts of seconds from 0 up.
  static std::string SecondToMinute(int sec);
};

}  // namespace game

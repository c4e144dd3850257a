#pragma once
// The rung of the mediation waterfall that an interstitial or rewarded ad was loaded from or is
// loading from.
namespace game {

enum class AdFloor { HIGH = 0, MEDIUM = 1, NORMAL = 2, NOT_READY = 3 };

inline const char* AdFloorName(AdFloor floor) {
  switch (floor) {
    case AdFloor::HIGH: return "HIGH";
    case AdFloor::MEDIUM: return "MEDIUM";
    case AdFloor::NORMAL: return "NORMAL";
    case AdFloor::NOT_READY: return "NOT_READY";
  }
  return "NOT_READY";
}

}  // namespace game

#pragma once
// A burning spot placed on something on fire. Water lowers its fire; at none it goes out and
// returns to its pool. Father walks to it and puts it out.
#include <functional>

#include "game/core/pools/item_pool.hpp"

namespace game {

class FlameOven;

// The payload of "TriggerFireObject".
struct FlameOvenData {
  FlameOven* triggerFlameOven = nullptr;
  bool isAdd = false;  // true when it started burning, false when it went out
};

class FlameOven : public ItemPool {
  LW_COMPONENT(FlameOven, ItemPool)

 public:
  float fireness = 1.f;  // 1 full fire to 0 out
  std::function<void()> OnDisappearAction;

  // Lowers the fire by `percent` (0 to 1); at 0 or below the flame goes out.
  void AddWater(float percent);
};

}  // namespace game

#pragma once
// The player's numbers. Only what the interaction framework touches exists so far: the anger
// meter's value rules. Its display (the bar's animation, the "{0}%" text, the form button) comes
// with the heads-up display.
#include "engine/core/component.hpp"

namespace game {

class PlayerStat : public engine::Component {
  LW_COMPONENT(PlayerStat, engine::Component)

 public:
  int angry() const { return angry_; }  // 0 to 100, the anger meter
  // Writing 0 leaves the maximum; at the maximum every other write is ignored; otherwise the value
  // is limited to 0..100 and 100 or more reaches the maximum.
  void SetAngry(int value);
  bool angryAtMax() const { return angryAtMax_; }

 private:
  int angry_ = 0;
  bool angryAtMax_ = false;
};

}  // namespace game

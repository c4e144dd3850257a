#pragma once
// The boxing fist, a prank object without behaviour of its own.
#include "game/core/interaction/prank_object.hpp"

namespace game {

class Fist : public PrankObject {
  LW_COMPONENT(Fist, PrankObject)

 public:
  float force = 1.f;    // the push of a blow
  int rewardMoney = 0;  // coins of a blow
  int rewardXP = 0;     // experience of a blow

  static void Describe(engine::Fields<Fist>& f) {
    f("force", &Fist::force)("rewardMoney", &Fist::rewardMoney)("rewardXP", &Fist::rewardXP);
  }
};

}  // namespace game

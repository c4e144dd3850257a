#pragma once
// The game scene with the billiard table on a timer, for looking at it: a camera over the table,
// and from 2 s the cue ball struck at the ball nearest to it every few seconds, as a strike from
// behind it gives (the cushions turn balls back, pockets take them, a cleared table is set again).
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class BilliardsDemo : public engine::Component {
  LW_COMPONENT(BilliardsDemo, engine::Component)

 public:
  float strikeSeconds = 4.f;  // s between strikes

  static void Describe(engine::Fields<BilliardsDemo>& f) { f("strikeSeconds", &BilliardsDemo::strikeSeconds); }

  void Start() override;

 private:
  engine::Routine IEStrike();
};

}  // namespace game

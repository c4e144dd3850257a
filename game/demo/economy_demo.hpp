#pragma once
// The game scene with the garden's economy on a timer, for looking at it: the player stands at
// the lucky wheel while it spins, then at the monkey house while it is rebuilt (its repair popup
// closed after the show), then at the gacha shelf while it draws, then at a plot whose crop has
// ripened.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class EconomyDemo : public engine::Component {
  LW_COMPONENT(EconomyDemo, engine::Component)

 public:
  float stageSeconds = 12.f;  // s at each prop

  static void Describe(engine::Fields<EconomyDemo>& f) { f("stageSeconds", &EconomyDemo::stageSeconds); }

  void Start() override;

 private:
  engine::Routine IEShow();
};

}  // namespace game

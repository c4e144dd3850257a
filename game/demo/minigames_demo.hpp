#pragma once
// The game scene with the minigames played one after another on a timer, for looking at them:
// the scene includes "Game"; the player sits at the piano, then boxes at the sand bag, fishes at
// the pond, sits at the jigsaw table and last opens the console's tic-tac-toe, each `slot`
// seconds after the one before.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class MinigamesDemo : public engine::Component {
  LW_COMPONENT(MinigamesDemo, engine::Component)

 public:
  float startAt = 1.f;  // s after the game scene's first frame
  float slot = 14.f;    // s each game is shown

  static void Describe(engine::Fields<MinigamesDemo>& f) {
    f("startAt", &MinigamesDemo::startAt)("slot", &MinigamesDemo::slot);
  }

  void Start() override;

 private:
  engine::Routine IEPlay();
};

}  // namespace game

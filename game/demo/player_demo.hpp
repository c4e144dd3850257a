#pragma once
// The game scene with the player's moments on a timer, for looking at them: the anger meter
// fills (and the gorilla form starts) and the player takes a fatal hit at the given seconds.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class PlayerDemo : public engine::Component {
  LW_COMPONENT(PlayerDemo, engine::Component)

 public:
  float gorillaAt = 2.f;  // s after the first frame: anger full and the form button pressed; < 0: never
  float deathAt = 8.f;    // s after the first frame: a fatal hit; < 0: never

  static void Describe(engine::Fields<PlayerDemo>& f) {
    f("gorillaAt", &PlayerDemo::gorillaAt)("deathAt", &PlayerDemo::deathAt);
  }

  void Start() override;

 private:
  engine::Routine IEGorilla();
  engine::Routine IEDeath();
};

}  // namespace game

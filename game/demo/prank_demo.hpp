#pragma once
// The game scene with one prank on a timer, for looking at it: the scene includes "Game", and at
// the given second the prank item is taken and laid on its spot as the player's hands would do it.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class PrankDemo : public engine::Component {
  LW_COMPONENT(PrankDemo, engine::Component)

 public:
  std::string item = "Vỏ chuối";      // the prank item's object name
  std::string spot = "Vỏ chuối Pos";  // the spot it is laid on
  float placeAt = 1.f;                // s after the first frame

  static void Describe(engine::Fields<PrankDemo>& f) {
    f("item", &PrankDemo::item)("spot", &PrankDemo::spot)("placeAt", &PrankDemo::placeAt);
  }

  void Start() override;

 private:
  engine::Routine IEPlace();
};

}  // namespace game

#pragma once
// The game scene with one prank on a timer, for looking at it: the scene includes "Game", and at
// the given second the prank item is taken and laid on its spot as the player's hands would do it.
// A spot that is a prank prop is used as the hands use it: tapped when no item is named, otherwise
// handed the item taken into the hands, it and then each of `moreSpots`.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class PrankDemo : public engine::Component {
  LW_COMPONENT(PrankDemo, engine::Component)

 public:
  std::string item = "Vỏ chuối";       // the prank item's object name
  std::string spot = "Vỏ chuối Pos";   // the spot it is laid on
  std::vector<std::string> moreSpots;  // props handed the held item after `spot`, in order
  float placeAt = 1.f;                 // s after the game scene's first frame

  static void Describe(engine::Fields<PrankDemo>& f) {
    f("item", &PrankDemo::item)("spot", &PrankDemo::spot)("moreSpots", &PrankDemo::moreSpots)("placeAt",
                                                                                              &PrankDemo::placeAt);
  }

  void Start() override;

 private:
  engine::Routine IEPlace();
  engine::Routine IEUseProp();
};

}  // namespace game

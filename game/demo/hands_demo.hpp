#pragma once
// The game scene with a weapon in the player's hands on a timer, for looking at it: the scene
// includes "Game"; at `takeAt` a copy of the weapon's template goes into the real hands, and from
// `fireAt` the target button is pressed once a cooldown until the weapon is empty, when its
// out-of-energy popup opens.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class HandsDemo : public engine::Component {
  LW_COMPONENT(HandsDemo, engine::Component)

 public:
  std::string weapon = "templates/props/weapons/FrostGun.json";  // a magazine gun's template
  float takeAt = 2.f;                                            // s after the game scene's first frame
  float fireAt = 4.f;                                            // s

  static void Describe(engine::Fields<HandsDemo>& f) {
    f("weapon", &HandsDemo::weapon)("takeAt", &HandsDemo::takeAt)("fireAt", &HandsDemo::fireAt);
  }

  void Start() override;

 private:
  engine::Routine IEHands();
};

}  // namespace game

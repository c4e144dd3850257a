#pragma once
// The game scene with a weapon in the player's hands on a timer, for looking at it: the scene
// includes "Game"; at `takeAt` a copy of the weapon's template goes into the real hands, and from
// `fireAt` the target button is pressed once a cooldown until the weapon is empty, when its
// out-of-energy popup opens, or `presses` times. With a `target`, the player first stands
// `distance` m in front of that character, looking at its chest.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class Player;

class HandsDemo : public engine::Component {
  LW_COMPONENT(HandsDemo, engine::Component)

 public:
  std::string weapon = "templates/props/weapons/FrostGun.json";  // a magazine gun's template
  float takeAt = 2.f;                                            // s after the game scene's first frame
  float fireAt = 4.f;                                            // s
  int presses = 100;                                             // presses at most
  std::string target;     // the character the player faces before the first press; empty: none
  float distance = 2.5f;  // m from the character

  static void Describe(engine::Fields<HandsDemo>& f) {
    f("weapon", &HandsDemo::weapon)("takeAt", &HandsDemo::takeAt)("fireAt", &HandsDemo::fireAt)(
        "presses", &HandsDemo::presses)("target", &HandsDemo::target)("distance", &HandsDemo::distance);
  }

  void Start() override;

 private:
  engine::Routine IEHands();
  // Puts the player `distance` m in front of `target`, looking at its chest; false when the scene
  // has no such character.
  bool FaceTarget(Player& player);
};

}  // namespace game

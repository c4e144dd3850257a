#pragma once
// The game scene with a character shrunk by the scale gun on a timer, for looking at it: the scene
// includes "Game"; at `takeAt` the shed's scale gun goes into the real hands and is switched to
// shrinking, the player is put `distance` m in front of the named character, facing it, and at
// `fireAt` the target button is pressed once.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class ScaleGunDemo : public engine::Component {
  LW_COMPONENT(ScaleGunDemo, engine::Component)

 public:
  std::string target = "Mẹ";  // the character shrunk
  float takeAt = 2.f;         // s after the game scene's first frame
  float fireAt = 3.f;         // s
  float distance = 3.f;       // m from the player to the character

  static void Describe(engine::Fields<ScaleGunDemo>& f) {
    f("target", &ScaleGunDemo::target)("takeAt", &ScaleGunDemo::takeAt)("fireAt", &ScaleGunDemo::fireAt)(
        "distance", &ScaleGunDemo::distance);
  }

  void Start() override;

 private:
  engine::Routine IEShrink();
};

}  // namespace game

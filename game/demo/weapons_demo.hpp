#pragma once
// The game scene with one shot on a timer, for looking at it: the scene includes "Game", and at
// the given second the named character is put in front of the view, a copy of the weapon's
// template appears just below the view and its projectile is fired at the character, as the
// player's hands would fire it.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class WeaponsDemo : public engine::Component {
  LW_COMPONENT(WeaponsDemo, engine::Component)

 public:
  std::string weapon = "templates/props/weapons/FrostGun.json";  // a magazine gun's or the bow's template
  std::string target = "Mẹ";                                     // the character shot at
  float shootAt = 3.f;                                           // s after the game scene's first frame
  float distance = 5.f;                                          // m from the view to the character

  static void Describe(engine::Fields<WeaponsDemo>& f) {
    f("weapon", &WeaponsDemo::weapon)("target", &WeaponsDemo::target)("shootAt", &WeaponsDemo::shootAt)(
        "distance", &WeaponsDemo::distance);
  }

  void Start() override;

 private:
  engine::Routine IEShoot();
};

}  // namespace game

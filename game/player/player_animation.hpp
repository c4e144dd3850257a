#pragma once
// The player's animation driver. So far only the footstep flags; the animator parameters come
// with the animation drivers.
#include "engine/core/component.hpp"

namespace game {

class PlayerAnimation : public engine::Component {
  LW_COMPONENT(PlayerAnimation, engine::Component)

 public:
  bool indoor = true;    // footsteps sound indoors ("player_walking") rather than outdoors
  bool isClimb = false;  // the player is on a wall

  static void Describe(engine::Fields<PlayerAnimation>& f) {
    f("indoor", &PlayerAnimation::indoor)("isClimb", &PlayerAnimation::isClimb);
  }
};

}  // namespace game

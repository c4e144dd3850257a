#pragma once
// The game scene with the characters' fight back on a timer, for looking at it: the player stands
// on the back lawn looking along the house, Mother is knocked out in front of it and lies as a
// ragdoll on the grass, then Father is brought to zero health farther ahead and his raged form
// comes running at the player.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class PursuitDemo : public engine::Component {
  LW_COMPONENT(PursuitDemo, engine::Component)

 public:
  glm::vec3 playerAt{2.f, 0.f, 9.f};     // where the player is put at the first frame
  glm::vec3 playerLooks{0.f, 0.f, 1.f};  // the way its view is turned
  float knockOutAt = 1.f;  // s after the first frame: Mother knocked out 4 m ahead of the player; < 0: never
  float rageAt = 5.f;      // s after the first frame: Father at zero health 12 m ahead; < 0: never

  static void Describe(engine::Fields<PursuitDemo>& f) {
    f("playerAt", &PursuitDemo::playerAt)("playerLooks", &PursuitDemo::playerLooks)(
        "knockOutAt", &PursuitDemo::knockOutAt)("rageAt", &PursuitDemo::rageAt);
  }

  void Start() override;

 private:
  engine::Routine IEKnockOut();
  engine::Routine IERage();
};

}  // namespace game

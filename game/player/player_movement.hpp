#pragma once
// The player's locomotion. So far only the pivot other parts read: the body's facing.
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace game {

class PlayerMovement : public engine::Component {
  LW_COMPONENT(PlayerMovement, engine::Component)

 public:
  engine::Ref<engine::Transform> rotateTransform;  // the body pivot that turns with the view; forward = facing

  static void Describe(engine::Fields<PlayerMovement>& f) { f("rotateTransform", &PlayerMovement::rotateTransform); }
};

}  // namespace game

#pragma once
// The player's locomotion: the pivot other parts read (the body's facing) and the per-frame step
// the player runs. Walking, falling, jumping and climbing are not built yet: the step says so once
// and the player stands where the scene put it.
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace game {

class PlayerMovement : public engine::Component {
  LW_COMPONENT(PlayerMovement, engine::Component)

 public:
  engine::Ref<engine::Transform> rotateTransform;  // the body pivot that turns with the view; forward = facing

  static void Describe(engine::Fields<PlayerMovement>& f) { f("rotateTransform", &PlayerMovement::rotateTransform); }

  // The per-frame step, run by the player's own.
  virtual void OnUpdate();

 private:
  bool reportedNotBuilt_ = false;
};

}  // namespace game

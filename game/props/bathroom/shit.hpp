#pragma once
// The dropping the monkey (or a pet) leaves: a pooled interactable with a body, pushed lightly
// along the view as it is dropped. Thrown, it splats at its first contact (dirtying a character it
// hits) and goes back to its pool; whenever it goes away the robot hears of it.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Shit : public InteractableObject {
  LW_COMPONENT(Shit, InteractableObject)

 public:
  static constexpr float kLightForce = 3.f;  // impulse of the push along the view

  // An impulse of 3 along the main camera's forward direction (normalised); none without a
  // camera, a body or a direction.
  void AddLightForce();
  // The first contact after a throw: the base landing, a splat at the contact, back to the pool.
  // A dropping lying still ignores contacts.
  void OnCollisionEnter(const engine::Collision& collision) override;
  // The character on `go` (or above it) is dirtied and the hit reported.
  void CheckHitNPC(engine::GameObject& go) override;
  void OnDisable() override;
};

}  // namespace game

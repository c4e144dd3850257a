#pragma once
// The parrot's cage in the living room, a prank prop: opening it frees the bird for Mother's
// prank; ResetPrankObject closes its door again.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Parrot;

class Cage : public InteractableObject {
  LW_COMPONENT(Cage, InteractableObject)

 public:
  engine::Ref<engine::Transform> door;  // scene: the cage's door, turned open about its hinge
  engine::Ref<Parrot> parrot;           // scene: the bird inside
  float openAngle = -100.f;             // degrees about the hinge (local Y) of the open door

  static void Describe(engine::Fields<Cage>& f);

  void Awake() override;
  // The player's use: the cage prank.
  void Use() override;
  // The door swung open, as the player leaves it.
  void OpenDoor();
  // Back to the start: the door closed.
  void ResetPrankObject();
  bool doorOpen() const { return doorOpen_; }

 private:
  glm::quat closedRotation_{1.f, 0.f, 0.f, 0.f};
  bool doorOpen_ = false;
};

}  // namespace game

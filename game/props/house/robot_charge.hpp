#pragma once
// The robot's dock: the robot handed to it is placed on its anchor and starts charging.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class RobotCharge : public InteractableObject {
  LW_COMPONENT(RobotCharge, InteractableObject)

 public:
  engine::Ref<engine::Transform> chargeAnchor;  // scene: where the robot stands while charging

  static void Describe(engine::Fields<RobotCharge>& f);

  // Places the robot on the anchor, starts its charge, then runs `releaseAfterDone` (the player's
  // hands let go of it there). Any other object is left alone.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
};

}  // namespace game

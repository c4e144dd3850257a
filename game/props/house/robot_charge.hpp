#pragma once
// The robot's dock: the robot handed to it is placed on the dock's place, starts charging, and
// frees the dock when it is picked up again.
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class RobotCharge : public PlaceToPut {
  LW_COMPONENT(RobotCharge, PlaceToPut)

 public:
  static void Describe(engine::Fields<RobotCharge>& f);

  // Places the robot, starts its charge, then runs `releaseAfterDone` (the player's hands let go
  // of it there). Any other object is left alone.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
};

}  // namespace game

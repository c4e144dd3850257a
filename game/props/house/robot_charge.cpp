/*
 * Accepts the robot on its dock: places it, starts the charge, then lets the giver release it.
 */
#include "game/props/house/robot_charge.hpp"

#include "engine/core/log.hpp"
#include "game/family/willy_robot.hpp"

namespace game {

LW_REGISTER_COMPONENT(RobotCharge);

void RobotCharge::Describe(engine::Fields<RobotCharge>& f) { f.Required("placePos", &RobotCharge::placePos); }

void RobotCharge::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action, Action) {
  auto* robot = dynamic_cast<WillyRobot*>(interactableObject);
  // The cast also yields null for a null argument, so both cases end here, with no callback run.
  if (!robot) {
    engine::Log().warn("{} only charges the robot; {} was handed to it", gameObject().name(),
                       interactableObject ? interactableObject->gameObject().name() : std::string("nothing"));
    return;
  }
  PlaceObject(robot);
  robot->Charge();
  // The callback may be empty, and calling an empty std::function would throw.
  if (releaseAfterDone) releaseAfterDone();
}

}  // namespace game

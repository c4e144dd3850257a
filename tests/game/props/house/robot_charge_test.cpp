// The robot's dock as shipped, with a stand-in robot handed to it.
#include "game/props/house/robot_charge.hpp"

#include <gtest/gtest.h>

#include "game/family/willy_robot.hpp"
#include "tests/support/prop_world.hpp"

namespace {

class RobotChargeTest : public ::testing::Test, protected test_support::PropWorld {
 protected:
  void SetUp() override {
    dock = LoadProp<game::RobotCharge>("props/garden/RobotCharger.json", {2.f, 0.f, 0.f});
    ASSERT_NE(dock, nullptr);
    robot = &StandIn<game::WillyRobot>("Robot", {0.f, 0.f, 3.f});
    robot->chargePos = dock->placePos;
    StepFrames(1);
  }
  game::RobotCharge* dock = nullptr;
  game::WillyRobot* robot = nullptr;
};

TEST_F(RobotChargeTest, TheDockChargesTheRobotHandedToIt) {
  robot->Catch();
  robot->SetPinPercent(50.f);
  bool released = false;
  dock->InteractWith(robot, [&] { released = true; }, {}, {});
  EXPECT_TRUE(released);
  EXPECT_TRUE(robot->IsCharging());
  EXPECT_EQ(robot->transform().position(), dock->placePos.Get()->position());
  robot->Drop(glm::vec3(0.f), true, false);  // the player's hands let go on the dock
  StepSeconds(10.0);
  EXPECT_TRUE(robot->IsCharging()) << "the pause after the drop finds it charging and leaves it there";
  EXPECT_NEAR(robot->pinPercent(), 60.f, 0.2f);
  // Picked up from the dock it stops charging and keeps its level.
  robot->Catch();
  EXPECT_FALSE(robot->IsCharging());
  EXPECT_NEAR(robot->pinPercent(), 60.f, 0.2f);
}

TEST_F(RobotChargeTest, AnythingButTheRobotIsLeftWhereItIs) {
  auto& box = MakeProp("Robot", {0.f, 1.f, 0.f});  // the name the dock accepts, on a box
  bool released = false;
  dock->InteractWith(&box, [&] { released = true; }, {}, {});
  EXPECT_FALSE(released);
  EXPECT_EQ(box.transform().position(), glm::vec3(0.f, 1.f, 0.f));
}

}  // namespace

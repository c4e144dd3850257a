// The battery robot of the shipped Game scene: its display, its battery over a simulated hour,
// the mess list, being carried and put down in each state, and the dock.
#include "game/family/willy_robot.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/core/observer.hpp"
#include "game/props/house/robot_charge.hpp"
#include "tests/support/test_world.hpp"

namespace {

using test_support::Find;

class RobotTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  RobotTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    robot = Find<game::WillyRobot>(world);
    dock = Find<game::RobotCharge>(world);
    ASSERT_TRUE(robot && dock);
  }
  engine::Transform& MakeMess(glm::vec3 at) {
    engine::GameObject* go = world.CreateGameObject("Bãi");
    go->transform().SetPosition(at);
    return go->transform();
  }
  void Announce(engine::Transform& mess) {
    game::Observer::Instance()->Notify(game::ObserverKey::SpawnRobotTarget, &mess);
  }
  void Remove(engine::Transform& mess) {
    game::Observer::Instance()->Notify(game::ObserverKey::DespawnRobotTarget, &mess);
  }
  std::string Icon() const { return robot->pinImage.Get()->sprite; }
  game::WillyRobot* robot = nullptr;
  game::RobotCharge* dock = nullptr;
};

TEST_F(RobotTest, TheDisplayFollowsTheLevel) {
  struct Case {
    float level;
    const char* text;
    int icon;
    glm::vec4 color;
    bool low;
  };
  const glm::vec4 green{0, 1, 0, 1}, lime{180 / 255.f, 1, 0, 1}, yellow{1, 235 / 255.f, 4 / 255.f, 1}, red{1, 0, 0, 1};
  const Case cases[] = {
      {100.f, "100%", 0, green, false}, {80.5f, "80%", 0, green, false}, {80.f, "80%", 1, lime, false},
      {50.9f, "50%", 1, lime, false},   {50.f, "50%", 2, yellow, false}, {20.f, "20%", 3, red, false},
      {5.01f, "5%", 3, red, false},     {5.f, "5%", 4, red, true},       {0.f, "0%", 4, red, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    robot->SetPinPercent(c.level);
    EXPECT_EQ(robot->pinPercentText.Get()->GetText(), c.text);
    EXPECT_EQ(Icon(), robot->pinSprites[c.icon]);
    EXPECT_EQ(robot->pinImage.Get()->GetColor(), c.color);
    EXPECT_EQ(robot->pinPercentText.Get()->GetColor(), c.color);
    EXPECT_EQ(robot->pinAnimator.Get()->GetBool("Low"), c.low);
  }
  // While charging the icon is the charging one whatever the level; at 100 % it is icon 0 again.
  robot->SetPinPercent(40.f);
  robot->SetIsCharging(true);
  EXPECT_FALSE(robot->isActive);
  robot->SetPinPercent(90.f);
  EXPECT_EQ(Icon(), robot->pinSprites[5]);
  EXPECT_EQ(robot->pinImage.Get()->GetColor(), green);
  robot->SetPinPercent(99.999f);
  StepFrames(1);
  EXPECT_FALSE(robot->IsCharging());
  EXPECT_TRUE(robot->isActive);
  EXPECT_FLOAT_EQ(robot->pinPercent(), 100.f);
  EXPECT_EQ(Icon(), robot->pinSprites[0]);
}

// A simulated hour from full: 0.6 % a second while working, the dock below 5 %, 1 % a second on
// the dock, and round again. Wandering 5 m at a time it can drift far from the dock; one that
// empties on its way stands until the player carries it to the dock, as a player would.
TEST_F(RobotTest, ABatteryHourDrainsChargesAndWorksAgain) {
  // The robot alone: the others' day is not under test and would triple the run.
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* npc = go.GetComponent<game::NPC>(); npc && npc != robot) go.SetActive(false);
  });
  int charges = 0, empties = 0;
  bool wasCharging = false;
  double firstLowAt = -1, firstChargeAt = -1, stillSeconds = 0, longestStill = 0;
  glm::vec3 last = robot->transform().position();
  const double step = 0.1;
  for (double t = 0; t < 3600; t += step) {
    StepSeconds(step);
    if (firstLowAt < 0 && robot->pinPercent() < 5.f) firstLowAt = t;
    if (robot->IsCharging() && !wasCharging) {
      ++charges;
      if (firstChargeAt < 0) firstChargeAt = t;
    }
    wasCharging = robot->IsCharging();
    if (robot->pinPercent() <= 0.f && !robot->IsCharging()) {
      // Empty: it stays where it stopped, whatever it hears, until it is carried to the dock.
      ++empties;
      EXPECT_FALSE(robot->isMoving);
      StepSeconds(5.0);
      EXPECT_FALSE(robot->isMoving);
      robot->Catch();
      dock->InteractWith(robot, [&] { robot->Drop(glm::vec3(0.f), true, false); }, {}, {});
      last = robot->transform().position();
      continue;
    }
    const glm::vec3 now = robot->transform().position();
    const bool still = glm::distance(now, last) < 1e-4f && !robot->IsCharging();
    stillSeconds = still ? stillSeconds + step : 0;
    longestStill = std::max(longestStill, stillSeconds);
    last = now;
  }
  EXPECT_NEAR(firstLowAt, 95.0 / 0.6, 1.0) << "0.6 % a second from full to below 5 %";
  EXPECT_GT(firstChargeAt, firstLowAt);
  EXPECT_LT(firstChargeAt - firstLowAt, 50.0) << "from its start by the dock it reaches it before the last 5 %";
  // One cycle: ~158 s of work, a drive home, 95-100 s of charge.
  EXPECT_GE(charges, 10);
  EXPECT_LE(charges, 15);
  EXPECT_LE(empties, 2);
  EXPECT_LT(longestStill, 10.0) << "a working robot pauses at most 3.6 s, plus a given-up walk";
}

TEST_F(RobotTest, MessesAreVisitedUntilTheyAreRemoved) {
  engine::Transform& near = MakeMess(robot->transform().position() + glm::vec3(2.f, 0.f, 0.f));
  Announce(near);
  StepFrames(1);
  // With no target it set off for the mess at once (a wander in progress keeps going otherwise).
  if (robot->currentTarget.Get() != &near) {
    robot->currentTarget = {};
    Announce(near);
  }
  EXPECT_EQ(robot->currentTarget.Get(), &near);
  int visits = 0;
  bool wasMoving = robot->isMoving;
  for (int i = 0; i < 600; ++i) {
    StepSeconds(0.1);
    if (wasMoving && !robot->isMoving && robot->currentTarget.Get() == &near) ++visits;
    wasMoving = robot->isMoving;
  }
  EXPECT_GE(visits, 3) << "the only mess listed stays the target, visit after visit";
  EXPECT_EQ(robot->listTarget.size(), 1u);
  Remove(near);
  EXPECT_TRUE(robot->listTarget.empty());
  EXPECT_NE(robot->currentTarget.Get(), &near) << "the removed target makes it choose again";
  // Held or charging, a new mess is only listed.
  robot->Catch();
  engine::Transform& other = MakeMess(robot->transform().position() + glm::vec3(-2.f, 0.f, 0.f));
  Announce(other);
  EXPECT_EQ(robot->listTarget.size(), 1u);
  EXPECT_NE(robot->currentTarget.Get(), &other);
}

TEST_F(RobotTest, PutDownInEachStateItMovesAgainOrWaitsForTheDock) {
  struct Case {
    const char* what;
    float level;
    bool movesAgain;   // sets off within 2 s
    bool headsToDock;  // its target is the dock
  };
  const Case cases[] = {
      {"working", 60.f, true, false},
      {"low", 3.f, true, true},
      {"empty", 0.f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    robot->Catch();
    robot->currentTarget = {};
    EXPECT_TRUE(robot->OnHand);
    robot->SetPinPercent(c.level);
    StepSeconds(1.0);
    if (c.level > 0.f) {
      EXPECT_NEAR(robot->pinPercent(), c.level - 0.1f, 0.01f) << "0.1 % a second while held";
    }
    // Put down 3 m from the dock.
    robot->transform().SetPosition(robot->chargePos.Get()->position() + glm::vec3(0.f, 0.f, 3.f));
    robot->Drop(glm::vec3(0.f), true, false);
    EXPECT_EQ(robot->currentTarget == robot->chargePos, c.headsToDock);
    const glm::vec3 from = robot->transform().position();
    bool moved = false;
    for (int i = 0; i < 150 && !moved; ++i) {
      StepFrames(1);
      moved = robot->isMoving && glm::distance(robot->transform().position(), from) > 0.05f;
    }
    EXPECT_EQ(moved, c.movesAgain);
    if (c.headsToDock) {
      StepSeconds(8.0);
      EXPECT_TRUE(robot->IsCharging()) << "a low robot drives to its dock and charges";
    }
  }
}

// The beam stops the pause after a drop midway; the per-frame step must not stay suspended.
TEST_F(RobotTest, TheBeamDuringThePauseAfterADropLeavesTheRobotWorking) {
  robot->Catch();
  robot->SetPinPercent(60.f);
  robot->Drop(glm::vec3(0.f), true, false);
  ASSERT_TRUE(robot->IsAfterDrop);
  robot->StartLaserHit();
  EXPECT_FALSE(robot->IsAfterDrop);
  EXPECT_TRUE(robot->lightningObject.Get()->activeSelf());
  robot->StopLaserHit();  // the beam leaves
  StepSeconds(3.2);
  EXPECT_FALSE(robot->lightningObject.Get()->activeSelf());
  EXPECT_TRUE(robot->isMoving);
  // It goes on working: drives, pauses, drives again.
  int setOffs = 0;
  bool was = robot->isMoving;
  for (int i = 0; i < 300; ++i) {
    StepSeconds(0.1);
    if (robot->isMoving && !was) ++setOffs;
    was = robot->isMoving;
  }
  EXPECT_GE(setOffs, 2);
}

}  // namespace

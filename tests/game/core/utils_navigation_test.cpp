/*
 * Checks two game helpers against the navigation mesh of the test yard: whether a point lies on
 * the mesh, and whether an agent has a complete path to a point. Most points are offsets from the
 * fixture's anchors.
 */
#include <gtest/gtest.h>

#include "game/core/utils.hpp"
#include "tests/engine/navigation/nav_fixture.hpp"

namespace {

using nav_test::kIslandTop;
using nav_test::kNorth;
using nav_test::kPlatformTop;
using nav_test::kSouth;

// The walled yard of the navigation tests, seen from the game's helpers.
using UtilsNavigationTest = nav_test::YardTest;

TEST_F(UtilsNavigationTest, IsPositionOnNavMeshWithinATenthOfAMetre) {
  // 0.05 m and 0.2 m lie on either side of the 0.1 m limit, so the limit is pinned only to that
  // span.
  const std::pair<glm::vec3, bool> cases[] = {
      {kSouth + glm::vec3(0, 0.05f, 0), true},
      {kSouth + glm::vec3(0, 0.2f, 0), false},
      {kPlatformTop + glm::vec3(0, 0.05f, 0), true},
      {{0, 0.05f, 0}, false},  // inside the wall
      {{30, 0, 0}, false},     // outside the yard
  };
  for (auto [point, on] : cases)
    EXPECT_EQ(game::Utils::IsPositionOnNavMesh(point), on) << point.x << " " << point.y << " " << point.z;
}

TEST_F(UtilsNavigationTest, IsPositionReachableOnlyByACompletePath) {
  engine::nav::NavMeshAgent* agent = Agent(kSouth);
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(game::Utils::IsPositionReachable(agent, kNorth)) << "round the wall";
  EXPECT_TRUE(game::Utils::IsPositionReachable(agent, kPlatformTop)) << "up the climb link";
  EXPECT_TRUE(game::Utils::IsPositionReachable(agent, kNorth + glm::vec3(0, 1, 0))) << "a metre above the ground";
  EXPECT_FALSE(game::Utils::IsPositionReachable(agent, kIslandTop)) << "a partial path";
  EXPECT_FALSE(game::Utils::IsPositionReachable(agent, {30, 0, 0})) << "off the mesh";
  EXPECT_FALSE(game::Utils::IsPositionReachable(nullptr, kNorth));
  // Comes last because the agent stays off; kNorth was reachable above, so the switch alone
  // explains the refusal.
  agent->SetEnabled(false);
  EXPECT_FALSE(game::Utils::IsPositionReachable(agent, kNorth)) << "an agent switched off is on no mesh";
}

}  // namespace

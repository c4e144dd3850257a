/*
 * The tests run an arrow trail over a real navigation mesh and compare it with the path it was
 * laid on. The fixture wires a pool, a player and a goal to the indicator. Each test steps the
 * world once, calls StartIndicator and then reads paths, arrowList and currentArrowCount. Later
 * changes to the player, the goal, the arrows or the mesh show up only after enough steps for a
 * refresh, so the tests snapshot positions first and compare afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/core/pools/item_pool_manager.hpp"
#include "game/ui/markers/arrow_indicator.hpp"
#include "tests/engine/navigation/nav_fixture.hpp"

namespace {

using engine::GameObject;
using game::ArrowIndicator;
using game::ItemPool;
using nav_test::kDt;
using nav_test::kIslandTop;
using nav_test::kNorth;
using nav_test::kSouth;

// The walled yard with a player, a target and a trail of pooled arrows between them.
struct ArrowIndicatorTest : nav_test::YardTest {
  ArrowIndicatorTest() {
    GameObject* arrow = world.CreateGameObject("Mũi tên chỉ đường");
    arrow->SetActive(false);
    pool = world.CreateGameObject("ArrowPool")->AddComponent<game::ItemPoolManager>();
    pool->SwitchPrefab(arrow->AddComponent<game::ItemPool>());
    player = &world.CreateGameObject("Player")->transform();
    player->SetPosition(kSouth);
    goal = &world.CreateGameObject("Bút bi")->transform();
    goal->SetPosition(kNorth + glm::vec3(0, 0.8f, 0));  // on a desk: the trail looks around height 0
    indicator = world.CreateGameObject("ArrowIndicator")->AddComponent<ArrowIndicator>();
    indicator->player = player;
    indicator->arrowPool = pool;
    indicator->target = goal;
  }

  // Returns copies, so a snapshot stays as it was while the arrows move on. The tests compare
  // snapshots with ==, so an unchanged trail must match exactly, not roughly.
  std::vector<glm::vec3> ArrowPositions() const {
    std::vector<glm::vec3> out;
    for (const auto& a : indicator->arrowList) out.push_back(a->transform().position());
    return out;
  }
  // Distance from `p` to the polyline of `corners`, and how far along it the nearest point is.
  static std::pair<float, float> OnPath(const std::vector<glm::vec3>& corners, glm::vec3 p) {
    // Each segment gives its nearest point to `p`, and the closest one wins. For corners (0,0,0),
    // (3,0,0), (3,0,4) and p = (3,0,1), the first segment gives distance 1 at 3 along; the second
    // gives t = 4 / 16 = 0.25 and distance 0, so the result is {0, 3 + 0.25 * 4 = 4}. With fewer
    // than two corners the distance stays 1e9.
    float best = 1e9f, along = 0.f, walked = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) {
      const glm::vec3 a = corners[i - 1], b = corners[i];
      const float len = glm::distance(a, b);
      // The clamp keeps the nearest point on the segment, not on its endless line. Two equal
      // corners have len 0 and take t = 0, which avoids dividing by zero.
      const float t = len > 0.f ? glm::clamp(glm::dot(p - a, b - a) / (len * len), 0.f, 1.f) : 0.f;
      const float d = glm::distance(p, a + (b - a) * t);
      if (d < best) {
        best = d;
        along = walked + t * len;
      }
      walked += len;
    }
    return {best, along};
  }

  game::ItemPoolManager* pool = nullptr;
  engine::Transform* player = nullptr;
  engine::Transform* goal = nullptr;
  ArrowIndicator* indicator = nullptr;
};

TEST_F(ArrowIndicatorTest, LaysAnArrowEveryArrowSpaceAlongThePathFacingAlongIt) {
  Steps(1);
  indicator->StartIndicator();
  EXPECT_TRUE(indicator->IsActive);
  const std::vector<glm::vec3> corners = indicator->paths;
  ASSERT_GE(corners.size(), 3u) << "round the wall";
  EXPECT_LT(glm::distance(corners.front(), kSouth), 0.05f) << "from the player, not from where the indicator was left";
  float length = 0.f;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  // The cast rounds down: a path 10 long gives 27 arrows, the last at 27 * 0.36 = 9.72, and the
  // 0.28 left over gets none.
  const int expected = static_cast<int>(length / 0.36f);
  EXPECT_EQ(indicator->currentArrowCount, expected);
  ASSERT_EQ(indicator->arrowList.size(), static_cast<size_t>(expected));

  for (int k = 0; k < expected; ++k) {
    ItemPool* arrow = indicator->arrowList[static_cast<size_t>(k)].Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->gameObject().activeInHierarchy());
    const glm::vec3 p = arrow->transform().position();
    const auto [off, along] = OnPath(corners, p);
    EXPECT_LT(off, 1e-3f) << "arrow " << k << " off the path";
    // k + 1, because the first arrow lies one spacing away from the player, not at the player's
    // feet.
    EXPECT_NEAR(along, 0.36f * static_cast<float>(k + 1), 1e-3f) << "arrow " << k;
    // Facing the way the path goes at that point, level.
    const auto [offAhead, alongAhead] = OnPath(corners, p + 0.05f * arrow->transform().forward());
    // A point slightly ahead of the arrow must project further along the path, which also holds
    // the facing to account near a corner, where the probe may leave the line.
    EXPECT_GT(alongAhead, along) << "arrow " << k << " points back";
    EXPECT_NEAR(arrow->transform().forward().y, 0.f, 1e-4f);
  }
}

TEST_F(ArrowIndicatorTest, RefreshesEveryFifthOfASecondOfGameTimeAndFreezesWhilePaused) {
  Steps(1);
  indicator->StartIndicator();
  const int before = indicator->currentArrowCount;
  const std::vector<glm::vec3> laid = ArrowPositions();

  // The player walks on: the trail follows only at the next refresh.
  player->SetPosition({4, 0, -3});
  // The indicator's own transform moves with the player at every step, while the arrows wait for
  // the refresh.
  Steps(1);
  EXPECT_LT(glm::distance(indicator->transform().position(), player->position()), 1e-5f) << "follows the player";
  Steps(7);  // 0.16 s since the start
  EXPECT_EQ(ArrowPositions(), laid);
  Steps(3);  // 0.22 s
  EXPECT_LT(indicator->currentArrowCount, before) << "shorter from nearer the gap";
  EXPECT_EQ(static_cast<size_t>(indicator->currentArrowCount), indicator->arrowList.size());

  // Paused: no refresh however long.
  world.time().timeScale = 0;
  const std::vector<glm::vec3> paused = ArrowPositions();
  player->SetPosition({-4, 0, -3});
  // 100 steps of 0.02 s are 2 s of unscaled time, ten refresh intervals, so a refresh counted in
  // real time would show here.
  for (int i = 0; i < 100; ++i) world.Step(kDt);
  EXPECT_EQ(ArrowPositions(), paused);
  world.time().timeScale = 1;
  // 11 steps make 0.22 s, more than one interval, so a refresh falls within them wherever the
  // pause caught the countdown.
  Steps(11);
  EXPECT_NE(ArrowPositions(), paused);
}

TEST_F(ArrowIndicatorTest, AShorterPathGivesBackArrowsFromTheFrontAndAnUnreachableTargetKeepsTheTrail) {
  Steps(1);
  indicator->StartIndicator();
  std::vector<engine::ObjectId> ids;
  for (const auto& a : indicator->arrowList) ids.push_back(a.Id());

  player->SetPosition({4, 0, -3});
  Steps(11);
  const size_t kept = indicator->arrowList.size();
  ASSERT_LT(kept, ids.size());
  // The kept arrows are the tail of the old list: with 30 laid and 20 kept, index 0 now holds the
  // former index 10. Ids are compared because the kept arrows are also moved to new places.
  for (size_t i = 0; i < kept; ++i) EXPECT_EQ(indicator->arrowList[i].Id(), ids[ids.size() - kept + i]) << i;
  EXPECT_EQ(pool->idleCount(), ids.size() - kept);

  // Neither goal can be reached, so a failed path search must leave the last trail standing rather
  // than clear it.
  for (glm::vec3 nowhere : {kIslandTop, glm::vec3(0, 0, 40)}) {
    const std::vector<glm::vec3> laid = ArrowPositions();
    goal->SetPosition(nowhere);
    Steps(11);
    EXPECT_EQ(ArrowPositions(), laid) << nowhere.x << " " << nowhere.z;
  }
}

// A refresh along the very same path finds the trail as it laid it, unless an arrow was moved or
// turned since: then that arrow is put back.
TEST_F(ArrowIndicatorTest, ARefreshAlongTheSamePathPutsBackAnArrowMovedSince) {
  Steps(1);
  indicator->StartIndicator();
  ASSERT_GT(indicator->arrowList.size(), 3u);
  const std::vector<glm::vec3> laid = ArrowPositions();
  const glm::quat turned = indicator->arrowList[2]->transform().rotation();
  Steps(11);
  EXPECT_EQ(ArrowPositions(), laid) << "the same path, the same trail";

  indicator->arrowList[1]->transform().SetPosition(laid[1] + glm::vec3(0.5f, 0.f, 0.f));
  indicator->arrowList[2]->transform().SetRotation(glm::angleAxis(1.f, glm::vec3(0.f, 1.f, 0.f)) * turned);
  Steps(11);
  EXPECT_EQ(ArrowPositions(), laid);
  // A quaternion and its negative are the same turn, hence the absolute value. Left at the 1
  // radian twist, the dot product would be cos(0.5), about 0.88.
  EXPECT_GT(std::abs(glm::dot(indicator->arrowList[2]->transform().rotation(), turned)), 1.f - 1e-6f) << "turned back";
}

// Neither end moves, but the mesh between them changes: the east gap is walled up and one opens
// at the west end. The next refresh leads through the new gap.
TEST_F(ArrowIndicatorTest, ARefreshFollowsTheMeshWhenItChangesUnderStillEnds) {
  Steps(1);
  indicator->StartIndicator();
  // The wall runs along z = 0, so a path round its end has a corner near that line, and the x of
  // that corner tells which gap it took.
  const auto throughGap = [&](float xMin, float xMax) {
    for (const glm::vec3& c : indicator->paths)
      if (std::abs(c.z) < 1.f && c.x > xMin && c.x < xMax) return true;
    return false;
  };
  ASSERT_TRUE(throughGap(5.f, 9.f)) << "through the east gap";
  const std::vector<glm::vec3> east = ArrowPositions();
  Steps(11);
  EXPECT_EQ(ArrowPositions(), east) << "the same mesh, the same trail";

  Box("East gap shut", {7, 1, 0}, {2, 2, 0.4f}, 0);
  world.Find("Wall west")->transform().SetPosition({0, 1, 0});  // now x -8 to 8: a gap at x -10 to -8
  Steps(1);
  ASSERT_TRUE(navigation->Bake().ok);
  Steps(11);
  EXPECT_TRUE(throughGap(-10.f, -7.f)) << "through the new west gap";
  EXPECT_NE(ArrowPositions(), east);
}

TEST_F(ArrowIndicatorTest, StopIndicatorReturnsEveryArrow) {
  Steps(1);
  indicator->StartIndicator();
  const size_t handedOut = indicator->arrowList.size();
  ASSERT_GT(handedOut, 10u);
  // Copied first, because StopIndicator empties arrowList and the arrows must still be looked at
  // afterwards.
  std::vector<engine::Ref<game::ItemPool>> arrows = indicator->arrowList;
  indicator->StopIndicator();
  EXPECT_FALSE(indicator->IsActive);
  EXPECT_TRUE(indicator->arrowList.empty());
  EXPECT_EQ(indicator->currentArrowCount, 0);
  EXPECT_EQ(pool->idleCount(), handedOut);
  for (const auto& a : arrows) EXPECT_FALSE(a->gameObject().activeSelf());
  // 20 steps are 0.4 s, two refresh intervals.
  Steps(20);
  EXPECT_EQ(indicator->currentArrowCount, 0) << "a stopped trail is not laid again";
}

}  // namespace

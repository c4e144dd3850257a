/*
 * Checks the flight of coin icons from a start point to a counter: how many fly, where they gather
 * and land, when the caller's action runs, and how the curved path is shaped. The scene tests
 * share one FlyMoney whose icons collect in moneyList and are reused between flights. They start a
 * flight with DoFlyMoney and then step frames. The path tests call a static function and need no
 * scene.
 */
#include "game/ui/fly/fly_money.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "game/ui/fly/fly_exp.hpp"
#include "tests/game/ui/ui_scene.hpp"

namespace {

using game::FlyMoney;

// Coins flying to a counter at the top right of the screen.
class FlyMoneyTest : public ui_test::UiSceneTest {
 protected:
  FlyMoneyTest() {
    engine::GameObject* go = MakeRect("FlyMoney");
    engine::GameObject* coin = MakeRect("Coin", &go->transform(), {40.f, 40.f});
    coin->AddComponent<engine::ui::Image>();
    // The template stays inactive so that it is not itself seen lying on the canvas.
    coin->SetActive(false);
    counter = &MakeRect("MoneyCounter", nullptr, {120.f, 40.f})->transform();
    start = &MakeRect("Button", nullptr, {40.f, 40.f})->transform();
    fly = go->AddComponent<FlyMoney>();
    fly->moneyPrefab = coin;
    fly->target = counter;
    world.Step(ui_test::kFrameDt);  // the canvas fits the screen
    // Both ends are placed only after that step, as fitting the canvas could otherwise move them.
    counter->gameObject().GetComponent<engine::ui::RectTransform>()->SetPosition({1100.f, 650.f, 0.f});
    start->gameObject().GetComponent<engine::ui::RectTransform>()->SetPosition({300.f, 200.f, 0.f});
  }

  int ActiveIcons() const {
    int n = 0;
    // Null entries are skipped, and each active icon adds 1.
    for (auto& icon : fly->moneyList) n += icon && icon->gameObject().activeSelf();
    return n;
  }

  FlyMoney* fly = nullptr;
  engine::Transform* counter = nullptr;
  engine::Transform* start = nullptr;
};

TEST_F(FlyMoneyTest, CountSetsTheNumberOfIcons) {
  struct Case {
    int count, icons;
  };
  // The rows fit count / 5 rounded down and held between 1 and 10: 9 gives 1, 10 gives 2, 49 gives
  // 9, and 1000 stops at 10. A count of 0 still sends one icon.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{4, 1}, Case{5, 1}, Case{9, 1}, Case{10, 2}, Case{49, 9},
                       Case{50, 10}, Case{1000, 10}}) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(FlyMoney::IconCount(c.count), c.icons);
    fly->DoFlyMoney(start, false, c.count, {});
    Run(0.1);
    EXPECT_EQ(ActiveIcons(), c.icons);
    // All icons must be down before the next row starts, or that row could not reuse them and the
    // final list size would grow.
    Run(1.5);
    EXPECT_EQ(ActiveIcons(), 0);
  }
  EXPECT_EQ(fly->moneyList.size(), 10u);  // icons are reused, never made twice over
}

TEST_F(FlyMoneyTest, ActionRunsAfterOnePointFourFiveRealSecondsWhilePaused) {
  world.time().timeScale = 0;
  int added = 0;
  const double t0 = now();
  fly->DoFlyMoney(start, false, 50, [&] { added += 50; });
  // Times are measured from t0 rather than added up, so frame rounding does not build up. The
  // checks at 1.42 s and 1.48 s enclose the 1.45 s mark, with game time stopped throughout.
  RunUntil(t0 + 1.42);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(ActiveIcons(), 0);  // every icon has landed before the action
  RunUntil(t0 + 1.48);
  EXPECT_EQ(added, 50);
  // Two more seconds show that the action does not run a second time.
  Run(2.0);
  EXPECT_EQ(added, 50);
}

TEST_F(FlyMoneyTest, IconsGatherBesideTheStartThenLandOnTheCounter) {
  const double t0 = now();
  fly->DoFlyMoney(start, false, 10, {});
  RunUntil(t0 + 0.1);
  for (auto& icon : fly->moneyList) {
    EXPECT_TRUE(icon->gameObject().activeSelf());
    // The start is at x 300, y 200: while gathering, the two icons for a count of 10 move left by
    // less than 100 and keep their height.
    EXPECT_GT(icon->position().x, 200.f);
    EXPECT_LT(icon->position().x, 300.f);
    EXPECT_FLOAT_EQ(icon->position().y, 200.f);
  }
  RunUntil(t0 + 1.0);
  for (auto& icon : fly->moneyList) {
    EXPECT_FALSE(icon->gameObject().activeSelf());
    // A landed icon is switched off where it arrived, so its last position can still be compared
    // with the counter.
    EXPECT_NEAR(glm::distance(icon->position(), counter->position()), 0.f, 0.5f);
  }
}

TEST_F(FlyMoneyTest, TwoFlightsInOneFrameUseTheirOwnIcons) {
  int done = 0;
  fly->DoFlyMoney(start, false, 10, [&] { ++done; });
  // The second flight begins before a frame has passed. It must not pick the two icons the first
  // has already taken, hence 2 + 2 = 4 in the list.
  fly->DoFlyMoney(start, false, 10, [&] { ++done; });
  Run(0.1);
  EXPECT_EQ(fly->moneyList.size(), 4u);
  EXPECT_EQ(ActiveIcons(), 4);
  Run(1.5);
  EXPECT_EQ(done, 2);
}

TEST_F(FlyMoneyTest, WorldStartPointIsSeenThroughTheMainCamera) {
  engine::GameObject* camGo = world.CreateGameObject("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<engine::render::Camera>();
  engine::Transform* coinBag = &world.CreateGameObject("Túi tiền")->transform();
  coinBag->SetPosition({0.f, 0.f, 10.f});  // straight ahead: the screen's centre
  world.Step(ui_test::kFrameDt);
  // `true` marks the start as a point in the world, to be projected through the main camera; the
  // other flights pass false for a start on the canvas.
  fly->DoFlyMoney(coinBag, true, 1, {});
  Run(0.1);  // gathering: moving left from the start point
  ASSERT_EQ(fly->moneyList.size(), 1u);
  // The centre of the screen is x 640, y 360; the icon has moved left of it by less than 100 at
  // the same height.
  EXPECT_GT(fly->moneyList[0]->position().x, 540.f);
  EXPECT_LT(fly->moneyList[0]->position().x, 640.f);
  EXPECT_NEAR(fly->moneyList[0]->position().y, 360.f, 1e-3f);
}

TEST(FlyPathTest, MiddleWaypointBowsOffTheLineToAlternatingSides) {
  // A rising line: the bow is perpendicular, on the side of larger x when `up`.
  const glm::vec3 a(0.f, 0.f, 3.f), b(100.f, 100.f, 3.f);
  const std::vector<glm::vec3> up = FlyMoney::GetPathFrom2Vector(a, b, true, 1, 50.f);
  ASSERT_EQ(up.size(), 3u);
  EXPECT_EQ(up.front(), a);
  EXPECT_EQ(up.back(), b);
  // The midpoint is (50, 50) and the bow is 50 long at right angles to the line, so the waypoint
  // lies near (85.4, 14.6). A zero dot product with the line's direction is what proves the right
  // angle.
  const glm::vec2 off = glm::vec2(up[1]) - glm::vec2(50.f, 50.f);
  EXPECT_NEAR(glm::length(off), 50.f, 1e-3f);
  EXPECT_NEAR(glm::dot(off, glm::vec2(1.f, 1.f)), 0.f, 1e-3f);
  EXPECT_GT(off.x, 0.f);
  // The ends keep their z of 3, while the waypoint between them is flat at 0.
  EXPECT_EQ(up[1].z, 0.f);
  const std::vector<glm::vec3> down = FlyMoney::GetPathFrom2Vector(a, b, false, 1, 50.f);
  EXPECT_LT(down[1].x - 50.f, 0.f);

  // Two waves alternate sides between their two bows.
  const std::vector<glm::vec3> two = FlyMoney::GetPathFrom2Vector({0.f, 0.f, 0.f}, {0.f, 100.f, 0.f}, true, 2, 10.f);
  // Two waves give five points: the ends, a bow at index 1 and 3, and one point between the bows.
  // The line is vertical, so each bow shows purely in x.
  ASSERT_EQ(two.size(), 5u);
  EXPECT_NEAR(two[1].x, 10.f, 1e-4f);
  EXPECT_NEAR(two[3].x, -10.f, 1e-4f);
}

// Both ends have y 200, so a perpendicular found by dividing by the height difference would divide
// by zero. The bow must go straight up or down instead: 200 + 80 = 280, or 200 - 80 = 120.
TEST(FlyPathTest, LevelFlightBowsStraightUpOrDownInsteadOfDividingByZero) {
  const std::vector<glm::vec3> up = FlyMoney::GetPathFrom2Vector({0.f, 200.f, 0.f}, {400.f, 200.f, 0.f}, true, 1, 80.f);
  ASSERT_EQ(up.size(), 3u);
  EXPECT_TRUE(std::isfinite(up[1].x) && std::isfinite(up[1].y));
  EXPECT_NEAR(up[1].x, 200.f, 1e-4f);
  EXPECT_NEAR(up[1].y, 280.f, 1e-4f);
  const std::vector<glm::vec3> down =
      FlyMoney::GetPathFrom2Vector({0.f, 200.f, 0.f}, {400.f, 200.f, 0.f}, false, 1, 80.f);
  EXPECT_NEAR(down[1].y, 120.f, 1e-4f);
  // Start and end in one point: still a finite path.
  const std::vector<glm::vec3> same = FlyMoney::GetPathFrom2Vector({5.f, 5.f, 0.f}, {5.f, 5.f, 0.f}, true, 1, 80.f);
  // Coinciding ends have no direction, so just finite numbers are required, not a particular
  // place.
  EXPECT_TRUE(std::isfinite(same[1].x) && std::isfinite(same[1].y));
}

TEST_F(FlyMoneyTest, ExperienceFlightSharesTheCode) {
  engine::GameObject* go = MakeRect("FlyExp");
  engine::GameObject* star = MakeRect("Star", &go->transform(), {40.f, 40.f});
  star->SetActive(false);
  auto* exp = go->AddComponent<game::FlyExp>();
  exp->moneyPrefab = star;
  exp->target = counter;
  bool added = false;
  exp->DoFlyMoney(start, false, 20, [&] { added = true; });
  Run(1.5);
  EXPECT_TRUE(added);
  // 20 / 5 = 4 icons, the same rule as for money.
  EXPECT_EQ(exp->moneyList.size(), 4u);
}

}  // namespace

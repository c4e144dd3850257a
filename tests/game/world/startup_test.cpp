/*
 * Steps a loading screen on simulated services up to the hand-over, then checks when "Game" is
 * activated and that it happens only once. Each test calls Make first, because that replaces the
 * world and the simulator, then scripts the ad's answers before the first frame runs. Activation
 * times are measured from the hand-over, in game time.
 */
#include <cmath>
#include <optional>

#include "tests/game/world/startup_world.hpp"

namespace {

using engine::platform::LoadOutcome;
using engine::platform::ShowOutcome;
using world_test::StartupWorld;

// The bar's time summed the way the loading routine sums it.
float BarAfterSteps(int steps) {
  float elapsed = 0.f;
  // The step is rounded to float before it is added, and the rounding error builds up with each
  // addition. Multiplying steps by 0.02 would not give the same value.
  for (int i = 0; i < steps; ++i) elapsed += static_cast<float>(0.02);
  return elapsed;
}

class StartupTest : public StartupWorld {};

// The frame lengths cover one fixed step per frame, less than one (some frames at 1/60 s add
// nothing) and more than one (0.05 s adds two or three).
TEST_F(StartupTest, TheBarFillsOneFixedStepAtATimeAndIsFullAfter401Steps) {
  // Frames shorter than the fixed step must not make the bar faster or slower.
  for (double dt : {0.02, 1.0 / 60.0, 0.05}) {
    SCOPED_TRACE(dt);
    Make(world_test::QuickAds());
    // The ad never closes, so nothing can activate the scene while the bar is being watched.
    auto stay = std::vector<ShowOutcome>{ShowOutcome::StayOpen};
    sim().ScriptShows("app-open", stay);
    Frame(dt);
    EXPECT_EQ(world().time().targetFrameRate, game::Loading::kTargetFrameRate);
    ASSERT_TRUE(loading->asyncOperation);
    EXPECT_FALSE(loading->asyncOperation->allowSceneActivation);

    int lastSteps = 0;
    while (!loading->handedOver()) {
      // Turns the summed time back into a whole number of steps; the float error is far below half
      // a step, so rounding finds the right count.
      const int steps = static_cast<int>(std::lround(loading->elapsedTime() / 0.02f));
      ASSERT_GE(steps, lastSteps);
      EXPECT_FLOAT_EQ(loading->elapsedTime(), BarAfterSteps(steps));
      EXPECT_FLOAT_EQ(fill->fillAmount, std::min(1.f, BarAfterSteps(steps) / 8.f));
      // "Game" was built long ago and waits, asleep, at 0.9.
      if (steps > 5) {
        EXPECT_FLOAT_EQ(loading->asyncOperation->progress(), 0.9f);
        EXPECT_EQ(world().Find("Game Root"), nullptr);
      }
      lastSteps = steps;
      Frame(dt);
    }
    // Exact equality holds because both sides make the same additions in the same order. After 400
    // steps the sum is still just under 8, so it takes step 401 to fill the bar.
    EXPECT_EQ(loading->elapsedTime(), BarAfterSteps(401));
    EXPECT_LT(BarAfterSteps(400), 8.f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.f);
    EXPECT_TRUE(activations.empty());
  }
}

TEST_F(StartupTest, GameActivatesOnceWhenTheAppOpenAdReportsOrTheTimeOutRunsOut) {
  struct Case {
    const char* name;
    std::optional<LoadOutcome> load;
    std::optional<ShowOutcome> show;
    bool marketing;
    bool withAds;
    double activationAfter;  // s of game time from the hand-over
    size_t shows;            // app-open ads put up
  };
  // The delays follow from QuickAds: an ad of 1 s closed 0.1 s later gives 1.1, and one that stays
  // open is cut off by the 3 s time-out. With no ad on screen, activation follows at once.
  const std::vector<Case> cases = {
      {"closed by the player", LoadOutcome::Fill, ShowOutcome::WatchToEnd, false, true, 1.1, 1},
      {"failed to show", LoadOutcome::Fill, ShowOutcome::DisplayFail, false, true, 0.0, 1},
      {"not available", LoadOutcome::NoFill, std::nullopt, false, true, 0.0, 0},
      {"never answers", LoadOutcome::Fill, ShowOutcome::StayOpen, false, true, 3.0, 1},
      {"marketing build", std::nullopt, std::nullopt, true, true, 0.0, 0},
      {"no ad manager", std::nullopt, std::nullopt, false, false, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(world_test::QuickAds(), c.marketing, c.withAds);
    if (c.load) sim().ScriptLoads("app-open", {*c.load});
    if (c.show) sim().ScriptShows("app-open", {*c.show});
    const double handOver = RunToHandOver();
    // 401 steps of 0.02 s make 8.02 s; the tolerance allows about one frame.
    EXPECT_NEAR(handOver, 8.02, 0.03);
    if (c.withAds && !c.marketing) {
      EXPECT_TRUE(mrec->isLeftPos);
      EXPECT_FALSE(MrecVisible());
    }
    Seconds(c.activationAfter + 0.1);
    // Fatal, since the next lines read activations[0].
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].scene, "Game");
    EXPECT_NEAR(activations[0].gameTime - handOver, c.activationAfter, 0.05);
    EXPECT_NE(world().Find("Game Root"), nullptr);
    EXPECT_EQ(loading.Get(), nullptr) << "the loading screen goes with its scene";
    if (c.withAds) {
      EXPECT_EQ(game::ManagerAds::ins, ads) << "the ad manager survives the change";
      EXPECT_FALSE(ads->onShowOpenAds);
    }
    EXPECT_EQ(sim().Calls("mobileAds", "show").size(), c.shows);
    // Runs well past both the ad's close and the time-out, so a second activation from either
    // would show up.
    Seconds(6);
    EXPECT_EQ(activations.size(), 1u);
  }
}

TEST_F(StartupTest, AnAdClosingAfterTheTimeOutActivatesNothingTwice) {
  auto settings = world_test::QuickAds();
  // The ad now closes about 5.1 s after the hand-over, later than the 3 s time-out. The checks at
  // 3.1 s and 6.1 s fall on either side of that close.
  settings.adSeconds = 5;
  Make(settings);
  sim().ScriptShows("app-open", {ShowOutcome::WatchToEnd});
  const double handOver = RunToHandOver();
  Seconds(3.1);
  ASSERT_EQ(activations.size(), 1u);
  EXPECT_NEAR(activations[0].gameTime - handOver, 3.0, 0.05);
  EXPECT_TRUE(sim().overlay().fullScreen.has_value()) << "the game comes up behind the ad";
  Seconds(3);
  EXPECT_FALSE(sim().overlay().fullScreen.has_value()) << "the ad has closed by now";
  EXPECT_EQ(activations.size(), 1u);
  EXPECT_FALSE(ads->onShowOpenAds);
}

TEST_F(StartupTest, ALongerLoadTimeFromTheSceneHoldsTheBarLonger) {
  Make(world_test::QuickAds());
  // With no ad to wait for, the 0.1 s after the hand-over is enough for the activation.
  sim().ScriptLoads("app-open", {LoadOutcome::NoFill});
  loading->loadTime = 2.f;
  EXPECT_NEAR(RunToHandOver(), 2.0, 0.03);
  Seconds(0.1);
  EXPECT_EQ(activations.size(), 1u);
}

}  // namespace

// The loading screen on the simulated services: the ad manager with its medium rectangle, the
// analytics door and the Loading component, loading a one-object "Game" from the test fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/startup/loading.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::platform::LoadOutcome;
using engine::platform::ShowOutcome;
using test_support::kFrameDt;
using test_support::QuickServices;

// The bar's time summed the way the loading routine sums it.
float BarAfterSteps(int steps) {
  // The sum has to be built in float, one step at a time, to carry the same rounding as the
  // routine. The plain product of 400 and 0.02 is 8, but the running sum after 400 steps is still
  // a little below it.
  float elapsed = 0.f;
  for (int i = 0; i < steps; ++i) elapsed += static_cast<float>(0.02);
  return elapsed;
}

// Each Make builds a fresh world, so one test can run several cases. The raw pointers lead into
// that world and hold only until the next Make; `loading` is a Ref because its object goes with
// the loading scene while a test still asks for it.
class StartupTest : public ::testing::Test {
 protected:
  // A loading screen whose "Game" is the fixture's; `withAds` false leaves the ad manager out.
  void Make(engine::platform::SimulatorSettings settings, bool marketing = false, bool withAds = true) {
    // The old world is destroyed before the new one is built, so the fixture never has two at
    // once. The ad pointers are cleared because a Make without ads does not set them again.
    tw_.reset();
    ads = nullptr;
    mrec = nullptr;
    test_support::TestWorldOptions options;
    options.scene = "Loading";
    options.services = std::move(settings);
    options.marketingBuild = marketing;
    options.assets = test_support::SourcePath("tests/game/core/startup/fixtures/startup");
    tw_.emplace(std::move(options));
    engine::World& w = world();
    w.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    if (withAds) {
      engine::GameObject* go = w.CreateGameObject("ManagerAds");
      mrec = w.CreateGameObject("BannerMrec", &go->transform())->AddComponent<game::BannerMrec>();
      ads = go->AddComponent<game::ManagerAds>();
      ads->bannerMRec = mrec;
    }
    engine::GameObject* bar = w.CreateGameObject("Fill");
    bar->AddComponent<engine::ui::RectTransform>();
    fill = bar->AddComponent<engine::ui::Image>();
    loading = w.CreateGameObject("Loading")->AddComponent<game::Loading>();
    loading->loadingFill = fill;
  }

  engine::World& world() { return tw_->world; }
  engine::platform::ServiceSimulator& sim() { return tw_->sim(); }
  void Frame(double dt = kFrameDt) { world().Step(dt); }
  void Seconds(double s) { tw_->StepSeconds(s); }
  // Steps until the bar is full and the app-open ad has been asked for; returns the game time.
  double RunToHandOver(double dt = kFrameDt) {
    // The Ref is tested before it is used on each pass, since the component may already be gone
    // with its scene. The limit of 10000 frames ends a run that never hands over, and the check
    // after the loop then fails instead of the test hanging.
    for (int guard = 0; guard < 10000 && loading.Get() && !loading->handedOver(); ++guard) Frame(dt);
    EXPECT_TRUE(loading.Get() == nullptr || loading->handedOver());
    return world().time().time;
  }
  bool MrecVisible() { return tw_->MrecVisible(); }
  // Every scene made active, with the game time it happened at.
  const std::vector<test_support::SceneChange>& activations() const { return tw_->sceneChanges; }

  game::ManagerAds* ads = nullptr;
  game::BannerMrec* mrec = nullptr;
  engine::ui::Image* fill = nullptr;
  engine::Ref<game::Loading> loading;

 private:
  std::optional<test_support::TestWorld> tw_;
};

// A frame of 1/60 s is shorter than the 0.02 s step and one of 0.05 s spans more than two, yet the
// bar may only stand at whole steps.
TEST_F(StartupTest, TheBarFillsOneFixedStepAtATimeAndIsFullAfter401Steps) {
  // Frames shorter than the fixed step must not make the bar faster or slower.
  for (double dt : {0.02, 1.0 / 60.0, 0.05}) {
    SCOPED_TRACE(dt);
    Make(QuickServices());
    auto stay = std::vector<ShowOutcome>{ShowOutcome::StayOpen};
    // An ad that stays open holds the game scene back, so the component can still be read after
    // the loop.
    sim().ScriptShows("app-open", stay);
    Frame(dt);
    EXPECT_EQ(world().time().targetFrameRate, game::Loading::kTargetFrameRate);
    // The load is under way from the first frame with its activation held back; otherwise Game
    // could replace the loading screen before the bar is full.
    ASSERT_TRUE(loading->asyncOperation);
    EXPECT_FALSE(loading->asyncOperation->allowSceneActivation);

    int lastSteps = 0;
    while (!loading->handedOver()) {
      // Rounding absorbs the drift of the float sum: a value just under 0.1 still gives 5 steps,
      // where cutting off the fraction would give 4.
      const int steps = static_cast<int>(std::lround(loading->elapsedTime() / 0.02f));
      // A short frame may add no step, so an equal count is allowed and only a falling one fails.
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
    // Exact equality works because both sides add the same float the same number of times. Step
    // 400 ends just short of 8, so step 401 fills the bar, at 8.02 s.
    EXPECT_EQ(loading->elapsedTime(), BarAfterSteps(401));
    EXPECT_LT(BarAfterSteps(400), 8.f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.f);
    // Handing over is not yet activating: the ad is open and the time-out has only begun.
    EXPECT_TRUE(activations().empty());
  }
}

TEST_F(StartupTest, GameActivatesOnceWhenTheAppOpenAdReportsOrTheTimeOutRunsOut) {
  struct Case {
    const char* name;
    // An empty `load` or `show` leaves that answer unscripted, for cases that never get as far as
    // asking for it.
    std::optional<LoadOutcome> load;
    std::optional<ShowOutcome> show;
    bool marketing;
    bool withAds;
    double activationAfter;  // s of game time from the hand-over
    size_t shows;            // app-open ads put up
  };
  // A watched ad reports after 1.1 s. One that stays open never reports, so the 3 s time-out
  // decides. The other cases have nothing to wait for. A failed display still counts as one show
  // call.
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
    Make(QuickServices(), c.marketing, c.withAds);
    if (c.load) sim().ScriptLoads("app-open", {*c.load});
    if (c.show) sim().ScriptShows("app-open", {*c.show});
    const double handOver = RunToHandOver();
    EXPECT_NEAR(handOver, 8.02, 0.03);
    // Without an ad manager `mrec` is null, so this condition also guards the pointer.
    if (c.withAds && !c.marketing) {
      EXPECT_TRUE(mrec->isLeftPos);
      EXPECT_FALSE(MrecVisible());
    }
    Seconds(c.activationAfter + 0.1);
    ASSERT_EQ(activations().size(), 1u);
    EXPECT_EQ(activations()[0].scene, "Game");
    EXPECT_NEAR(activations()[0].gameTime - handOver, c.activationAfter, 0.05);
    EXPECT_NE(world().Find("Game Root"), nullptr);
    EXPECT_EQ(loading.Get(), nullptr) << "the loading screen goes with its scene";
    if (c.withAds) {
      EXPECT_EQ(game::ManagerAds::ins, ads) << "the ad manager survives the change";
      EXPECT_FALSE(ads->onShowOpenAds);
    }
    EXPECT_EQ(sim().Calls("mobileAds", "show").size(), c.shows);
    // Six more seconds carry each case past the 3 s time-out, which must not activate the scene a
    // second time.
    Seconds(6);
    EXPECT_EQ(activations().size(), 1u);
  }
}

TEST_F(StartupTest, AnAdClosingAfterTheTimeOutActivatesNothingTwice) {
  auto settings = QuickServices();
  // A 5 s ad outlasts the 3 s time-out, so both triggers occur in one run: the time-out activates
  // the scene, and the ad's closing comes later, before the last checks at 6.1 s.
  settings.adSeconds = 5;
  Make(settings);
  sim().ScriptShows("app-open", {ShowOutcome::WatchToEnd});
  const double handOver = RunToHandOver();
  Seconds(3.1);
  ASSERT_EQ(activations().size(), 1u);
  EXPECT_NEAR(activations()[0].gameTime - handOver, 3.0, 0.05);
  EXPECT_TRUE(sim().overlay().fullScreen.has_value()) << "the game comes up behind the ad";
  Seconds(3);
  EXPECT_FALSE(sim().overlay().fullScreen.has_value()) << "the ad has closed by now";
  EXPECT_EQ(activations().size(), 1u);
  EXPECT_FALSE(ads->onShowOpenAds);
}

TEST_F(StartupTest, ALongerLoadTimeFromTheSceneHoldsTheBarLonger) {
  Make(QuickServices());
  sim().ScriptLoads("app-open", {LoadOutcome::NoFill});
  // Set before the first frame, this replaces the 8 s the other tests fill over, so the bar is
  // full after about 100 steps of 0.02 s. With no ad to wait for, 0.1 s more is enough to see the
  // activation.
  loading->loadTime = 2.f;
  EXPECT_NEAR(RunToHandOver(), 2.0, 0.03);
  Seconds(0.1);
  EXPECT_EQ(activations().size(), 1u);
}

}  // namespace

/*
 * Plays rewarded ads through the ad manager over simulated ad services and checks when the
 * caller's callback runs. Each test builds its scene with Make, gives the services a second to
 * load, calls ShowRewarded and steps time until the outcome is settled. The callback runs with
 * true for an ad watched to the end or in a marketing build; in the other cases it does not run at
 * all, not even with false.
 */
#include "tests/game/services/ads_scene.hpp"

namespace {

using ads_test::AdsTest;
using engine::platform::ShowOutcome;

class RewardedTest : public AdsTest {};

TEST_F(RewardedTest, RewardedPaths) {
  struct Case {
    const char* name;
    bool marketing;
    bool loaded;
    std::optional<ShowOutcome> show;
    std::vector<bool> callbacks;  // what the caller got
    size_t showRewarded;          // "SHOW_REWARDED" events
    int notices;                  // not-ready notices played
    size_t shows;                 // ads put on screen
  };
  const std::vector<Case> cases = {
      {"watched to the end", false, true, ShowOutcome::WatchToEnd, {true}, 1, 0, 1},
      {"closed early", false, true, ShowOutcome::CloseEarly, {}, 1, 0, 1},
      {"failed to display", false, true, ShowOutcome::DisplayFail, {}, 1, 0, 1},
      {"nothing loaded", false, false, std::nullopt, {}, 0, 1, 0},
      {"marketing build", true, false, std::nullopt, {true}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = ads_test::QuickServices();
    if (!c.loaded) s.EditUnit("reward-normal").fillRate = 0;
    Make(s, c.marketing);
    if (c.show) sim().ScriptShows("reward-normal", {*c.show});
    Seconds(1);
    const size_t loadsBefore = sim().Calls("mediation", "load").size();
    std::vector<bool> got;
    ads->ShowRewarded([&](bool earned) { got.push_back(earned); });
    // Checked before time moves on: the callback has to run inside ShowRewarded.
    if (c.marketing) {
      EXPECT_EQ(got, c.callbacks) << "granted at once";
    }
    Seconds(5);
    EXPECT_EQ(got, c.callbacks);
    EXPECT_EQ(AnalyticsCount("SHOW_REWARDED"), c.showRewarded);
    EXPECT_EQ(notice->ads, c.notices);
    EXPECT_EQ(Count("mediation", "show"), c.shows);
    if (c.marketing) {
      EXPECT_EQ(Count("mediation", "initialize"), 0u) << "no ad service in a marketing build";
    } else {
      // This holds for a show that found nothing loaded as well, so a later try has a chance.
      EXPECT_GT(sim().Calls("mediation", "load").size(), loadsBefore) << "loading starts again";
    }
  }
}

TEST_F(RewardedTest, RewardCallbackRunsOnceAndAClosedAdLeavesItUnrun) {
  Make(ads_test::QuickServices());
  sim().ScriptShows("reward-normal", {ShowOutcome::CloseEarly, ShowOutcome::WatchToEnd});
  Seconds(1);
  int first = 0, second = 0;
  ads->ShowRewarded([&](bool) { ++first; });
  Seconds(2);
  EXPECT_EQ(ads->currentLoadedRewardAdFloor, game::AdFloor::NORMAL) << "reloaded after the close";
  ads->ShowRewarded([&](bool) { ++second; });
  Seconds(3);
  // The closed ad's callback must not be kept and paid out by the second ad.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(ads->OnCompleteRewardMethod);
}

TEST_F(RewardedTest, ShippedBuildSettingsAreNotAMarketingBuild) {
  auto s = ads_test::QuickServices();
  // With nothing to load, a grant could come only from the marketing setting, and the notice shows
  // that the normal path was taken.
  s.EditUnit("reward-normal").fillRate = 0;
  Make(s, std::nullopt);  // the settings asset as shipped
  Seconds(1);
  bool granted = false;
  ads->ShowRewarded([&](bool) { granted = true; });
  Seconds(1);
  EXPECT_FALSE(granted);
  EXPECT_EQ(notice->ads, 1);
}

}  // namespace

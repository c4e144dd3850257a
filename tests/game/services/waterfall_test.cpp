/*
 * Checks how failed ad loads walk down the high, medium and normal units, how long each retry
 * waits, and what restarts or resets the walk. The simulator answers loads by fill rate, latency
 * or a scripted list, and the chain of requests is rebuilt from its call log afterwards. Delays
 * run in game time from the failed answer, not from the request, so comparisons allow for about
 * one frame.
 */
#include "tests/game/services/ads_scene.hpp"

namespace {

using ads_test::AdsTest;
using engine::platform::LoadOutcome;
using game::AdFloor;

class WaterfallTest : public AdsTest {
 protected:
  struct Request {
    std::string unit;
    double afterFailure;  // s of game time since the previous answer was a failure; 0 for the first
  };
  // Load requests of one format, each with the game time since the failure before it.
  std::vector<Request> Requests(const std::string& format) {
    std::vector<Request> out;
    // Negative means no failure so far; 0 would not do, as it is a possible game time.
    double lastFailure = -1;
    for (const auto& c : sim().calls()) {
      if (c.service != "mediation") continue;
      if (c.op == "load" && c.detail == format) out.push_back({c.unit, lastFailure < 0 ? 0 : c.gameTime - lastFailure});
      // Failures are matched by unit with the latest request, so one that arrives late for a
      // different unit does not move the reference time. A failure at 1.0 followed by a load at
      // 3.0 gives 2.0.
      if (c.op == "load_failed" && !out.empty() && c.unit == out.back().unit) lastFailure = c.gameTime;
    }
    return out;
  }
};

// The delay doubles once per full pass over the configured rungs, not per failure. With three
// rungs the first three failures are each followed by 2 s, the next three by 4 s, then 8 s. With
// the normal rung alone each failure is a pass: 2, 4, 8, 16, 32, 64, and 64 again at the cap.
TEST_F(WaterfallTest, FailedLoadsWalkTheRungsWithDoublingDelaysUpTo64Seconds) {
  struct Case {
    const char* name;
    std::string high, medium, normal;
    std::vector<std::string> units;  // requested in this order
    std::vector<double> delays;      // s before each request
  };
  const std::vector<Case> cases = {
      {"three rungs", "H", "M", "N", {"H", "M", "N", "H", "M", "N", "H", "M", "N"}, {0, 2, 2, 2, 4, 4, 4, 8, 8}},
      {"normal only", "", "", "N", {"N", "N", "N", "N", "N", "N", "N", "N"}, {0, 2, 4, 8, 16, 32, 64, 64}},
      {"high and normal", "H", "", "N", {"H", "N", "H", "N", "H", "N"}, {0, 2, 2, 4, 4, 8}},
      {"medium and normal", "", "M", "N", {"M", "N", "M", "N", "M", "N"}, {0, 2, 2, 4, 4, 8}},
      {"no ids: the normal rung is asked all the same", "", "", "", {"", "", ""}, {0, 2, 4}},
  };
  for (const bool rewarded : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(rewarded ? "rewarded, " : "interstitial, ") + c.name);
      auto s = ads_test::QuickServices();
      (rewarded ? s.ids.rewardedHigh : s.ids.interstitialHigh) = c.high;
      (rewarded ? s.ids.rewardedMedium : s.ids.interstitialMedium) = c.medium;
      (rewarded ? s.ids.rewardedNormal : s.ids.interstitialNormal) = c.normal;
      // The empty id is listed too, so that the row without ids fails its loads like the others.
      for (const auto& u : {"H", "M", "N", ""}) s.EditUnit(u).fillRate = 0;
      Make(s);
      double total = 0;
      for (double d : c.delays) total += d;
      // The extra second absorbs answer times and frame rounding but is shorter than any next
      // delay, so exactly the listed requests are made.
      Seconds(total + 1);
      const auto requests = Requests(rewarded ? "REWARDED" : "INTER");
      ASSERT_EQ(requests.size(), c.units.size());
      for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].unit, c.units[i]);
        EXPECT_GE(requests[i].afterFailure, c.delays[i] - 1e-6);
        // A wait can end up to one frame late, as it is noticed only when a frame runs, but it
        // must not end early.
        EXPECT_LE(requests[i].afterFailure, c.delays[i] + ads_test::kFrameDt + 1e-6);
      }
      EXPECT_EQ(rewarded ? ads->currentLoadedRewardAdFloor : ads->currentLoadedInterAdFloor, AdFloor::NOT_READY);
    }
  }
}

TEST_F(WaterfallTest, ALoadStopsTheWalkAndTakesItsRungAndOneSuccessSetsTheDelayBackToTwo) {
  auto s = ads_test::QuickServices();
  s.ids.rewardedHigh = "H";
  s.ids.rewardedMedium = "M";
  s.ids.rewardedNormal = "N";
  Make(s);
  // Scripted before any time is stepped, early enough for the first H request to fail. The third
  // NoFill of H is for the walk that starts after the ad was watched.
  sim().ScriptLoads("H", {LoadOutcome::NoFill, LoadOutcome::NoFill, LoadOutcome::NoFill});
  sim().ScriptLoads("M", {LoadOutcome::NoFill, LoadOutcome::NoFill});
  sim().ScriptLoads("N", {LoadOutcome::NoFill, LoadOutcome::Fill, LoadOutcome::NoFill});
  // H M N fail (2 s apart), H fails (4 s), M fails (4 s), N loads.
  Seconds(2 + 2 + 2 + 4 + 4 + 1);
  EXPECT_EQ(ads->currentLoadedRewardAdFloor, AdFloor::NORMAL);
  EXPECT_EQ(ads->retryAttemptRewardedAds, 0);
  EXPECT_EQ(Requests("REWARDED").size(), 6u);
  ads->ShowRewarded([](bool) {});
  Seconds(2);  // watched and closed: the walk starts again from the top
  const auto requests = Requests("REWARDED");
  ASSERT_EQ(requests.size(), 7u);
  EXPECT_EQ(requests[6].unit, "H");
  Seconds(3);
  ASSERT_EQ(Requests("REWARDED").size(), 8u);
  // The second pass had already waited 4 s between rungs; a wait of 2 s here shows that the
  // successful load reset the delay.
  EXPECT_NEAR(Requests("REWARDED")[7].afterFailure, 2, ads_test::kFrameDt + 1e-6);
}

TEST_F(WaterfallTest, RestartCancelsTheFallbackThatWasWaiting) {
  auto s = ads_test::QuickServices();
  s.ids.rewardedHigh = "H";
  s.ids.rewardedMedium = "M";
  s.ids.rewardedNormal = "N";
  for (const auto& u : {"H", "M", "N"}) s.EditUnit(u).fillRate = 0;
  Make(s);
  Seconds(1);  // H failed; the fallback to M waits 2 s
  ads->ShowRewarded([](bool) {});  // nothing loaded: restart from H
  // If the old wait survived the restart, M would be requested about 2 s after the first failure
  // as well, and a fourth request would appear.
  Seconds(4);
  const auto requests = Requests("REWARDED");
  ASSERT_EQ(requests.size(), 3u) << "one chain only";
  EXPECT_EQ(requests[0].unit, "H");
  EXPECT_EQ(requests[1].unit, "H");
  EXPECT_EQ(requests[2].unit, "M");
  EXPECT_NEAR(requests[2].afterFailure, 2, ads_test::kFrameDt + 1e-6);
}

TEST_F(WaterfallTest, AnAnswerForARungTheWalkHasLeftIsNotCreditedToTheCurrentOne) {
  auto s = ads_test::QuickServices();
  s.ids.rewardedHigh = "H";
  s.ids.rewardedMedium = "M";
  s.EditUnit("H").latency = 3;
  s.EditUnit("M").latency = 5;
  Make(s);
  sim().ScriptLoads("H", {LoadOutcome::NoFill, LoadOutcome::NoFill});
  // Both answers of M are fills, so taking the early one for the current rung would wrongly mark
  // an ad as loaded.
  sim().ScriptLoads("M", {LoadOutcome::Fill, LoadOutcome::Fill});
  Seconds(6);  // H failed at 3, M asked at 5 and answers at 10
  ads->ShowRewarded([](bool) {});  // restart: H again, fails at 9, next M at 11
  Seconds(4.5);
  size_t mediumAnswers = 0;
  for (const auto& c : sim().Calls("mediation", "loaded")) mediumAnswers += c.unit == "M";
  EXPECT_EQ(mediumAnswers, 1u) << "the first M answer has arrived";
  EXPECT_EQ(ads->currentLoadedRewardAdFloor, AdFloor::NOT_READY);
  // At 10.5 s the second H has failed and M is not asked again until about 11, so the walk still
  // stands on HIGH when the old M answer comes in.
  EXPECT_EQ(ads->targetLoadingRewardAdFloor, AdFloor::HIGH);
  // Runs to 17 s: M is requested again at about 11 and, with its latency of 5 s, answers at about
  // 16.
  Seconds(6.5);
  EXPECT_EQ(ads->currentLoadedRewardAdFloor, AdFloor::MEDIUM);
}

TEST_F(WaterfallTest, RetryDelaysRunOnGameTime) {
  auto s = ads_test::QuickServices();
  s.EditUnit("inter-normal").fillRate = 0;
  Make(s);
  // Lets the first load fail before time is frozen, so that it is the retry delay that stands
  // still.
  Seconds(0.1);
  world().time().timeScale = 0;
  Seconds(10);
  EXPECT_EQ(Requests("INTER").size(), 1u);
  world().time().timeScale = 1;
  Seconds(2.1);
  EXPECT_EQ(Requests("INTER").size(), 2u);
}

}  // namespace

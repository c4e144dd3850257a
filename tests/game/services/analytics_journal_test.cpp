/*
 * Checks what ad activity leaves behind in the analytics journal, the log and the simulator's
 * record stream. The journal and log cases build the ad manager's objects in code and run once
 * with the analytics service available and once without. The two demo cases start from an empty
 * world instead: one builds the demo in code and plays it for a minute, the other loads the demo's
 * scene file and checks its references. Order matters throughout, since sinks are attached before
 * the objects whose start they observe.
 */
#include "engine/data/scene_loader.hpp"
#include "engine/platform/paths.hpp"
#include "game/demo/ads_demo.hpp"
#include "game/services/native_banner.hpp"
#include "tests/game/services/ads_scene.hpp"

#include <nlohmann/json.hpp>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "engine/core/log.hpp"

namespace {

using ads_test::AdsTest;

// Pairs each event name with whether collection was enabled when it was recorded, so a test can
// compare order and flag in one go.
class AnalyticsJournalTest : public AdsTest {
 protected:
  // The game's own events; the revenue reports of the ads have their own tests.
  std::vector<std::pair<std::string, bool>> Journal() {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& r : sim().analyticsJournal())
      if (r.name != "ad_impression") out.emplace_back(r.name, r.collectionEnabled);
    return out;
  }
};

// Events are journalled even when the dependencies are missing; what differs between the two runs
// is the collection flag. The first event carries false in both, because it is logged before the
// readiness answer.
TEST_F(AnalyticsJournalTest, ScriptedRunLeavesItsEventsInOrder) {
  for (const bool available : {true, false}) {
    SCOPED_TRACE(available ? "service ready" : "dependencies missing");
    auto s = ads_test::QuickServices();
    s.analyticsAvailable = available;
    s.EditUnit("reward-normal").latency = 5;  // not loaded again before the second request
    Make(s);
    auto* log = game::FirebaseLog::Instance();
    log->LogEvent("START_MISSION_1");  // before the readiness check has answered
    // Lets the readiness answer arrive before the next events, so that their flag is settled.
    Seconds(0.5);
    sim().WaitForWorkers();
    log->LogEvent("PRANK_PICK_BananaPeel");
    log->LogEvent("PRANK_PICK_BananaPeel");
    ads->indexShowNative = 1;
    ads->ShowInterstitial();
    Seconds(2);
    // By now 7.5 s have been stepped since the start, more than the unit's 5 s latency, so the
    // first rewarded request finds an ad.
    Seconds(5);  // the first rewarded ad loads
    ads->ShowRewarded([](bool) {});
    Seconds(2);
    // Just 2 s have passed since the first request and a new load takes 5 s, so the expected
    // journal holds a single SHOW_REWARDED.
    ads->ShowRewarded([](bool) {});  // nothing loaded again yet: no event
    log->LogEvent("");
    const bool on = available;
    EXPECT_EQ(Journal(), (std::vector<std::pair<std::string, bool>>{{"START_MISSION_1", false},
                                                                     {"PRANK_PICK_BananaPeel", on},
                                                                     {"PRANK_PICK_BananaPeel", on},
                                                                     {"SHOW_INTER", on},
                                                                     {"SHOW_REWARDED", on},
                                                                     {"", on}}));
  }
}

// Deliberately not an error when all is well: the readiness answer is logged as news when the
// service is ready and as an error only when its dependencies are missing.
TEST_F(AnalyticsJournalTest, ReadinessIsNewsWhenReadyAndAnErrorWhenNot) {
  for (const bool available : {true, false}) {
    SCOPED_TRACE(available ? "service ready" : "dependencies missing");
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    // Attached before Make so that messages from startup are caught as well. The buffer keeps the
    // latest 256 messages.
    engine::Log().sinks().push_back(sink);
    auto s = ads_test::QuickServices();
    s.analyticsAvailable = available;
    Make(s);
    Seconds(0.5);
    sim().WaitForWorkers();
    // Further frames after the workers are done, so that an answer waiting for the main loop is
    // handled before the world ends.
    Seconds(0.1);
    Clear();
    // Removes the last sink in the list, which is this one as long as nothing else has added a
    // sink since. Leaving it would carry it into the next round.
    engine::Log().sinks().pop_back();
    std::vector<spdlog::level::level_enum> levels;
    // The payload is a view without a guaranteed terminator, hence the explicit size. Comparing
    // whole vectors also demands exactly one such line: a repeated answer fails as much as a
    // missing one.
    for (const auto& m : sink->last_raw())
      if (std::string_view(m.payload.data(), m.payload.size()).starts_with("Analytics: ")) levels.push_back(m.level);
    EXPECT_EQ(levels, std::vector<spdlog::level::level_enum>{available ? spdlog::level::info : spdlog::level::err});
  }
}

// The demo scene run for a minute: every format loads, shows, closes and pays, and the records
// say so.
TEST_F(AnalyticsJournalTest, AdsDemoRunsEveryFormatAndLogsIt) {
  auto s = engine::platform::LoadSimulatorSettings(engine::platform::GetPaths().assets / "settings/services.json");
  s.analyticsFile.clear();
  MakeEmpty(s);
  std::vector<nlohmann::json> records;
  // Set before the demo is built, so the records of its first loads are kept too.
  sim().SetRecordSink([&](const nlohmann::json& record) { records.push_back(record); });
  game::BuildAdsDemo(world());
  auto* demo = world().FindObjectOfType<game::AdsDemo>();
  ASSERT_TRUE(demo);
  // 3600 frames of 1/60 s make the 60 s run.
  world().StepFrames(3600, 1.0 / 60.0);
  EXPECT_EQ(demo->appOpenDone, 1);
  EXPECT_EQ(demo->interstitialsEnded, 2);
  EXPECT_EQ(demo->rewardsEarned, 2);
  auto count = [&](const char* service, const char* event) {
    int n = 0;
    // The defaults let records without a service or event field count as no match instead of
    // throwing.
    for (const auto& r : records) n += r.value("service", "") == service && r.value("event", "") == event;
    return n;
  };
  // A lower bound, since an ad loaded ahead need not be shown before the minute ends; the
  // displayed, hidden and paid counts are exact.
  EXPECT_GE(count("mediation", "loaded"), 4);
  EXPECT_EQ(count("mediation", "displayed"), 4);
  EXPECT_EQ(count("mediation", "hidden"), 4);
  EXPECT_EQ(count("mediation", "revenue_paid"), 4);
  EXPECT_EQ(count("mobileAds", "displayed"), 1) << "the app-open ad";
  EXPECT_GE(count("mobileAds", "revenue_paid"), 3) << "app-open, banner and rectangle";
  EXPECT_EQ(count("java", "native_closed"), 1);
  EXPECT_EQ(count("java", "revenue_paid"), 2) << "the native full-screen ad and the native banner";
  int showInter = 0, showRewarded = 0;
  for (const auto& r : records)
    if (r.value("source", "") == "analytics") {
      showInter += r["name"] == "SHOW_INTER";
      showRewarded += r["name"] == "SHOW_REWARDED";
    }
  EXPECT_EQ(showInter, 2);
  EXPECT_EQ(showRewarded, 2);
}

}  // namespace

namespace {

// Starts from an empty world, so the manager found through its static instance is the one the
// scene file brought, with its references resolved by the loader.
TEST_F(AnalyticsJournalTest, AdsDemoSceneFileWiresTheSameObjects) {
  MakeEmpty(ads_test::QuickServices());
  const engine::data::LoadStatus status = engine::data::LoadScene("AdsDemo");
  ASSERT_TRUE(status.ok) << status.message;
  game::ManagerAds* manager = game::ManagerAds::ins;
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->timeShowAds, 5);
  EXPECT_EQ(manager->indexShowNative, 1);
  ASSERT_TRUE(manager->nativeInterIngame1);
  EXPECT_EQ(manager->nativeInterIngame1->name(), "NativeInterIngame1");
  EXPECT_EQ(manager->nativeInterIngame2->name(), "NativeInterIngame2");
  ASSERT_TRUE(manager->bannerMRec);
  ASSERT_TRUE(manager->canvasChe);
  EXPECT_FALSE(manager->canvasChe->activeSelf());
  EXPECT_TRUE(world().FindObjectOfType<game::AdsDemo>());
  EXPECT_TRUE(world().FindObjectOfType<game::NativeBanner>());
  EXPECT_EQ(manager->interstitialAdUnitId, "inter-normal") << "unit ids come from the services settings";
}

}  // namespace

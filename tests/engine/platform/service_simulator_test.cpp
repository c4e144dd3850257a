/*
 * Drives the service simulator on a clock that the tests move by hand, and checks which callbacks
 * arrive, in what order and at what time. A request is queued with a latency and answered by the
 * first pump at or after its due time, so nothing here waits on real time except the worker thread
 * test. Most tests start from the same settings, attach a probe that writes callbacks down as
 * strings, pump to a chosen time and compare the list. Ads, consent, remote config, analytics and
 * the main thread dispatcher share one simulator and its clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/paths.hpp"
#include "engine/platform/services/simulator.hpp"

namespace {

using namespace engine::platform;

// Shared base settings, with times chosen so that outcomes are easy to place: a load takes 0.5 s,
// a full-screen ad counts down for 5 s and closes 0.5 s later, and an early close comes at 2 s,
// before the countdown ends. With initLatency at 0, one pump at the current time finishes
// initialisation.
SimulatorSettings Quiet() {
  SimulatorSettings s;
  s.analyticsFile.clear();
  s.initLatency = 0;
  s.defaults.latency = 0.5;
  s.adSeconds = 5;
  s.closeAfterCountdown = 0.5;
  s.closeEarlyAfter = 2;
  return s;
}

// Pumps a simulator every 0.1 s up to `until`.
void RunTo(ServiceSimulator& sim, double until) {
  // The first pump repeats the current time, which delivers work that is already due. The 1e-9
  // absorbs the error of adding 0.1 repeatedly, so the pump at `until` itself is not lost.
  for (double t = sim.now(); t <= until + 1e-9; t += 0.1) sim.Pump(t);
}

// Joins the operations recorded for one service with spaces, in call order, so that a test can
// compare them as one string.
std::string Ops(const ServiceSimulator& sim, const std::string& service) {
  std::string s;
  for (const auto& c : sim.calls())
    if (c.service == service) s += (s.empty() ? "" : " ") + c.op;
  return s;
}

// Turns mediation callbacks into an ordered list of strings, so one comparison checks both which
// events came and their order.
struct MediationProbe {
  std::vector<std::string> events;
  MediationListener Listener() {
    MediationListener l;
    // The callbacks capture this probe's address, so it must stay in place for as long as the
    // simulator is pumped.
    l.onLoaded = [this](const std::string& u, const AdInfo&) { events.push_back("loaded " + u); };
    l.onLoadFailed = [this](const std::string& u, const std::string&) { events.push_back("failed " + u); };
    l.onDisplayed = [this](const std::string& u, const AdInfo&) { events.push_back("displayed " + u); };
    l.onDisplayFailed = [this](const std::string& u, const std::string&, const AdInfo&) {
      events.push_back("display_failed " + u);
    };
    // std::to_string writes six decimals, so a revenue of 0.001 reads "paid 0.001000". Expected
    // lists build their text the same way.
    l.onRevenuePaid = [this](const std::string&, const AdInfo& i) { events.push_back("paid " + std::to_string(i.revenue)); };
    l.onRewardReceived = [this](const std::string& u, const AdReward&, const AdInfo&) { events.push_back("reward " + u); };
    l.onHidden = [this](const std::string& u, const AdInfo&) { events.push_back("hidden " + u); };
    return l;
  }
};

void Initialize(ServiceSimulator& sim) {
  // The request only queues the answer; the pump below delivers it without moving the clock.
  sim.services().mediation->Initialize([] {});
  sim.Pump(sim.now());
}

TEST(ServiceSimulatorTest, AnswersComeAfterTheUnitLatencyOnThePumpedClock) {
  ServiceSimulator sim(Quiet());
  Initialize(sim);
  MediationProbe probe;
  sim.services().mediation->SetRewardedListener(probe.Listener());
  sim.services().mediation->LoadRewarded("R");
  // The load was asked for at time 0 with a latency of 0.5, so a pump at 0.49 must stay silent and
  // one at exactly 0.5 must answer.
  sim.Pump(0.49);
  EXPECT_TRUE(probe.events.empty());
  sim.Pump(0.5);
  EXPECT_EQ(probe.events, std::vector<std::string>{"loaded R"});
}

TEST(ServiceSimulatorTest, LoadOutcomesFollowTheScriptThenTheKnobs) {
  // One row of the table: setUp changes the settings or the script, then the unit is loaded
  // `loads` times and the whole event list is compared.
  struct Case {
    const char* name;
    std::function<void(SimulatorSettings&, ServiceSimulator&)> setUp;
    std::string unit;
    int loads;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"fills", [](SimulatorSettings&, ServiceSimulator&) {}, "U", 1, {"loaded U"}},
      {"no fill", [](SimulatorSettings& s, ServiceSimulator&) { s.units["U"].fillRate = 0; }, "U", 1, {"failed U"}},
      {"first loads fail",
       [](SimulatorSettings& s, ServiceSimulator&) { s.units["U"].failFirstLoads = 2; },
       "U",
       3,
       {"failed U", "failed U", "loaded U"}},
      {"unit never answers", [](SimulatorSettings& s, ServiceSimulator&) { s.units["U"].neverAnswers = true; }, "U", 1, {}},
      {"script beats knobs",
       [](SimulatorSettings&, ServiceSimulator& sim) { sim.ScriptLoads("U", {LoadOutcome::NoFill, LoadOutcome::Fill}); },
       "U",
       3,
       {"failed U", "loaded U", "loaded U"}},
      {"empty unit id", [](SimulatorSettings&, ServiceSimulator&) {}, "", 1, {"failed "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceSimulator sim(Quiet());
    Initialize(sim);
    // The settings are changed on the running simulator, after its construction, so these rows
    // also show that later changes take effect. Scripted outcomes are used up one per load: with
    // NoFill and Fill queued, the third load falls back to the settings and fills.
    c.setUp(sim.settings(), sim);
    MediationProbe probe;
    sim.services().mediation->SetInterstitialListener(probe.Listener());
    for (int i = 0; i < c.loads; ++i) {
      sim.services().mediation->LoadInterstitial(c.unit);
      // One second is longer than the 0.5 s latency, so each load is answered before the next
      // begins. Without the wait, the repeated loads would meet the rule that a unit in flight is
      // answered once.
      RunTo(sim, sim.now() + 1);
    }
    EXPECT_EQ(probe.events, c.expected);
  }
}

TEST(ServiceSimulatorTest, DeadNetworkAnswersNothingAtAll) {
  SimulatorSettings s = Quiet();
  s.neverAnswers = true;
  ServiceSimulator sim(s);
  bool initialised = false;
  sim.services().mediation->Initialize([&] { initialised = true; });
  sim.services().mobileAds->Initialize([&] { initialised = true; });
  RunTo(sim, 100);
  EXPECT_FALSE(initialised);
  // The call is still recorded although no answer comes, so the record tells what was asked, not
  // what succeeded.
  EXPECT_EQ(Ops(sim, "mediation"), "initialize");
}

TEST(ServiceSimulatorTest, ALoadOfAUnitInFlightIsAnsweredOnce) {
  ServiceSimulator sim(Quiet());
  Initialize(sim);
  MediationProbe probe;
  sim.services().mediation->SetRewardedListener(probe.Listener());
  sim.services().mediation->LoadRewarded("R");
  // The second request comes before any pump, while the first is still waiting, and must not add a
  // second answer.
  sim.services().mediation->LoadRewarded("R");
  RunTo(sim, 2);
  EXPECT_EQ(probe.events, std::vector<std::string>{"loaded R"});
}

TEST(ServiceSimulatorTest, FullScreenAdPlaysTheUsersChoice) {
  struct Case {
    const char* name;
    // A scripted outcome applies to this show and wins over `choice`; nullopt leaves the decision
    // to the setting.
    std::optional<ShowOutcome> scripted;
    UserChoice choice;
    std::vector<std::string> expected;
  };
  // Payment follows display directly and does not depend on the reward, so an ad closed early is
  // still paid for.
  const std::string paid = "paid " + std::to_string(0.001);
  const std::vector<Case> cases = {
      {"watched", std::nullopt, UserChoice::WatchToEnd, {"loaded R", "displayed R", paid, "reward R", "hidden R"}},
      {"closed early", std::nullopt, UserChoice::CloseEarly, {"loaded R", "displayed R", paid, "hidden R"}},
      {"scripted early close beats the knob", ShowOutcome::CloseEarly, UserChoice::WatchToEnd,
       {"loaded R", "displayed R", paid, "hidden R"}},
      {"display fails", ShowOutcome::DisplayFail, UserChoice::WatchToEnd, {"loaded R", "display_failed R"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatorSettings s = Quiet();
    s.rewardedChoice = c.choice;
    ServiceSimulator sim(s);
    Initialize(sim);
    if (c.scripted) sim.ScriptShows("R", {*c.scripted});
    MediationProbe probe;
    sim.services().mediation->SetRewardedListener(probe.Listener());
    sim.services().mediation->LoadRewarded("R");
    RunTo(sim, 1);
    sim.services().mediation->ShowRewarded("R");
    // Even the longest row, 5 s of countdown and 0.5 s to close, is over well before 20 s, so the
    // overlay must be empty afterwards.
    RunTo(sim, 20);
    EXPECT_EQ(probe.events, c.expected);
    EXPECT_FALSE(sim.overlay().fullScreen);
  }
}

TEST(ServiceSimulatorTest, RewardComesWhenTheCountdownEndsAndTheCloseButtonEndsTheAd) {
  SimulatorSettings s = Quiet();
  // StayOpen keeps the ad up after its countdown, which separates the reward from the close.
  s.rewardedChoice = UserChoice::StayOpen;
  ServiceSimulator sim(s);
  Initialize(sim);
  MediationProbe probe;
  sim.services().mediation->SetRewardedListener(probe.Listener());
  sim.services().mediation->LoadRewarded("R");
  RunTo(sim, 1);
  sim.services().mediation->ShowRewarded("R");
  // The ad was shown at about 1 s and counts down for 5 s, so the reward is due at about 6 s: not
  // yet at 5.9, but there at 6.1.
  RunTo(sim, 5.9);
  ASSERT_TRUE(sim.overlay().fullScreen);
  EXPECT_EQ(sim.overlay().fullScreen->kind, "rewarded");
  EXPECT_EQ(probe.events.back(), "paid " + std::to_string(0.001));
  RunTo(sim, 6.1);
  EXPECT_EQ(probe.events.back(), "reward R");
  RunTo(sim, 60);
  ASSERT_TRUE(sim.overlay().fullScreen) << "the user has not pressed close";
  // Closing by hand needs a pump before the hidden event is checked, like the other answers.
  sim.UserCloses();
  sim.Pump(60.1);
  EXPECT_EQ(probe.events.back(), "hidden R");
  EXPECT_FALSE(sim.overlay().fullScreen);
}

TEST(ServiceSimulatorTest, ShowingWithNothingLoadedOrOverAnotherAdFailsToDisplay) {
  ServiceSimulator sim(Quiet());
  Initialize(sim);
  MediationProbe probe;
  sim.services().mediation->SetInterstitialListener(probe.Listener());
  // Nothing is loaded yet, so this show fails, and its event comes ahead of both load answers.
  sim.services().mediation->ShowInterstitial("I");
  sim.services().mediation->LoadInterstitial("I");
  sim.services().mediation->LoadInterstitial("J");
  RunTo(sim, 1);
  sim.services().mediation->ShowInterstitial("I");
  sim.services().mediation->ShowInterstitial("J");
  RunTo(sim, 1.2);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"display_failed I", "loaded I", "loaded J", "displayed I",
                                                   "paid " + std::to_string(0.001), "display_failed J"}));
}

TEST(ServiceSimulatorTest, BannerViewShowsItselfWhenItsAdArrivesUnlessHidden) {
  ServiceSimulator sim(Quiet());
  auto* ads = sim.services().mobileAds;
  auto shown = ads->CreateBannerView("B", {320, 50}, {true, 0, 0});
  auto hidden = ads->CreateBannerView("M", kMediumRectangle, {false, 10, 20});
  int paid = 0;
  // The value is in millionths, so 1000 here is the 0.001 that mediation reports as revenue.
  shown->onPaid = [&](const AdValue& v) { paid += static_cast<int>(v.valueMicros); };
  // Hiding before the load must win over the automatic show, yet the ad still arrives: HasResponse
  // is true while the view stays invisible.
  hidden->Hide();
  shown->Load({});
  hidden->Load({});
  RunTo(sim, 1);
  auto views = sim.overlay().banners;
  ASSERT_EQ(views.size(), 2u);
  EXPECT_TRUE(views[0].visible);
  EXPECT_TRUE(views[0].anchoredBottom);
  EXPECT_FALSE(views[1].visible);
  EXPECT_TRUE(hidden->HasResponse());
  EXPECT_EQ(paid, 1000);
  hidden->Show();
  hidden->SetPosition(75, 30);
  // `views` is a copy, so it has to be read again to see the new position and visibility. Entries
  // keep the order in which the views were created.
  views = sim.overlay().banners;
  EXPECT_TRUE(views[1].visible);
  EXPECT_EQ(views[1].x, 75);
  EXPECT_EQ(views[1].width, 300);
  EXPECT_EQ(ads->DeviceSafeWidthDp(), 1280);
}

TEST(ServiceSimulatorTest, ConsentFormAnswerReachesTheMakersSettingsStore) {
  struct Case {
    bool consents;
    std::string formError;
    std::string updateError;
    std::string stored;
    std::string result;
  };
  const std::vector<Case> cases = {
      {true, "", "", "2~2878.3300~dv.1", "dismissed"},
      {false, "", "", "", "dismissed"},
      {true, "form broke", "", "<none>", "error form broke"},
      {true, "", "offline", "<none>", "update error offline"},
  };
  for (const Case& c : cases) {
    SimulatorSettings s = Quiet();
    s.consent.userConsents = c.consents;
    s.consent.formError = c.formError;
    s.consent.updateError = c.updateError;
    // An old answer is put in first, so the error rows prove that it is gone after the reset and
    // not just left as it was.
    s.settingsStore["IABTCF_AddtlConsent"] = "old";
    ServiceSimulator sim(s);
    ConsentInformation& consent = sim.services().mobileAds->Consent();
    std::string result;
    consent.Reset();
    // An update error ends the flow here. The form is asked for only after a good update, so the
    // offline row never puts it on screen.
    consent.Update(false, [&](std::optional<std::string> error) {
      if (error) {
        result = "update error " + *error;
        return;
      }
      consent.LoadAndShowConsentFormIfRequired([&](std::optional<std::string> e) { result = e ? "error " + *e : "dismissed"; });
    });
    RunTo(sim, 0.5);
    // At 0.5 s the form is up in each row whose update worked, even the one where the form itself
    // later fails.
    EXPECT_EQ(sim.overlay().consentFormUp, c.updateError.empty());
    RunTo(sim, 5);
    EXPECT_FALSE(sim.overlay().consentFormUp);
    EXPECT_EQ(result, c.result);
    auto it = sim.settingsStore().find("IABTCF_AddtlConsent");
    EXPECT_EQ(it == sim.settingsStore().end() ? "<none>" : it->second, c.stored);
  }
}

TEST(ServiceSimulatorTest, RemoteConfigFetchEndsAsTheKnobSays) {
  struct Case {
    std::string outcome, task;
    // nullopt means that the callback is not called at all, unlike a task that faults or is
    // cancelled.
    std::optional<TaskOutcome> expectedTask;
    FetchStatus status;
    FetchFailureReason reason;
    int64_t timeShowAds;  // after activation
  };
  const std::vector<Case> cases = {
      {"success", "completed", TaskOutcome::Completed, FetchStatus::Success, FetchFailureReason::None, 45},
      {"throttled", "faulted", TaskOutcome::Faulted, FetchStatus::Failure, FetchFailureReason::Throttled, 0},
      {"error", "completed", TaskOutcome::Completed, FetchStatus::Failure, FetchFailureReason::Error, 0},
      {"invalid", "cancelled", TaskOutcome::Cancelled, FetchStatus::Failure, FetchFailureReason::Invalid, 0},
      {"pending", "completed", TaskOutcome::Completed, FetchStatus::Pending, FetchFailureReason::None, 0},
      {"never", "completed", std::nullopt, FetchStatus::Pending, FetchFailureReason::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    SimulatorSettings s = Quiet();
    s.remoteConfig.outcome = c.outcome;
    s.remoteConfig.task = c.task;
    s.remoteConfig.values = {{"Time_Show_Ads", "45"}, {"activeNative", "true"}, {"ctaPos", "top"}};
    ServiceSimulator sim(s);
    RemoteConfig* rc = sim.services().remoteConfig;
    std::optional<TaskOutcome> task;
    rc->FetchAsync(0, [&](TaskOutcome t) {
      task = t;
      // Fetched values become readable only through activation, which runs only on success. This
      // is why each other row reads 0 for Time_Show_Ads.
      if (rc->Info().lastFetchStatus == FetchStatus::Success) rc->ActivateAsync([](bool) {});
    });
    RunTo(sim, 3);
    EXPECT_EQ(task, c.expectedTask);
    EXPECT_EQ(rc->Info().lastFetchStatus, c.status);
    EXPECT_EQ(rc->Info().lastFetchFailureReason, c.reason);
    EXPECT_EQ(rc->GetLong("Time_Show_Ads"), c.timeShowAds);
    // Only the success row has a nonzero timeShowAds, so that number also tells whether
    // activeNative should read true.
    EXPECT_EQ(rc->GetBool("activeNative"), c.timeShowAds != 0);
    EXPECT_EQ(rc->GetLong("indexTypeShow"), 0) << "a key the server does not define reads 0";
    EXPECT_EQ(rc->GetString("setCloseButtonSize"), "");
  }
}

TEST(ServiceSimulatorTest, AnalyticsJournalAndFileHoldEveryEventWithItsParameters) {
  const auto dir = std::filesystem::temp_directory_path() / "larkwood-services-analytics-test";
  std::filesystem::remove_all(dir);
  // The data directory is shared by the whole process, so the old one is kept and put back for the
  // tests that follow.
  const auto previous = GetPaths().data;
  SetDataDir(dir);
  {
    // The inner block destroys the simulator before the directory is switched back and deleted.
    SimulatorSettings s = Quiet();
    s.analyticsFile = "analytics.jsonl";
    ServiceSimulator sim(s);
    Analytics* a = sim.services().analytics;
    std::vector<std::string> sink;
    sim.SetRecordSink([&](const nlohmann::json& record) { sink.push_back(record.dump()); });
    a->SetAnalyticsCollectionEnabled(false);
    a->LogEvent("SHOW_INTER");
    a->LogEvent("SHOW_INTER");
    a->SetAnalyticsCollectionEnabled(true);
    a->LogEvent("ad_impression", {{"ad_source", std::string("mobileads")}, {"value", 0.25}});
    const auto journal = sim.analyticsJournal();
    ASSERT_EQ(journal.size(), 3u);
    // Events logged while collection is off are still recorded, with the flag as it stood at that
    // moment: false for the first, true for the third.
    EXPECT_FALSE(journal[0].collectionEnabled);
    EXPECT_TRUE(journal[2].collectionEnabled);
    EXPECT_EQ(std::get<double>(journal[2].parameters[1].value), 0.25);
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // The file holds one JSON object per line and is read while the simulator still lives, so each
    // event must be written out when it is logged.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["name"], "SHOW_INTER");
    EXPECT_EQ(lines[2]["params"]["ad_source"], "mobileads");
    EXPECT_EQ(lines[2]["params"]["value"], 0.25);
    EXPECT_EQ(sink.size(), 3u);
  }
  SetDataDir(previous);
  std::filesystem::remove_all(dir);
}

// The continuation runs on a worker, and has finished when the pump that answered returns, even
// when the worker is slow to run (a loaded machine): what it queues runs in the next pump.
TEST(ServiceSimulatorTest, DependencyCheckContinuesOnAWorkerThreadDoneWithinItsPump) {
  for (bool available : {true, false}) {
    SimulatorSettings s = Quiet();
    s.analyticsAvailable = available;
    s.analyticsCheckSeconds = 0.2;
    ServiceSimulator sim(s);
    Analytics* analytics = sim.services().analytics;
    std::thread::id ranOn;
    std::atomic<bool> answered = false;
    std::optional<DependencyStatus> status;
    analytics->CheckAndFixDependenciesAsync([&](DependencyStatus st) {
      // The delay makes a pump that does not wait for the worker return too early, and the check
      // on `answered` would then fail.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ranOn = std::this_thread::get_id();
      status = st;
      analytics->SetAnalyticsCollectionEnabled(true);
      // Set last: a reader that sees true in this atomic also sees the plain writes to ranOn and
      // status before it.
      answered = true;
    });
    sim.Pump(0.1);
    EXPECT_FALSE(answered.load());
    sim.Pump(0.2);
    ASSERT_TRUE(answered.load()) << "the continuation has not finished when its pump returns";
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(*status == DependencyStatus::Available, available);
    EXPECT_TRUE(sim.Calls("analytics", "collection").empty()) << "queued from the worker: the next pump's";
    sim.Pump(0.3);
    EXPECT_EQ(sim.Calls("analytics", "collection").size(), 1u);
  }
}

TEST(ServiceSimulatorTest, DispatcherAndAppStateEventsRunOnTheNextPump) {
  ServiceSimulator sim(Quiet());
  std::vector<std::string> seen;
  std::thread worker([&] { sim.services().mainThread->Enqueue([&] { seen.push_back("from worker"); }); });
  // Joining first fixes the order, so the worker's entry is queued ahead of the app state change.
  worker.join();
  const int id = sim.services().device->SubscribeAppState([&](AppState st) { seen.push_back(AppStateName(st)); });
  sim.SetAppState(AppState::Background);
  EXPECT_TRUE(seen.empty());
  sim.Pump(0.1);
  sim.services().device->UnsubscribeAppState(id);
  // The subscription has ended by now, so Foreground must not appear in the final list.
  sim.SetAppState(AppState::Foreground);
  sim.Pump(0.2);
  EXPECT_EQ(seen, (std::vector<std::string>{"from worker", "Background"}));
}

}  // namespace

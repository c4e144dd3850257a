/*
 * Shows full-screen ads against a simulated ad service and checks what came on screen, how often
 * the caller was called back and what state was left behind. A test adjusts the simulator's units,
 * builds the scene with Make, steps time with Seconds, forces the fields that drive the choice of
 * ad and then asks for a show. The simulator's call log is the evidence for what was shown and in
 * which order. The later tests watch the world's time scale, which ads and pausing popups hold at
 * zero together.
 */
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/services/ads_scene.hpp"

namespace {

using ads_test::AdsTest;
using engine::platform::ShowOutcome;

// Adds a reader of the simulator's call log to the shared ads fixture, so that a whole sequence of
// shows can be compared as one short string.
class ShowInterstitialTest : public AdsTest {
 protected:
  // What was put on screen since call number `from`: "inter", "native1", "native2".
  std::string Shown(size_t from) {
    std::string s;
    const auto& calls = sim().calls();
    // Starting at `from` leaves out whatever was logged while the scene was set up. A mediated
    // show followed by the first native one reads "inter native1".
    for (size_t i = from; i < calls.size(); ++i) {
      const auto& c = calls[i];
      std::string what;
      if (c.service == "mediation" && c.op == "show") what = "inter";
      // A native unit with another name is passed through as it is, so an unexpected show appears
      // in the failed comparison instead of being dropped.
      if (c.service == "java" && c.op == "showNativeFull")
        what = c.detail == "NativeInterIngame1" ? "native1" : c.detail == "NativeInterIngame2" ? "native2" : c.detail;
      if (!what.empty()) s += (s.empty() ? "" : " ") + what;
    }
    return s;
  }
};

// Each row names only what differs from the defaults: everything loaded, gate open, natives
// switched on, type 0. The checks after the show are the same for all rows, so a new case needs
// just its inputs, the expected string and the expected event count.
TEST_F(ShowInterstitialTest, DecisionTable) {
  struct Case {
    const char* name;
    bool marketing = false;
    bool vietnamese = false;
    int indexShowNative = 0;
    int indexTypeShow = 0;
    bool interLoaded = true;
    bool native1Loaded = true;
    bool native2Loaded = true;
    bool native1Present = true;
    bool gateOpen = true;
    bool showNative = true;
    // Left empty, the simulator decides the outcome itself; a value is scripted for one show of
    // that unit.
    std::optional<ShowOutcome> interShow = std::nullopt;
    std::optional<ShowOutcome> native1Show = std::nullopt;
    std::string shown = {};
    // Expected number of SHOW_INTER events. It counts attempts: the row where the mediated ad
    // fails to display still expects 1.
    int showInter = 0;
  };
  const ShowOutcome fail = ShowOutcome::DisplayFail;
  const std::vector<Case> cases = {
      {.name = "marketing build", .marketing = true, .shown = "", .showInter = 0},
      {.name = "Vietnamese: mediated alone", .vietnamese = true, .shown = "inter", .showInter = 1},
      {.name = "mediated alone while indexShowNative > 0", .indexShowNative = 2, .shown = "inter", .showInter = 1},
      {.name = "type 1: two natives", .indexTypeShow = 1, .shown = "native1 native2"},
      {.name = "type 1: second native not loaded", .indexTypeShow = 1, .native2Loaded = false, .shown = "native1"},
      {.name = "type 2: mediated alone", .indexTypeShow = 2, .shown = "inter", .showInter = 1},
      {.name = "type 0: mediated then native", .shown = "inter native1", .showInter = 1},
      {.name = "type 0, nothing mediated loaded: native only", .interLoaded = false, .shown = "native1"},
      {.name = "type 0, gate closed: native only", .gateOpen = false, .shown = "native1"},
      {.name = "Vietnamese, gate closed: nothing", .vietnamese = true, .gateOpen = false, .shown = ""},
      {.name = "type 1, first native missing: mediated", .indexTypeShow = 1, .native1Present = false, .shown = "inter",
       .showInter = 1},
      {.name = "type 0, mediated fails to display: native follows", .interShow = fail, .shown = "inter native1",
       .showInter = 1},
      {.name = "type 1, first native fails to show", .indexTypeShow = 1, .native1Show = fail, .shown = "native1"},
      {.name = "type 1, natives switched off", .indexTypeShow = 1, .showNative = false, .shown = ""},
      {.name = "type 0, no native loaded", .native1Loaded = false, .shown = "inter", .showInter = 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh settings for each row, so that a fill rate set to zero in one row does not carry over
    // to the next.
    auto s = ads_test::QuickServices();
    if (c.vietnamese) s.device.language = "Vietnamese";
    if (!c.interLoaded) s.EditUnit("inter-normal").fillRate = 0;
    if (!c.native1Loaded) s.EditUnit("NativeInterIngame1").fillRate = 0;
    if (!c.native2Loaded) s.EditUnit("NativeInterIngame2").fillRate = 0;
    Make(s, c.marketing);
    if (c.interShow) sim().ScriptShows("inter-normal", {*c.interShow});
    if (c.native1Show) sim().ScriptShows("NativeInterIngame1", {*c.native1Show});
    // A missing native differs from one that failed to load: with the reference cleared, type 1
    // falls back to the mediated ad.
    if (!c.native1Present) ads->nativeInterIngame1 = nullptr;
    Seconds(1);
    // These fields are written after the scene has run for a second, so that nothing done at
    // start-up can replace the row's values.
    ads->indexShowNative = c.indexShowNative;
    ads->indexTypeShow = c.indexTypeShow;
    ads->canShowInter = c.gateOpen;
    ads->showNative = c.showNative;
    // Taken right before the request; Shown reads the log from here on.
    const size_t from = sim().calls().size();
    int callbacks = 0;
    ads->ShowInterstitial([&] { ++callbacks; });
    // Long enough for both ads of the longest row to finish, yet short enough that the gate is
    // still expected to be shut afterwards.
    Seconds(10);
    EXPECT_EQ(Shown(from), c.shown);
    // Exactly one callback in each row, also where nothing was shown, because a caller that waits
    // for it would otherwise hang or go on twice.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(AnalyticsCount("SHOW_INTER"), static_cast<size_t>(c.showInter));
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_DOUBLE_EQ(world().time().timeScale, 1.0);
    // A marketing build leaves the ad machinery untouched: the gate stays open, no gate routine
    // starts and mediation is not even initialized.
    if (c.marketing) {
      EXPECT_TRUE(ads->canShowInter);
      EXPECT_FALSE(ads->IsRoutineRunning(ads->corCanShowInter));
      EXPECT_EQ(Count("mediation", "initialize"), 0u);
    } else {
      // The gate shuts even if no ad appeared. With type 1 and natives switched off it starts
      // open, nothing is shown, and it is still closed here with its routine running.
      EXPECT_FALSE(ads->canShowInter) << "the gate waits timeShowAds";
      EXPECT_TRUE(ads->IsRoutineRunning(ads->corCanShowInter));
      EXPECT_TRUE(BottomBannerVisible());
    }
    // A mediated show uses up one count of indexShowNative, so the row that starts with 2 must end
    // with 1.
    if (c.indexShowNative > 0 && c.showInter) {
      EXPECT_EQ(ads->indexShowNative, c.indexShowNative - 1);
    }
  }
}

TEST_F(ShowInterstitialTest, GateOpensTimeShowAdsSecondsAfterTheSequenceEnds) {
  Make(ads_test::QuickServices());
  Seconds(1);
  // Any value above zero selects the mediated ad alone, which keeps the sequence down to one ad.
  ads->indexShowNative = 5;
  ads->timeShowAds = 30;
  ads->ShowInterstitial();
  Seconds(1.5);  // watched and closed
  EXPECT_FALSE(ads->canShowInter);
  Seconds(29);
  EXPECT_FALSE(ads->canShowInter);
  Seconds(1);
  EXPECT_TRUE(ads->canShowInter);
}

TEST_F(ShowInterstitialTest, ALaterFailureOfTheNativeAdDoesNotEndTheSequenceAgain) {
  Make(ads_test::QuickServices());
  Seconds(1);
  ads->indexTypeShow = 1;
  int callbacks = 0;
  ads->ShowInterstitial([&] { ++callbacks; });
  Seconds(5);
  ASSERT_EQ(callbacks, 1);
  // Keeps the handle of the gate routine now running, since a second end of the sequence would
  // start another one and change it.
  const auto gate = ads->corCanShowInter;
  // The native's failure handler is still the one this sequence installed.
  sim().settings().EditUnit("NativeInterIngame1").fillRate = 0;
  native1->LoadNativeAd();
  Seconds(1);
  // Proves that the load really failed; without it the two checks below could pass with the
  // handler never having run.
  EXPECT_EQ(Count("java", "native_load_failed"), 1u);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(ads->corCanShowInter, gate) << "no second gate routine";
}

// Type 0 is ready only with the mediated ad loaded, a native alone not being enough. Type 1 is
// ready with either of the two. The type 2 row expects false with both loaded.
TEST_F(ShowInterstitialTest, IsInterstitialReadyFollowsTheMix) {
  struct Case {
    int type;
    // Rows are filled by position: {1, false, true, true} means type 1, mediated not loaded,
    // native loaded, ready expected.
    bool interLoaded, nativeLoaded, ready;
  };
  for (const Case& c : std::vector<Case>{{0, true, true, true},
                                         {0, false, true, false},
                                         {1, false, true, true},
                                         {1, false, false, false},
                                         {1, true, false, true},
                                         {2, true, true, false}}) {
    SCOPED_TRACE(c.type);
    auto s = ads_test::QuickServices();
    if (!c.interLoaded) s.EditUnit("inter-normal").fillRate = 0;
    if (!c.nativeLoaded) s.EditUnit("NativeInterIngame1").fillRate = 0;
    Make(s);
    Seconds(1);
    ads->indexTypeShow = c.type;
    EXPECT_EQ(ads->IsInterstitialReady(), c.ready);
  }
}

}  // namespace

// A native full-screen ad whose library never answers the show: the pause ends after the show's
// time-out, as a failure, and the sequence ends once.
TEST_F(ShowInterstitialTest, NativeShowLeftUnansweredEndsAsAFailureAfterItsTimeout) {
  Make(ads_test::QuickServices());
  Seconds(1);
  // Without a loaded native the request would not reach the show that is meant to go unanswered.
  ASSERT_TRUE(native1->IsNativeFullLoaded());
  ads->indexTypeShow = 1;
  ads->indexShowNative = 0;
  native1->showTimeout = 5;
  // Set only after the ad has loaded, so that the load was answered and the show is the call left
  // hanging.
  sim().settings().EditUnit("NativeInterIngame1").neverAnswers = true;
  int callbacks = 0;
  ads->ShowInterstitial([&] { ++callbacks; });
  EXPECT_DOUBLE_EQ(world().time().timeScale, 0.0);
  // The time-out has to run on real time: with the time scale at 0, a wait on game time would
  // never end. The checks at 4.8 s and 5.2 s enclose the 5 s limit.
  Seconds(4.8);
  EXPECT_DOUBLE_EQ(world().time().timeScale, 0.0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(cover->activeSelf());
  Seconds(0.4);
  EXPECT_DOUBLE_EQ(world().time().timeScale, 1.0);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_FALSE(native1->isShowingFull());
  // The failure's reload is under way, as after any failed show.
  Seconds(11);
  // Whatever the reload does in these further 11 s, it must not run the finished sequence's
  // callback again.
  EXPECT_EQ(callbacks, 1);
}

// The native ad's pause and a pausing popup's are one: neither's end unpauses the other.
TEST_F(ShowInterstitialTest, NativeAdAndPausingPopupHoldOnePause) {
  Make(ads_test::QuickServices());
  engine::GameObject* popupGo = world().CreateGameObject("PopupSetting");
  // Inactive before the component is added, so the popup starts closed and ToggleUI is what opens
  // it.
  popupGo->SetActive(false);
  auto* setting = popupGo->AddComponent<game::PopupSetting>();
  setting->type = game::UIType::Setting;
  auto* ui = world().CreateGameObject("UIManager")->AddComponent<game::UIManager>();
  ui->popupSetting = setting;
  Seconds(1);
  ASSERT_TRUE(native1->IsNativeFullLoaded());

  // The popup first, the ad over it; the popup closes while the ad shows.
  ui->ToggleUI(game::UIType::Setting, true);
  EXPECT_DOUBLE_EQ(world().time().timeScale, 0.0);
  native1->ShowNativeFull();
  ui->ToggleUI(game::UIType::Setting, false);
  // If closing the popup simply wrote 1 to the time scale, the game would run under the ad. The
  // pause has to last until its last holder lets go.
  EXPECT_DOUBLE_EQ(world().time().timeScale, 0.0) << "the ad still shows";
  Seconds(1.5);  // watched and closed
  EXPECT_FALSE(native1->isShowingFull());
  EXPECT_DOUBLE_EQ(world().time().timeScale, 1.0);

  // The ad first, a popup opens under it; the ad closes while the popup is up.
  Seconds(1);
  // The second after the first ad closed is there for its reload; a show needs a loaded ad again.
  ASSERT_TRUE(native1->IsNativeFullLoaded());
  native1->ShowNativeFull();
  Seconds(0.6);  // past the queue's gap after the first popup
  ui->ToggleUI(game::UIType::Setting, true);
  ASSERT_TRUE(setting->gameObject().activeSelf());
  // This makes 1.6 s since the ad was shown, beyond the 1.5 s in which the first one closed, so
  // the ad ends while the popup is still up.
  Seconds(1.0);
  EXPECT_FALSE(native1->isShowingFull());
  EXPECT_DOUBLE_EQ(world().time().timeScale, 0.0) << "the popup still shows";
  ui->ToggleUI(game::UIType::Setting, false);
  EXPECT_DOUBLE_EQ(world().time().timeScale, 1.0);
}

// A mediated interstitial or rewarded ad holds the game's pause while it is on screen, and shares
// it with a pausing popup: game time stands still under the ad, as on the phone.
TEST_F(ShowInterstitialTest, MediatedFullScreenAdsHoldTheGamesPause) {
  struct Case {
    const char* name;
    bool rewarded;
    std::optional<ShowOutcome> show;
    bool popupUnder;  // a pausing popup is open under the ad and closes while it shows
  };
  const std::vector<Case> cases = {
      {"interstitial watched", false, std::nullopt, false},
      {"rewarded watched", true, std::nullopt, false},
      {"interstitial fails to display", false, ShowOutcome::DisplayFail, false},
      {"rewarded over a pausing popup", true, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(ads_test::QuickServices());
    engine::GameObject* popupGo = world().CreateGameObject("PopupSetting");
    popupGo->SetActive(false);
    auto* setting = popupGo->AddComponent<game::PopupSetting>();
    setting->type = game::UIType::Setting;
    auto* ui = world().CreateGameObject("UIManager")->AddComponent<game::UIManager>();
    ui->popupSetting = setting;
    Seconds(1);
    ads->indexShowNative = 5;  // the mediated interstitial alone
    const char* unit = c.rewarded ? "reward-normal" : "inter-normal";
    if (c.show) sim().ScriptShows(unit, {*c.show});
    if (c.popupUnder) ui->ToggleUI(game::UIType::Setting, true);
    int rewards = 0;
    if (c.rewarded) {
      // `earned` adds 1 when true and 0 when false, so a reward given twice would show up as 2.
      ads->ShowRewarded([&](bool earned) { rewards += earned; });
    } else {
      ads->ShowInterstitial();
    }
    // A failed display must give the pause back at once. The row stops here because the checks
    // below need an ad on screen.
    if (c.show == ShowOutcome::DisplayFail) {
      Seconds(0.1);
      EXPECT_FALSE(sim().overlay().fullScreen.has_value());
      EXPECT_DOUBLE_EQ(world().time().timeScale, 1.0);
      continue;
    }
    // No step has been taken since the request, so the ad must go up within the call itself; the
    // pause checks below depend on it.
    ASSERT_TRUE(sim().overlay().fullScreen.has_value());
    // With the popup gone, the ad's own hold is all that keeps the time scale at zero.
    if (c.popupUnder) ui->ToggleUI(game::UIType::Setting, false);
    // Comparing the clock as well as the scale catches a frame in which time ran, even if the
    // scale is back at 0 when it is read.
    const double gameTime = world().time().time;
    Seconds(0.5);
    EXPECT_DOUBLE_EQ(world().time().timeScale, 0.0) << "the ad shows";
    EXPECT_DOUBLE_EQ(world().time().time, gameTime) << "no game time passes under it";
    Seconds(1.0);  // watched and closed
    EXPECT_FALSE(sim().overlay().fullScreen.has_value());
    EXPECT_DOUBLE_EQ(world().time().timeScale, 1.0);
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
  }
}

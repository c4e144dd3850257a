/*
 * Exercises the app-open ad, the bottom banner and the medium rectangle through the ad manager,
 * against scripted simulator outcomes. Each test builds a world, steps time so that loads can
 * finish, makes a request and compares the simulator's calls and overlay with the expected result.
 * The formats affect one another: ending an app-open request can bring the bottom banner back, and
 * showing the rectangle hides it. Outcomes must be scripted before time is stepped, because
 * loading begins at startup.
 */
#include "tests/game/services/ads_scene.hpp"

namespace {

using ads_test::AdsTest;
using engine::platform::LoadOutcome;
using engine::platform::ShowOutcome;

class AppOpenBannerTest : public AdsTest {
 protected:
  // Banners are loaded through the same service and operation, so the detail field is needed to
  // tell the app-open loads apart.
  size_t AppOpenLoads() {
    size_t n = 0;
    for (const auto& c : sim().Calls("mobileAds", "load")) n += c.detail == "app-open";
    return n;
  }
};

TEST_F(AppOpenBannerTest, OnShowOpenAdsRunsExactlyOnceOnEveryPath) {
  struct Case {
    const char* name;
    bool marketing;
    std::optional<LoadOutcome> load;
    std::optional<ShowOutcome> show;
    size_t shows;          // app-open ads put up
    bool bannerAfter;      // the bottom banner is shown again
    size_t loadsAfter;     // app-open loads after the show request
  };
  // An unset load or show leaves the simulator unscripted. A failed display still counts as one
  // show and triggers a reload, but the bottom banner stays hidden; without a fill there is
  // neither show nor reload, yet the banner returns.
  const std::vector<Case> cases = {
      {"closed", false, LoadOutcome::Fill, ShowOutcome::WatchToEnd, 1, true, 1},
      {"failed to show", false, LoadOutcome::Fill, ShowOutcome::DisplayFail, 1, false, 1},
      {"not available", false, LoadOutcome::NoFill, std::nullopt, 0, true, 0},
      {"marketing build", true, std::nullopt, std::nullopt, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(ads_test::QuickServices(), c.marketing);
    if (c.load) sim().ScriptLoads("app-open", {*c.load});
    if (c.show) sim().ScriptShows("app-open", {*c.show});
    Seconds(1);
    EXPECT_FALSE(BottomBannerVisible());
    // Taken after startup has settled, so the first load is not mistaken for a reload.
    const size_t loadsBefore = AppOpenLoads();
    int ran = 0;
    ads->onShowOpenAds = [&] { ++ran; };
    ads->ShowAppOpenAd();
    Seconds(3);
    EXPECT_EQ(ran, 1);
    // The callback is dropped once it has run, so a later show cannot run it again.
    EXPECT_FALSE(ads->onShowOpenAds);
    EXPECT_EQ(Count("mobileAds", "show"), c.shows);
    EXPECT_EQ(BottomBannerVisible(), c.bannerAfter);
    EXPECT_EQ(AppOpenLoads() - loadsBefore, c.loadsAfter);
  }
}

TEST_F(AppOpenBannerTest, ReloadsStopAfterTheEleventhFailedShow) {
  Make(ads_test::QuickServices());
  sim().ScriptShows("app-open", std::vector<ShowOutcome>(20, ShowOutcome::DisplayFail));
  Seconds(0.5);
  for (int i = 0; i < 15; ++i) {
    ads->ShowAppOpenAd();
    Seconds(0.5);
  }
  // The startup load plus 11 reloads. Shows 1 to 11 each fail and reload, show 12 fails without a
  // reload, and the last three requests find no ad, which leaves 12 shows out of 15 requests.
  EXPECT_EQ(AppOpenLoads(), 1u + 11u);
  EXPECT_EQ(ads->countLoadOpenAds, 11);
  EXPECT_EQ(Count("mobileAds", "show"), 12u);
}

TEST_F(AppOpenBannerTest, ComingBackToTheForegroundShowsTheAppOpenAd) {
  Make(ads_test::QuickServices());
  Seconds(0.5);
  sim().SetAppState(engine::platform::AppState::Background);
  Seconds(0.1);
  EXPECT_EQ(Count("mobileAds", "show"), 0u);
  sim().SetAppState(engine::platform::AppState::Foreground);
  Seconds(0.1);
  EXPECT_EQ(Count("mobileAds", "show"), 1u);
}

TEST_F(AppOpenBannerTest, BottomBannerAsksForTheSafeWidthAndStaysHiddenUntilShown) {
  auto s = ads_test::QuickServices();
  // 480 dpi is three pixels per density-independent unit, so 1080 px gives the 360 units of width
  // expected below.
  s.device = {"English", "android", 1080, 1920, 480};
  Make(s);
  Seconds(0.5);
  const auto created = sim().Calls("mobileAds", "create_banner");
  // The rectangle's view is created first and the bottom banner's second, hence index 1.
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[1].unit, "banner");
  EXPECT_EQ(created[1].detail, "360x50 bottom");
  bool extras = false;
  for (const auto& c : sim().Calls("mobileAds", "load"))
    extras = extras || c.detail == "banner max_h=50,max_w=360,min_h=50,min_w=300";
  EXPECT_TRUE(extras);
  EXPECT_FALSE(BottomBannerVisible());
  ads->ShowBanner();
  EXPECT_TRUE(BottomBannerVisible());
  ads->ShowMrec();
  EXPECT_FALSE(BottomBannerVisible()) << "the rectangle replaces the banner";
}

TEST_F(AppOpenBannerTest, MediumRectangleIsCentredThenMovedLeftOnce) {
  struct Case {
    int width, height;
    float dpi;
    int centredX, centredY, leftX;
  };
  // The centre is worked out in density-independent units for a 300x250 rectangle. At 480 dpi the
  // screen is 360x640, giving (360-300)/2 = 30 and (640-250)/2 = 195; at 160 dpi units equal
  // pixels, giving 490 and 235.
  for (const Case& c : std::vector<Case>{{1080, 1920, 480, 30, 195, 25}, {1280, 720, 160, 490, 235, 75}}) {
    SCOPED_TRACE(c.dpi);
    auto s = ads_test::QuickServices();
    s.device = {"English", "android", c.width, c.height, c.dpi};
    Make(s);
    Seconds(0.5);
    EXPECT_EQ(mrec->xPosition, c.centredX);
    EXPECT_EQ(mrec->yPosition, c.centredY);
    ASSERT_TRUE(mrec->IsBannerAdLoaded());
    EXPECT_TRUE(sim().overlay().banners[0].visible) << "on the loading screen it shows itself";
    ads->HideMrec();
    mrec->SetLeftPosition();
    EXPECT_EQ(mrec->xPosition, c.leftX);
    EXPECT_EQ(mrec->yPosition, c.centredY);
    // The value 1 is a marker: a repeated move would overwrite it with leftX. The overlay keeps
    // leftX, so showing the rectangle does not reposition it from this field.
    mrec->xPosition = 1;  // a second move does nothing
    mrec->SetLeftPosition();
    ads->ShowMrec();
    EXPECT_EQ(mrec->xPosition, 1);
    EXPECT_EQ(sim().overlay().banners[0].x, c.leftX);
    EXPECT_TRUE(sim().overlay().banners[0].visible);
  }
}

TEST_F(AppOpenBannerTest, FirstRectangleArrivingDuringPlayStaysHidden) {
  auto s = ads_test::QuickServices();
  Make(s);
  // The scene is switched before time is stepped, so the load completes outside the loading
  // screen, where the rectangle would show itself.
  world().SetActiveScene(world().CreateScene("Game"));
  Seconds(0.5);
  EXPECT_TRUE(mrec->isFirstTimeLoaded);
  EXPECT_FALSE(sim().overlay().banners[0].visible);
  // A second view: the first is hidden, not destroyed.
  mrec->CreateBannerView();
  // Two views from startup, the rectangle and the bottom banner, plus the one just created.
  EXPECT_EQ(Count("mobileAds", "create_banner"), 3u);
  EXPECT_EQ(Count("mobileAds", "banner_destroy"), 0u);
}

}  // namespace

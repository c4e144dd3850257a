// The billboard service: started by the ad manager once the consent step has ended, with the
// answer found; each ad reported once and only in [0, 1]; no handler left by a manager that goes.
#include "engine/render/camera.hpp"
#include "game/services/ad_placement.hpp"
#include "tests/game/services/ads_scene.hpp"

namespace {

using ads_test::AdsTest;

class BillboardAdsTest : public AdsTest {
 protected:
  std::string Last(const char* op) {
    auto calls = sim().Calls("billboards", op);
    return calls.empty() ? "-" : calls.back().detail;
  }
  size_t BillboardReports() {
    size_t n = 0;
    for (const auto& r : sim().revenueJournal()) n += r.source == engine::platform::Attribution::kSourceBillboard;
    return n;
  }
};

TEST_F(BillboardAdsTest, StartsAfterTheConsentStepWithTheAnswerFound) {
  struct Case {
    const char* name;
    std::string stored;
    bool userConsents;
    std::string updateError;
    const char* consent;  // handed to the service; "-": not started
  };
  for (const Case& c : {Case{"consent found", "2~2878.3300~dv.1", true, "", "true"},
                        Case{"update failed: ads without consent", "", true, "offline", "false"},
                        Case{"refused on the form", "", false, "", "-"}}) {
    SCOPED_TRACE(c.name);
    auto s = ads_test::QuickServices();
    s.settingsStore["IABTCF_AddtlConsent"] = c.stored;
    s.consent.userConsents = c.userConsents;
    s.consent.updateError = c.updateError;
    Make(s);
    Seconds(2);
    EXPECT_EQ(Last("user_consent"), c.consent);
    EXPECT_EQ(Count("billboards", "initialize"), std::string(c.consent) == "-" ? 0u : 1u);
  }
}

TEST_F(BillboardAdsTest, EachAdIsReportedOnceAndOnlyInBounds) {
  struct Case {
    const char* name;
    double price;
    bool separateManager;
    size_t reports;  // per ad
  };
  for (const Case& c : {Case{"in bounds", 0.0005, false, 1}, Case{"in bounds, both managers", 0.0005, true, 1},
                        Case{"1.5", 1.5, false, 0}, Case{"1.5, both managers", 1.5, true, 0}}) {
    SCOPED_TRACE(c.name);
    auto s = ads_test::QuickServices();
    s.billboardPrice = c.price;
    s.billboardEvery = 5;
    Make(s);
    if (c.separateManager) world().CreateGameObject("AdvertyManager")->AddComponent<game::AdvertyManager>();
    Seconds(5.5);
    ASSERT_EQ(sim().Calls("billboards", "ad_ready").size(), 1u);
    EXPECT_EQ(BillboardReports(), c.reports);
  }
}

// A second ad manager destroys itself without leaving a handler on the service, and the first
// hands over the new main camera when the scene changes.
TEST_F(BillboardAdsTest, ADuplicateManagerLeavesNoHandlerAndTheCameraFollowsTheScene) {
  auto s = ads_test::QuickServices();
  s.billboardEvery = 5;
  Make(s);
  world().CreateGameObject("ManagerAds 2")->AddComponent<game::ManagerAds>();
  Seconds(5.5);
  EXPECT_EQ(Count("billboards", "ad_ready"), 1u);
  EXPECT_EQ(BillboardReports(), 1u) << "one report per ad";
  engine::Scene* game = world().CreateScene("Game");
  world().SetActiveScene(game);
  engine::GameObject* camera = world().CreateGameObject("Game Camera", game);
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::render::Camera>();
  Seconds(0.1);
  EXPECT_EQ(Last("main_camera"), "Game Camera");
}

}  // namespace

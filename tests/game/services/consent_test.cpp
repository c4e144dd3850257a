// The consent step at the ad manager's start: what it hands the ad services, the pause while the
// form is up, and that no ad is requested before the step has ended.
#include <spdlog/sinks/ringbuffer_sink.h>

#include "engine/core/log.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/services/ads_scene.hpp"

namespace {

using ads_test::AdsTest;

class ConsentTest : public AdsTest {
 protected:
  // The first ad request of any service, s on the simulator's clock; -1 with none.
  double FirstAdRequest() {
    for (const auto& c : sim().calls())
      if ((c.service == "mediation" || c.service == "mobileAds") && (c.op == "load" || c.op == "create_banner"))
        return c.time;
      else if (c.service == "java" && c.op.starts_with("load"))
        return c.time;
    return -1;
  }
  // When the consent library last answered (or the step found its answer at once: 0).
  double ConsentAnswered() {
    double t = 0;
    for (const auto& c : sim().calls())
      if (c.service == "consent" && c.op != "reset" && c.op != "update" && c.op != "form") t = c.time;
    return t;
  }
};

TEST_F(ConsentTest, TheStepDecidesTheFlagThePauseAndWhenAdsAreFirstAsked) {
  struct Case {
    const char* name;
    const char* platform;
    std::string stored;  // the additional-consent string found at start
    std::string updateError;
    bool formRequired = true;
    std::string formError;
    bool userConsents = true;
    bool canRequestAds = true;
    bool neverAnswers = false;
    std::optional<bool> flag;  // handed to the mediation service
    bool asked;                // the library is asked for an update
    bool pausedByForm;         // the game is paused while the form is up
    bool ads;                  // ads are requested once the step has ended
  };
  const std::string accepted = "2~2878.3300~dv.1";
  const std::vector<Case> cases = {
      {"accepted on the form", "android", "", "", true, "", true, true, false, true, true, true, true},
      {"refused on the form", "android", "", "", true, "", false, true, false, false, true, true, false},
      {"answer found", "android", accepted, "", true, "", true, true, false, true, false, false, true},
      {"a long string without the answer", "android", "abcd", "", false, "", true, true, false, false, true, false,
       true},
      {"a short string", "android", "abc", "", false, "", true, true, false, false, true, false, true},
      {"no string on this platform", "other", "", "", true, "", true, true, false, true, false, false, true},
      {"iPhone answer found", "iphone", accepted, "", true, "", true, true, false, true, false, false, true},
      {"update fails", "android", "", "offline", true, "", true, true, false, false, true, false, true},
      {"update fails, no ads allowed", "android", "", "offline", true, "", true, false, false, false, true, false,
       false},
      {"form fails", "android", "", "", true, "form broke", true, true, false, false, true, true, true},
      {"dismissed, no ads allowed", "android", "", "", true, "", true, false, false, false, true, true, false},
      {"the library never answers", "android", "", "", true, "", true, true, true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
    engine::Log().sinks().push_back(sink);
    auto s = ads_test::QuickServices();
    s.device.platform = c.platform;
    s.settingsStore["IABTCF_AddtlConsent"] = c.platform == std::string("android") ? c.stored : "";
    s.consent.updateError = c.updateError;
    s.consent.formRequired = c.formRequired;
    s.consent.formError = c.formError;
    s.consent.userConsents = c.userConsents;
    s.consent.canRequestAds = c.canRequestAds;
    s.neverAnswers = c.neverAnswers;
    s.ids.nativeFullScreen = "keys";
    Make(s);
    if (c.platform == std::string("iphone")) engine::store::Current().SetString("IABTCF_AddtlConsent", c.stored);
    Seconds(0.05);
    EXPECT_EQ(Count("consent", "update"), c.asked ? 1u : 0u);
    Seconds(0.4);  // the update has answered; the form is up where there is one
    EXPECT_EQ(world().time().timeScale, c.pausedByForm ? 0.0 : 1.0);
    Seconds(c.neverAnswers ? 150 : 2);
    EXPECT_EQ(world().time().timeScale, 1.0);
    EXPECT_TRUE(ads->consentStepEnded());
    EXPECT_EQ(sim().mediationConsent(), c.flag);
    const double first = FirstAdRequest();
    if (c.ads) {
      EXPECT_GE(first, ConsentAnswered()) << "no ad request before the step has ended";
    } else {
      EXPECT_EQ(first, -1.0);
    }
    Clear();
    engine::Log().sinks().pop_back();
    if (!c.stored.empty()) {
      for (const auto& m : sink->last_formatted())
        EXPECT_EQ(m.find(c.stored), std::string::npos) << "the consent string is not logged: " << m;
    }
  }
}

// The form's end gives the game back only when nothing else holds it: a pausing popup opened
// over the form stays paused.
TEST(ConsentPauseTest, APausingPopupOpenedOverTheFormStaysPausedAfterIt) {
  test_support::TestWorldOptions options = test_support::NoSceneOptions();
  options.services->settingsStore["IABTCF_AddtlConsent"] = "";
  options.services->consent.formSeconds = 2;
  test_support::TestWorld tw(std::move(options));
  ASSERT_TRUE(engine::data::LoadScene("Game").ok);
  tw.world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
  tw.world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>();
  tw.StepSeconds(0.5);
  ASSERT_EQ(tw.world.time().timeScale, 0.0) << "the form is up";
  game::UIManager* ui = game::UIManager::Instance();
  ASSERT_TRUE(ui);
  ui->ToggleUI(game::UIType::Shop, true);
  tw.StepSeconds(2.5);
  EXPECT_TRUE(game::ManagerAds::ins->consentStepEnded());
  EXPECT_EQ(tw.world.time().timeScale, 0.0) << "the shop still holds the pause";
  ui->ToggleUI(game::UIType::Shop, false);
  EXPECT_EQ(tw.world.time().timeScale, 1.0);
}

}  // namespace

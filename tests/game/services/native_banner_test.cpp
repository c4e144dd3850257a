// The native banner and the collapsible banner over the simulated library: the start, the
// retries, the minimise handed to the main thread, and a library that cannot be created.
#include "game/services/native_banner.hpp"

#include <spdlog/sinks/ringbuffer_sink.h>

#include "engine/core/log.hpp"
#include "tests/game/services/ads_scene.hpp"

namespace {

using ads_test::AdsTest;
using engine::platform::LoadOutcome;

class NativeBannerTest : public AdsTest {
 protected:
  size_t Java(const char* op) { return Count("java", op); }
};

TEST_F(NativeBannerTest, StartSetsTheKeysLoadsAndRetriesThreeTimesAfterTheLastSuccess) {
  struct Case {
    const char* name;
    bool collapse;
    const char* loadOp;
  };
  for (const Case& c : {Case{"banner", false, "loadNativeBanner"}, Case{"collapse", true, "loadCollapse"}}) {
    SCOPED_TRACE(c.name);
    auto s = ads_test::QuickServices();
    s.ids.nativeBanner = "";  // an empty key string is still handed over
    s.ids.nativeCollapse = "";
    MakeEmpty(s);
    const std::string object = c.collapse ? "NativeCollap" : "NativeBanner";
    sim().ScriptLoads(object, {LoadOutcome::NoFill, LoadOutcome::NoFill, LoadOutcome::NoFill, LoadOutcome::NoFill,
                               LoadOutcome::NoFill});
    engine::GameObject* go = world().CreateGameObject(object);
    if (c.collapse) {
      go->AddComponent<game::NativeCollap>();
    } else {
      go->AddComponent<game::NativeBanner>();
    }
    Seconds(0.1);
    EXPECT_EQ(Java("setupNativeKey"), 1u);
    EXPECT_EQ(Java(c.loadOp), 1u);
    EXPECT_EQ(Java("setAutoReload"), c.collapse ? 0u : 1u);
    Seconds(45);  // four failures, each retried 10 s later while retries are left
    EXPECT_EQ(Java(c.loadOp), 4u) << "the first load and three retries";
  }
}

TEST_F(NativeBannerTest, AMinimiseFromTheLibrarysThreadLoadsAgainOnTheMainThread) {
  MakeEmpty(ads_test::QuickServices());
  auto* collap = world().CreateGameObject("NativeCollap")->AddComponent<game::NativeCollap>();
  Seconds(0.2);
  ASSERT_TRUE(collap->IsNativeCollapLoaded());
  collap->ShowNativeCollap();
  Seconds(1.5);  // the library minimises after the ad's seconds, from its own thread
  sim().WaitForWorkers();
  Seconds(0.1);
  EXPECT_EQ(Java("loadCollapse"), 2u);
  EXPECT_EQ(Java("revenue_paid"), 1u);
}

TEST_F(NativeBannerTest, ALibraryThatCannotBeCreatedLeavesTheAdsSilent) {
  auto s = ads_test::QuickServices();
  s.nativeLibraryMissing = true;
  MakeEmpty(s);
  auto* banner = world().CreateGameObject("NativeBanner")->AddComponent<game::NativeBanner>();
  auto* collap = world().CreateGameObject("NativeCollap")->AddComponent<game::NativeCollap>();
  Seconds(0.5);
  EXPECT_FALSE(banner->nativeAdUtils);
  EXPECT_FALSE(banner->IsNativeBannerLoaded());
  EXPECT_FALSE(collap->IsNativeCollapLoaded());
  banner->ShowNativeBanner();
  collap->ShowNativeCollap();
  collap->HideNativeCollap();
  Seconds(0.5);
  EXPECT_EQ(Java("loadNativeBanner") + Java("loadCollapse"), 0u);
}

// The library reaches the listed callbacks only; a malformed paid message is a warning.
TEST_F(NativeBannerTest, OnlyListedMethodsAnswerAndMalformedPaidMessagesWarn) {
  MakeEmpty(ads_test::QuickServices());
  auto* banner = world().CreateGameObject("NativeBanner")->AddComponent<game::NativeBanner>();
  EXPECT_TRUE(banner->SendMessage("onLoadSuccess"));
  EXPECT_FALSE(banner->SendMessage("Start"));
  EXPECT_FALSE(banner->SendMessage("onMinimize")) << "the banner has no minimise";
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
  engine::Log().sinks().push_back(sink);
  banner->OnAdPaidEvent("250000");
  banner->OnAdPaidEvent("250000|EUR");
  engine::Log().sinks().pop_back();
  int warnings = 0;
  for (const auto& m : sink->last_raw()) warnings += m.level == spdlog::level::warn;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(sim().revenueJournal().empty()) << "the banners report no revenue";
}

}  // namespace

/*
 * Gives a test a fresh engine world whose ad manager talks to simulated services. A test calls
 * Make with settings, usually adjusted from FastSettings, steps time with Seconds, then reads what
 * happened from the simulator's call records or the probe's count. Make first clears the previous
 * world, so one test can run several cases in turn. The current world and the game's singletons
 * are process-wide state, so teardown has to reset them too.
 */
#pragma once
// A world with the simulated services and the ad manager's scene: the manager, its medium
// rectangle, two native full-screen ads, the cover and the analytics door.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services/desktop_services.hpp"
#include "game/core/game_global_settings.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"

namespace ads_test {

// Seconds divides by this to get a frame count, so 0.5 s is 25 frames.
inline constexpr double kDt = 0.02;  // s per frame: one fixed step

// Plays the not-ready notice's animator: counts its "ads" triggers.
class NoticeProbe : public engine::Component {
  LW_COMPONENT(NoticeProbe, engine::Component)

 public:
  int ads = 0;
  static void RegisterMethods(engine::MethodBuilder<NoticeProbe>& m) { m.Method("SetTrigger", &NoticeProbe::SetTrigger); }
  void SetTrigger(std::string trigger) {
    if (trigger == "ads") ++ads;
  }
};

// Quick answers and short ads; unit ids as a placeholder file would give them.
inline engine::platform::SimulatorSettings FastSettings() {
  engine::platform::SimulatorSettings s;
  s.analyticsFile.clear();
  s.initLatency = 0;
  s.defaults.latency = 0;
  // At kDt this is 5 frames. An early close comes after 15 frames, well before the 50 frames of a
  // full ad, so the two endings stay distinguishable.
  s.analyticsCheckSeconds = 0.1;
  s.adSeconds = 1;
  s.closeAfterCountdown = 0.1;
  s.closeEarlyAfter = 0.3;
  s.ids.interstitialNormal = "inter-normal";
  s.ids.rewardedNormal = "reward-normal";
  s.ids.appOpen = "app-open";
  s.ids.banner = "banner";
  s.ids.mediumRectangle = "mrec";
  return s;
}

class AdsWorld : public ::testing::Test {
 protected:
  // The world goes first, so its shutdown still runs with the global settings instance in place.
  ~AdsWorld() override {
    Clear();
    game::GameGlobalSettings::SetInstance(nullptr);
  }

  // Ends the current world, if any; Make starts a new one.
  void Clear() {
    // The services were built on a reference to the world, so they are destroyed before it, but
    // after Shutdown has ended the objects that use them.
    if (world_) world_->Shutdown();
    services.reset();
    world_.reset();
    engine::World::SetCurrent(nullptr);
    // The registration is static and outlives the world; resetting it lets the next Make register
    // a new FirebaseLog.
    game::FirebaseLog::ResetRegistration();
  }

  void Make(engine::platform::SimulatorSettings settings, bool natives = true) {
    Clear();
    // With natives false nothing below sets these, and they would still point into the world just
    // destroyed.
    native1 = native2 = nullptr;
    world_ = std::make_unique<engine::World>();
    engine::World& world = *world_;
    engine::World::SetCurrent(&world);
    world.SetActiveScene(world.CreateScene("Loading"));
    services = std::make_unique<engine::platform::DesktopServices>(world, std::move(settings));
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    cover = world.CreateGameObject("CanvasChe");
    cover->SetActive(false);
    notice = world.CreateGameObject("AdsNotReady")->AddComponent<NoticeProbe>();
    if (natives) {
      native1 = world.CreateGameObject("NativeInterIngame1")->AddComponent<game::NativeInterstitial>();
      native2 = world.CreateGameObject("NativeInterIngame2")->AddComponent<game::NativeInterstitial>();
    }
    engine::GameObject* go = world.CreateGameObject("ManagerAds");
    mrec = world.CreateGameObject("BannerMrec", &go->transform())->AddComponent<game::BannerMrec>();
    ads = go->AddComponent<game::ManagerAds>();
    ads->nativeInterIngame1 = native1;
    ads->nativeInterIngame2 = native2;
    ads->bannerMRec = mrec;
    ads->canvasChe = cover;
    ads->adsNotReady = notice;
  }

  engine::World& world() { return *world_; }
  // Rounds to the nearest frame, as a plain cast could lose one when the quotient lands just under
  // a whole number. Less than half a frame steps nothing: 0.009 s gives 0.45, so 0 frames.
  void Seconds(double s) { world_->StepFrames(static_cast<int>(std::lround(s / kDt)), kDt); }
  engine::platform::ServiceSimulator& sim() { return services->simulator(); }
  size_t Count(const char* service, const char* op) { return sim().Calls(service, op).size(); }
  size_t AnalyticsCount(const std::string& name) {
    size_t n = 0;
    for (const auto& e : sim().AnalyticsNames()) n += e == name;
    return n;
  }
  bool BottomBannerVisible() {
    // The first banner anchored at the bottom decides; with none the answer is false.
    for (const auto& b : sim().overlay().banners)
      if (b.anchoredBottom) return b.visible;
    return false;
  }

  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::platform::DesktopServices> services;
  game::ManagerAds* ads = nullptr;
  game::NativeInterstitial* native1 = nullptr;
  game::NativeInterstitial* native2 = nullptr;
  game::BannerMrec* mrec = nullptr;
  engine::GameObject* cover = nullptr;
  NoticeProbe* notice = nullptr;
};

}  // namespace ads_test

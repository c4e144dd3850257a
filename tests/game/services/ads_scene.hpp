#pragma once
// The ad manager's objects on a loading screen, built into a fresh test world for each case: the
// manager, its medium rectangle, two native full-screen ads, the cover and the analytics door.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_global_settings.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "tests/support/test_world.hpp"

namespace ads_test {

using test_support::kFrameDt;
using test_support::QuickServices;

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

class AdsTest : public ::testing::Test {
 protected:
  // Ends the current world, if any; Make and MakeEmpty start a new one.
  void Clear() {
    tw_.reset();
    ads = nullptr;
    native1 = native2 = nullptr;
    mrec = nullptr;
    cover = nullptr;
    notice = nullptr;
  }

  // A world with nothing in it but the services (the demo scene brings its own objects).
  void MakeEmpty(engine::platform::SimulatorSettings settings) {
    Clear();
    test_support::TestWorldOptions options;
    options.scene.clear();
    options.services = std::move(settings);
    tw_.emplace(std::move(options));
  }

  // The loading screen with the ad manager's objects; `marketing` set: a build of the test's own,
  // else the shipped build settings.
  void Make(engine::platform::SimulatorSettings settings, std::optional<bool> marketing = std::nullopt) {
    Clear();
    test_support::TestWorldOptions options;
    options.scene = "Loading";
    options.services = std::move(settings);
    options.marketingBuild = marketing;
    tw_.emplace(std::move(options));
    engine::World& w = world();
    w.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    cover = w.CreateGameObject("CanvasChe");
    cover->SetActive(false);
    notice = w.CreateGameObject("AdsNotReady")->AddComponent<NoticeProbe>();
    native1 = w.CreateGameObject("NativeInterIngame1")->AddComponent<game::NativeInterstitial>();
    native2 = w.CreateGameObject("NativeInterIngame2")->AddComponent<game::NativeInterstitial>();
    engine::GameObject* go = w.CreateGameObject("ManagerAds");
    mrec = w.CreateGameObject("BannerMrec", &go->transform())->AddComponent<game::BannerMrec>();
    ads = go->AddComponent<game::ManagerAds>();
    ads->nativeInterIngame1 = native1;
    ads->nativeInterIngame2 = native2;
    ads->bannerMRec = mrec;
    ads->canvasChe = cover;
    ads->adsNotReady = notice;
  }

  test_support::TestWorld& tw() { return *tw_; }
  engine::World& world() { return tw_->world; }
  void Seconds(double s) { tw_->StepSeconds(s); }
  engine::platform::ServiceSimulator& sim() { return tw_->sim(); }
  size_t Count(const char* service, const char* op) { return tw_->CallCount(service, op); }
  size_t AnalyticsCount(const std::string& name) { return tw_->AnalyticsCount(name); }
  bool BottomBannerVisible() { return tw_->BottomBannerVisible(); }

  game::ManagerAds* ads = nullptr;
  game::NativeInterstitial* native1 = nullptr;
  game::NativeInterstitial* native2 = nullptr;
  game::BannerMrec* mrec = nullptr;
  engine::GameObject* cover = nullptr;
  NoticeProbe* notice = nullptr;

 private:
  std::optional<test_support::TestWorld> tw_;
};

}  // namespace ads_test

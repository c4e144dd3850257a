#pragma once
// A loading screen on the simulated services: the ad manager with its medium rectangle, the
// analytics door and the Loading component, loading a one-object "Game" from the test fixtures.
// Every activation of a scene is noted with the game time it happened at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/platform/paths.hpp"
#include "engine/platform/services/desktop_services.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_global_settings.hpp"
#include "game/core/loading.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"

namespace world_test {

inline constexpr double kDt = 0.02;  // s per frame: one fixed step each

// Answers at once; a full-screen ad runs 1 s and its close button is pressed 0.1 s later.
inline engine::platform::SimulatorSettings QuickAds() {
  engine::platform::SimulatorSettings s;
  s.analyticsFile.clear();
  s.initLatency = 0;
  s.defaults.latency = 0;
  s.adSeconds = 1;
  s.closeAfterCountdown = 0.1;
  s.ids.appOpen = "app-open";
  s.ids.banner = "banner";
  s.ids.mediumRectangle = "mrec";
  s.ids.interstitialNormal = "inter";
  s.ids.rewardedNormal = "reward";
  return s;
}

inline std::filesystem::path WorldFixtures() {
  return std::filesystem::path(LARKWOOD_SOURCE_ASSETS).parent_path() / "tests/game/world/fixtures";
}

struct Activation {
  std::string scene;
  double gameTime = 0;  // s
};

class StartupWorld : public ::testing::Test {
 protected:
  StartupWorld() : savedPaths_(engine::platform::GetPaths()) {}
  ~StartupWorld() override {
    Clear();
    engine::platform::SetAssetDirs(savedPaths_.assets, savedPaths_.builtAssets);
    game::GameGlobalSettings::SetInstance(nullptr);
  }

  void Clear() {
    if (world_) world_->Shutdown();
    services.reset();
    world_.reset();
    engine::World::SetCurrent(nullptr);
    game::FirebaseLog::ResetRegistration();
    game::ManagerAds::ins = nullptr;
    activations.clear();
  }

  // A loading screen whose "Game" is the fixture's; `withAds` false leaves the ad manager out.
  void Make(engine::platform::SimulatorSettings settings, bool marketing = false, bool withAds = true) {
    Clear();
    const std::filesystem::path fixtures = WorldFixtures() / "startup";
    engine::platform::SetAssetDirs(fixtures, fixtures);
    auto build = std::make_unique<game::GameGlobalSettings>();
    build->isMKTBuild = marketing;
    game::GameGlobalSettings::SetInstance(std::move(build));

    world_ = std::make_unique<engine::World>();
    engine::World& w = *world_;
    engine::World::SetCurrent(&w);
    w.SetActiveScene(w.CreateScene("Loading"));
    services = std::make_unique<engine::platform::DesktopServices>(w, std::move(settings));
    engine::data::AddSceneChangedListener([this](const std::string&, engine::Scene& current) {
      activations.push_back({current.name(), world_->time().time});
    });
    w.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    if (withAds) {
      engine::GameObject* go = w.CreateGameObject("ManagerAds");
      mrec = w.CreateGameObject("BannerMrec", &go->transform())->AddComponent<game::BannerMrec>();
      ads = go->AddComponent<game::ManagerAds>();
      ads->bannerMRec = mrec;
    }
    engine::GameObject* bar = w.CreateGameObject("Fill");
    bar->AddComponent<engine::ui::RectTransform>();
    fill = bar->AddComponent<engine::ui::Image>();
    loading = w.CreateGameObject("Loading")->AddComponent<game::Loading>();
    loading->loadingFill = fill;
  }

  engine::World& world() { return *world_; }
  engine::platform::ServiceSimulator& sim() { return services->simulator(); }
  void Frame(double dt = kDt) { world_->Step(dt); }
  void Seconds(double s) {
    const double end = world_->time().time + s;
    while (world_->time().time + kDt * 0.5 < end) Frame();
  }
  // Steps until the bar is full and the app-open ad has been asked for; returns the game time.
  double RunToHandOver(double dt = kDt) {
    for (int guard = 0; guard < 10000 && loading.Get() && !loading->handedOver(); ++guard) Frame(dt);
    EXPECT_TRUE(loading.Get() == nullptr || loading->handedOver());
    return world_->time().time;
  }
  size_t Count(const char* service, const char* op) { return sim().Calls(service, op).size(); }
  bool MrecVisible() {
    for (const auto& b : sim().overlay().banners)
      if (!b.anchoredBottom) return b.visible;
    return false;
  }

  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::platform::DesktopServices> services;
  game::ManagerAds* ads = nullptr;
  game::BannerMrec* mrec = nullptr;
  engine::ui::Image* fill = nullptr;
  engine::Ref<game::Loading> loading;
  std::vector<Activation> activations;

 private:
  engine::platform::Paths savedPaths_;
};

}  // namespace world_test

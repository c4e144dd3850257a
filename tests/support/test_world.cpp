#include "tests/support/test_world.hpp"

#include <cmath>

#include "app/boot.hpp"
#include "engine/core/assert.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/core/game_global_settings.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/pooling_object.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/services/notifications_manager.hpp"
#include "game/ui/fly/fly_exp.hpp"
#include "game/ui/fly/fly_money.hpp"
#include "game/ui/texts/loading_multiple_strings.hpp"
#include "game/ui/texts/localize_manager.hpp"
#include "game/ui/ui_manager.hpp"

namespace test_support {

namespace {

// The managers' registrations answer only in their own world; what is left to clear are the
// game's process-wide values: the sound switches every sound manager shares and the ad manager's
// instance pointer.
void ForgetGameManagers() {
  game::SoundManager::ResetShared();
  game::ManagerAds::ins = nullptr;
}

}  // namespace

engine::platform::SimulatorSettings QuickServices() {
  engine::platform::SimulatorSettings s;
  s.analyticsFile.clear();
  s.initLatency = 0;
  s.defaults.latency = 0;
  s.analyticsCheckSeconds = 0.1;
  s.adSeconds = 1;
  s.closeAfterCountdown = 0.1;
  s.closeEarlyAfter = 0.3;
  s.ids.interstitialNormal = "inter-normal";
  s.ids.rewardedNormal = "reward-normal";
  s.ids.appOpen = "app-open";
  s.ids.banner = "banner";
  s.ids.mediumRectangle = "mrec";
  // Consent given on an earlier run: the ads start without the form.
  s.settingsStore["IABTCF_AddtlConsent"] = "2~2878.3300~dv.1";
  return s;
}

std::filesystem::path SourcePath(std::string_view relative) {
  return std::filesystem::path(LARKWOOD_SOURCE_ASSETS).parent_path() / relative;
}

TestWorldOptions NoSceneOptions() {
  TestWorldOptions options;
  options.scene.clear();
  return options;
}

TestWorld::TestWorld(TestWorldOptions options)
    : previousStore_(engine::store::SetCurrent(engine::store::KeyValueStore::OpenInMemory())) {
  ForgetGameManagers();
  if (options.marketingBuild) {
    auto build = std::make_unique<game::GameGlobalSettings>();
    build->isMKTBuild = *options.marketingBuild;
    game::GameGlobalSettings::SetInstance(std::move(build));
  } else {
    game::GameGlobalSettings::SetInstance(nullptr);
  }

  engine::World::SetCurrent(&world);
  world.random().Seed(options.seed);
  if (!options.firstRun) game::Prefs::SAVE_SHOW_TUT(true);
  if (!options.scene.empty()) world.CreateScene(options.scene);
  // The first install wins: a test asking for the physics defaults puts them in before the app's.
  if (!options.projectPhysics) engine::physics::Install(world, engine::physics::Settings{});

  app::Options boot;
  boot.headless = true;
  boot.locale = options.locale;
  std::optional<engine::platform::SimulatorSettings> services = std::move(options.services);
  app::Modules modules = app::InstallModules(world, boot, [&](engine::World& w) {
    return services ? std::make_unique<engine::platform::DesktopServices>(w, std::move(*services)) : nullptr;
  });
  services_ = std::move(modules.services);

  engine::data::AddSceneChangedListener([this](const std::string& previous, engine::Scene& current) {
    sceneChanges.push_back({previous, current.name(), world.time().time});
  });
  // Swapped after the installs, so the physics still reads the project's own settings.
  if (!options.assets.empty()) {
    previousAssets_ = engine::platform::GetPaths();
    engine::platform::SetAssetDirs(options.assets, options.assets);
  }
}

TestWorld::~TestWorld() {
  // The objects' last steps may still talk to the services; then the services let go of the
  // world's hooks before the world goes.
  world.Shutdown();
  services_.reset();
  engine::World::SetCurrent(nullptr);
  ForgetGameManagers();
  game::GameGlobalSettings::SetInstance(nullptr);
  if (previousAssets_) engine::platform::SetAssetDirs(previousAssets_->assets, previousAssets_->builtAssets);
  engine::store::SetCurrent(std::move(previousStore_));
}

void TestWorld::StepFrames(int n) {
  if (n > 0) world.StepFrames(n, kFrameDt);
}

void TestWorld::StepSeconds(double s) { StepFrames(static_cast<int>(std::lround(s / kFrameDt))); }

engine::platform::ServiceSimulator& TestWorld::sim() {
  LW_ASSERT(services_, "this test world runs without services");
  return services_->simulator();
}

size_t TestWorld::CallCount(std::string_view service, std::string_view op) { return sim().Calls(service, op).size(); }

size_t TestWorld::AnalyticsCount(std::string_view name) {
  size_t n = 0;
  for (const auto& e : sim().AnalyticsNames()) n += e == name;
  return n;
}

bool TestWorld::BottomBannerVisible() {
  for (const auto& b : sim().overlay().banners)
    if (b.anchoredBottom) return b.visible;
  return false;
}

bool TestWorld::MrecVisible() {
  for (const auto& b : sim().overlay().banners)
    if (!b.anchoredBottom) return b.visible;
  return false;
}

}  // namespace test_support

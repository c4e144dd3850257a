#pragma once
// The world every game test runs in: the real engine, headless, started by the app's own module
// installs (physics, tweens, null audio, no rumble) with scripted services in place of the
// simulator's settings file, a fresh in-memory store and every game manager forgotten, so each
// test starts clean. Time passes only in fixed frames of kFrameDt.
//
//   test_support::TestWorld w;                  // an empty "Main" scene, services answering at once
//   w.world.CreateGameObject("Vỏ chuối");
//   w.StepSeconds(1.5);
//
// Teardown shuts the world down while the services still answer, removes the services, and only
// then lets the world go; the store and the asset folders it found are put back.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/platform/paths.hpp"
#include "engine/platform/services/desktop_services.hpp"
#include "engine/store/key_value_store.hpp"

namespace test_support {

inline constexpr double kFrameDt = 0.02;  // s per frame: exactly one fixed step

// Services that answer at once: nothing to wait for but what a test scripts. Full-screen ads run
// 1 s and are closed 0.1 s after their countdown; unit ids as a placeholder settings file gives.
engine::platform::SimulatorSettings QuickServices();

// A file of the source tree (test fixtures beside the tests).
std::filesystem::path SourcePath(std::string_view relative);

struct TestWorldOptions {
  std::string scene = "Main";  // an empty scene, active at once; empty: none (a scene file brings one)
  std::optional<engine::platform::SimulatorSettings> services = QuickServices();  // nullopt: no services
  bool projectPhysics = true;      // the project's layer matrix; false: the defaults, every layer meets every layer
  std::optional<bool> marketingBuild;  // the build settings of the test's own; nullopt: the shipped asset
  std::filesystem::path assets;    // scenes, settings and strings read from here instead; empty: the game's
  unsigned long seed = 1;          // the world's random source, as --seed
  std::string locale;              // as --locale: the language the game starts in (and saves); empty: the saved one
  bool firstRun = false;           // true: a fresh install, which opens the letter; false: the letter was read before
};

// The defaults with no scene of the test's own: the world gets its scene from a scene file.
TestWorldOptions NoSceneOptions();

// Every scene change: the one left, the one made active and the game time it happened at.
struct SceneChange {
  std::string previous;
  std::string scene;
  double gameTime = 0;  // s
};

class TestWorld {
 public:
  explicit TestWorld(TestWorldOptions options = {});
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  engine::World world;
  std::vector<SceneChange> sceneChanges;

  void StepFrames(int n);
  // Whole frames of kFrameDt, the nearest count to `s`; nothing for s <= 0.
  void StepSeconds(double s);

  // ---- The scripted services (a test without them must not ask) ----
  engine::platform::ServiceSimulator& sim();
  size_t CallCount(std::string_view service, std::string_view op);
  size_t AnalyticsCount(std::string_view name);
  bool BottomBannerVisible();
  bool MrecVisible();  // the medium rectangle: the banner view not anchored at the bottom

 private:
  std::unique_ptr<engine::store::KeyValueStore> previousStore_;
  std::optional<engine::platform::Paths> previousAssets_;
  std::unique_ptr<engine::platform::DesktopServices> services_;
};

// The first component of type `T` in the loaded scenes, active or not; with a `name`, the first on
// an object of that name.
template <class T>
T* Find(engine::World& world, const std::string& name = {}) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found && (name.empty() || go.name() == name)) found = c;
  });
  return found;
}

}  // namespace test_support

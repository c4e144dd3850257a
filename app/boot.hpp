#pragma once
// Installs the engine's modules into the world the app runs, in one place, so the window and the
// headless build start the same game (and the tests start it the same way too).
#include <functional>
#include <memory>

#include "app/options.hpp"
#include "engine/data/load_status.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services/desktop_services.hpp"

namespace app {

struct Modules {
  std::unique_ptr<engine::platform::DesktopServices> services;  // torn down after Quit, before the world
};

// Physics, tweens, audio (null output headless, the sound card or the silent loopback otherwise),
// vibration, the service simulator and the chosen locale.
Modules InstallModules(engine::World& world, const Options& options, int screenWidth, int screenHeight);

// Where the services come from: the app reads its settings file; tests hand over scripted
// settings of their own, or return null to run with no services at all.
using ServicesMaker = std::function<std::unique_ptr<engine::platform::DesktopServices>(engine::World&)>;
// The same installs, in the same order, with the services made by `makeServices`.
Modules InstallModules(engine::World& world, const Options& options, const ServicesMaker& makeServices);

// Reads the project's physics and navigation settings; the first fault found, or ok.
engine::data::LoadStatus CheckProjectSettings();

// The scene the game opens with: --scene NAME, else the loading scene.
std::string StartSceneName(const Options& options);

}  // namespace app

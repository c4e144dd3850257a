#pragma once
// Installs the engine's modules into the world the app runs, in one place, so the window and the
// headless build start the same game.
#include <memory>

#include "app/options.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services/desktop_services.hpp"

namespace app {

struct Modules {
  std::unique_ptr<engine::platform::DesktopServices> services;  // torn down after Quit, before the world
};

// Physics, tweens, audio (null output headless, the sound card or the silent loopback otherwise),
// vibration, the service simulator and the chosen locale.
Modules InstallModules(engine::World& world, const Options& options, int screenWidth, int screenHeight);

// The scene the game opens with: --scene NAME, else the loading scene.
std::string StartSceneName(const Options& options);

}  // namespace app

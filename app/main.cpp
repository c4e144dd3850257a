// larkwood: the game. Window mode opens an SDL2 window with an OpenGL 3.3 core context; headless
// mode runs the same frames with no window, a fixed time step and no sleeping.
#include <imgui.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/options.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/paths.hpp"
#include "engine/window/window.hpp"

namespace {

bool ShouldStop(const app::Options& o, long frames, double elapsed) {
  if (o.frames && frames >= *o.frames) return true;
  if (o.seconds && elapsed >= *o.seconds - 1e-9) return true;
  return false;
}

int RunHeadless(const app::Options& o, engine::World& world) {
  long frames = 0;
  double elapsed = 0;
  if (!o.frames && !o.seconds) engine::Log().info("headless run with no --seconds or --frames: running until killed");
  while (!ShouldStop(o, frames, elapsed) && !world.quitRequested()) {
    world.Step(o.headlessDt);
    ++frames;
    elapsed += o.headlessDt;
  }
  world.Quit();
  std::printf("larkwood: ran %ld frames (%.2f s of frame time)\n", frames, elapsed);
  return 0;
}

int RunWindow(const app::Options& o, engine::World& world) {
  std::string error;
  auto window = engine::window::Window::Open({}, &error);
  if (!window) {
    std::fprintf(stderr, "larkwood: %s\n", error.c_str());
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto start = last;
  long frames = 0;
  bool shotTaken = o.screenshot.empty();
  double frameMs = 0;
  while (!world.quitRequested()) {
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    const double elapsed = std::chrono::duration<double>(now - start).count();
    if (ShouldStop(o, frames, elapsed)) break;
    auto events = window->PumpEvents();
    if (events.quit) break;
    if (events.focusChanged) world.SetFocus(events.focused);
    window->BeginFrame();
    world.Step(frames == 0 ? 1.0 / world.time().targetFrameRate : dt);
    frameMs = 0.9 * frameMs + 0.1 * dt * 1000.0;
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.4f);
    ImGui::Begin("frame", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
    ImGui::Text("%.2f ms  %.0f fps", frameMs, frameMs > 0 ? 1000.0 / frameMs : 0.0);
    ImGui::End();
    if (!shotTaken && elapsed >= o.screenshotAt) {
      // Draw the overlay into the back buffer first so the shot shows what the player sees.
      window->DrawOverlay();
      window->SaveScreenshot(o.screenshot);
      window->Swap();
      shotTaken = true;
    } else {
      window->EndFrame();
    }
    ++frames;
    // Cap at the game's target frame rate.
    const double budget = 1.0 / std::max(1, world.time().targetFrameRate);
    const double spent = std::chrono::duration<double>(Clock::now() - now).count();
    if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
  }
  world.Quit();
  std::printf("larkwood: ran %ld frames\n", frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "larkwood: %s\n%s\n", error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (!options->dataDir.empty()) engine::platform::SetDataDir(options->dataDir);
  engine::World world;
  engine::World::SetCurrent(&world);
  world.random().Seed(options->seed);
  world.CreateScene("Main");
  return options->headless ? RunHeadless(*options, world) : RunWindow(*options, world);
}

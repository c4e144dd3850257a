// The game's world as the player meets it, headless:
// - the cost of one frame of the game scene with every character present (house, garden,
//   managers, display; Father and Mother living their routines, the others at their places), on
//   the fixed 1/60 s step of the headless app with no renderer;
// - the time from an empty process state to the first frame of "Game" through the loading
//   scene, with no app-open ad to wait for. Headless frames never sleep, so the bar's 8 s of game
//   time cost only the loading frames' own work: the figure is the start-up cost beyond the
//   authored bar. Its parts are reported as counters (ms): building the loading scene, the
//   frames of the bar (the first one builds "Game" in the background), the frame that activates
//   "Game" and wakes its objects, and the first frame of "Game".
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "tests/support/test_world.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;  // the headless app's frame

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// One world as the app makes it, minus the window, with no app-open ad to wait for.
struct GameWorld {
  test_support::TestWorld tw{test_support::NoSceneOptions()};
  engine::World& world = tw.world;
  GameWorld() { tw.sim().ScriptLoads("app-open", {engine::platform::LoadOutcome::NoFill}); }
};

void BM_IdleGameFrame(benchmark::State& state) {
  engine::Log().set_level(spdlog::level::warn);
  GameWorld gw;
  const auto status = engine::data::LoadScene("Game");
  if (!status.ok) {
    state.SkipWithError(status.message.c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) gw.world.Step(kDt);  // settle the bodies, start the music
  size_t objects = 0;
  gw.world.ForEachObject([&](engine::GameObject&) { ++objects; });
  for (auto _ : state) gw.world.Step(kDt);
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_IdleGameFrame)->Unit(benchmark::kMillisecond);

void BM_StartToFirstGameFrame(benchmark::State& state) {
  engine::Log().set_level(spdlog::level::warn);
  double loadingMs = 0, barMs = 0, activationMs = 0, firstFrameMs = 0;
  for (auto _ : state) {
    GameWorld gw;
    const auto start = Clock::now();
    bool game = false;
    int changed = engine::data::AddSceneChangedListener(
        [&](const std::string&, engine::Scene& s) { game = game || s.name() == "Game"; });
    if (!engine::data::LoadScene("Loading").ok) {
      state.SkipWithError("the loading scene does not load");
      return;
    }
    loadingMs += MsSince(start);
    auto t = Clock::now();
    while (!game) {
      const auto frame = Clock::now();
      gw.world.Step(kDt);
      if (game) activationMs += MsSince(frame);
    }
    barMs += MsSince(t);  // includes the activation frame, taken out below
    t = Clock::now();
    gw.world.Step(kDt);
    firstFrameMs += MsSince(t);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    engine::data::RemoveSceneChangedListener(changed);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["loading_scene_ms"] = loadingMs / n;
  state.counters["bar_frames_ms"] = (barMs - activationMs) / n;
  state.counters["activation_frame_ms"] = activationMs / n;
  state.counters["first_game_frame_ms"] = firstFrameMs / n;
}
BENCHMARK(BM_StartToFirstGameFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

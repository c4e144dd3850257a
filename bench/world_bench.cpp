// The game's world as the player meets it, headless:
// - the cost of one frame of the game scene with every character present (house, garden,
//   managers, display; Father and Mother living their routines, the others at their places), on
//   the fixed 1/60 s step of the headless app with no renderer;
// - the time from an empty process state to the first frame of "Game" through the loading
//   scene, with no app-open ad to wait for. Headless frames never sleep, so the bar's 8 s of game
//   time cost only the loading frames' own work: the figure is the start-up cost beyond the
//   authored bar. Its parts are reported as counters (ms): building the loading scene, the
//   frames of the bar (the first one builds "Game" in the background), the frame that activates
//   "Game" and wakes its objects, and the first frame of "Game";
// - one frame of the game scene while characters fight back: Father and Mother pursue the player
//   across the garden and Father's raged form, blasted over again every 2 s, is a ragdoll always
//   falling.
#include <chrono>

#include <benchmark/benchmark.h>
#include <spdlog/common.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/characters/npc_transform.hpp"
#include "game/family/father.hpp"
#include "game/family/mother.hpp"
#include "game/player/player.hpp"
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

template <class T>
T* FindIn(engine::World& world) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found) found = c;
  });
  return found;
}

void BM_FightBackGameFrame(benchmark::State& state) {
  engine::Log().set_level(spdlog::level::warn);
  GameWorld gw;
  const auto status = engine::data::LoadScene("Game");
  if (!status.ok) {
    state.SkipWithError(status.message.c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) gw.world.Step(kDt);
  auto* father = FindIn<game::Father>(gw.world);
  auto* mother = FindIn<game::Mother>(gw.world);
  game::Player* player = game::ScenePlayer();
  auto* raged = father ? dynamic_cast<game::NPCTransform*>(father->transformedNPC.Get()) : nullptr;
  if (!father || !mother || !raged || !player) {
    state.SkipWithError("the Game scene lacks Father, Mother, Father's raged form or the player");
    return;
  }
  // The player is held on the far side of the garden; the pursuers never give up, and start again
  // when a slap has ended a pursuit.
  player->ToggleCharacterController(false);
  player->SetCanMove(false);
  const glm::vec3 far(14.f, 0.f, 20.f);
  player->transform().SetPosition(far);
  for (game::NPC* chaser : {static_cast<game::NPC*>(father), static_cast<game::NPC*>(mother)}) {
    chaser->IsInvincible = true;
    chaser->StopAllRoutines();
    chaser->ChasePlayer();
  }
  raged->gameObject().SetActive(true);
  int frame = 0, chasingFrames = 0, limpFrames = 0;
  for (auto _ : state) {
    if (frame++ % 120 == 0) raged->KnockOutByExplosion(raged->transform().position() + glm::vec3(1.f, 0.f, 0.f));
    for (game::NPC* chaser : {static_cast<game::NPC*>(father), static_cast<game::NPC*>(mother)}) {
      if (chaser->IsChasing())
        ++chasingFrames;
      else if (chaser->currentActivity != game::NPCActivity::Attack) {
        chaser->StopAllRoutines();
        chaser->ChasePlayer();
      }
    }
    if (raged->currentActivity == game::NPCActivity::Dead) ++limpFrames;
    player->transform().SetPosition(far);
    gw.world.Step(kDt);
  }
  // Shares of the frames: pursuers chasing (of two), the ragdoll limp.
  state.counters["chasing"] = chasingFrames / (2.0 * frame);
  state.counters["limp"] = static_cast<double>(limpFrames) / frame;
}
BENCHMARK(BM_FightBackGameFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);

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

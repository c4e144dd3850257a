// Per-frame cost of the engine core, headless: many components with an Update step, and many
// routines each waiting on time.
#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"

namespace {

class Spinner final : public engine::Component {
  LW_COMPONENT(Spinner, engine::Component)

 public:
  float angle = 0;
  void Update() override { angle += 90.f * static_cast<float>(gameObject().world().time().deltaTime); }
};

class Waiter final : public engine::Component {
  LW_COMPONENT(Waiter, engine::Component)

 public:
  int laps = 0;
  engine::Routine Loop(double period) {
    for (;;) {
      co_await engine::Seconds(period);
      ++laps;
    }
  }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  engine::World world;
  engine::World::SetCurrent(&world);
  world.CreateScene("Bench");
  for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("S")->AddComponent<Spinner>();
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
  state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutinesWaitingOnTime(benchmark::State& state) {
  engine::World world;
  engine::World::SetCurrent(&world);
  world.CreateScene("Bench");
  for (int i = 0; i < state.range(0); ++i) {
    auto* w = world.CreateGameObject("W")->AddComponent<Waiter>();
    // Periods spread so a few routines wake every frame, as in play.
    w->StartRoutine(w->Loop(0.5 + (i % 100) * 0.01));
  }
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
  state.counters["routines"] = static_cast<double>(world.routineCount());
}
BENCHMARK(BM_FrameWithRoutinesWaitingOnTime)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

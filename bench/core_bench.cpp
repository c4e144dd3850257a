// Per-frame cost of the engine core, headless: many components with an Update step, and many
// routines each waiting on time; and the teardown of a world of many objects.
#include <memory>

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

// Tearing down a world whose scene holds many objects (each with one component), as at the end of
// a run or on a scene change: all at the top, or all under one parent.
void TearDown(benchmark::State& state, bool underOneParent) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
    world->CreateScene("Bench");
    engine::GameObject* parent = underOneParent ? world->CreateGameObject("P") : nullptr;
    for (int i = 0; i < state.range(0); ++i)
      world->CreateGameObject("S", parent ? &parent->transform() : nullptr)->AddComponent<Spinner>();
    state.ResumeTiming();
    world->Shutdown();
    state.PauseTiming();
    engine::World::SetCurrent(nullptr);
    world.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(state.range(0));
}
void BM_ShutdownOfManyTopLevelObjects(benchmark::State& state) { TearDown(state, false); }
void BM_ShutdownOfOneParentOfManyChildren(benchmark::State& state) { TearDown(state, true); }
void TearDownSizes(benchmark::internal::Benchmark* b) {
  for (const int objects : {25'000, 50'000, 100'000, 200'000}) b->Arg(objects);
  b->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_ShutdownOfManyTopLevelObjects)->Apply(TearDownSizes);
BENCHMARK(BM_ShutdownOfOneParentOfManyChildren)->Apply(TearDownSizes);

}  // namespace

BENCHMARK_MAIN();

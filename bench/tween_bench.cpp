// Cost of the tween step: thousands of tweens running at once, measured per tween and frame.
#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"

namespace {

namespace tw = engine::tween;

// A mix like a busy scene's: moves, rotations, scales and value tweens, all looping so that
// none ends during the measurement.
void BM_TweenStep(benchmark::State& state) {
  engine::World world;
  engine::World::SetCurrent(&world);
  world.CreateScene("Bench");
  const int count = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(count), 0.f);
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = world.CreateGameObject("T")->transform();
    const float d = 0.5f + 0.001f * static_cast<float>(i % 500);
    switch (i % 4) {
      case 0: tw::Move(t, {1, 2, 3}, d).SetLoops(-1, tw::LoopType::Yoyo); break;
      case 1: tw::Rotate(t, {0, 270, 0}, d).SetLoops(-1).SetEase(tw::Ease::InOutSine); break;
      case 2: tw::Scale(t, 2.f, d).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::OutBack); break;
      default: {
        float* v = &values[static_cast<size_t>(i)];
        tw::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, d).SetLoops(-1).SetTarget(&t);
      }
    }
  }
  tw::TweenManager& manager = tw::Install(world);
  world.Step(1.0 / 60);  // every tween has read its start
  for (auto _ : state) {
    world.time().deltaTime = world.time().unscaledDeltaTime = 1.0 / 60;
    manager.Update();
  }
  state.counters["tweens"] = static_cast<double>(manager.activeCount());
  // An inverted rate reads seconds per unit: counting in billions of tween steps makes it read
  // nanoseconds per tween step.
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-9,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::World::SetCurrent(nullptr);
}
BENCHMARK(BM_TweenStep)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same through the whole frame, to show the tween step's share of it.
void BM_FrameWithTweens(benchmark::State& state) {
  engine::World world;
  engine::World::SetCurrent(&world);
  world.CreateScene("Bench");
  for (int i = 0; i < state.range(0); ++i) {
    engine::Transform& t = world.CreateGameObject("T")->transform();
    tw::Move(t, {1, 2, 3}, 1.f).SetLoops(-1, tw::LoopType::Yoyo);
  }
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
  engine::World::SetCurrent(nullptr);
}
BENCHMARK(BM_FrameWithTweens)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

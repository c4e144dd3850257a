// Thirty animated characters, one core: per frame every animator advances its states, takes its
// transitions, samples and blends its clips into the bone objects and raises its events, and
// every skinned body's joint matrices are made as the GPU path uploads them. Half the crowd
// walks, the rest idles, and a few are always in a cross-fade. The target is under 0.3 ms.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <spdlog/common.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/model.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace {

namespace an = engine::animation;
constexpr float kDt = 1.f / 60.f;

struct Crowd {
  engine::World world;
  std::vector<an::Animator*> animators;
  std::vector<engine::render::SkinnedMeshRenderer*> skins;
  std::vector<std::vector<glm::mat4>> palettes;

  explicit Crowd(int count) {
    engine::World::SetCurrent(&world);
    const std::vector<std::pair<const char*, const char*>> kinds = {
        {"models/man.glb", "animators/Father.json"},  {"models/woman.glb", "animators/Mother.json"},
        {"models/boy.glb", "animators/Brother.json"}, {"models/old_man.glb", "animators/GrandParent.json"},
        {"models/dog.glb", "animators/Pet.json"},     {"models/monkey.glb", "animators/Player.json"},
    };
    for (int i = 0; i < count; ++i) {
      auto [model, controller] = kinds[static_cast<size_t>(i) % kinds.size()];
      engine::GameObject* go = world.CreateGameObject("Body " + std::to_string(i));
      go->transform().SetPosition({static_cast<float>(i % 6) * 1.5f, 0.f, static_cast<float>(i / 6) * 1.5f});
      go->AddComponent<an::Model>()->file = model;
      auto* a = go->AddComponent<an::Animator>();
      a->controller = controller;
      animators.push_back(a);
      a->controllerAsset();  // loads and builds the model tree
    }
    for (auto* a : animators)
      for (auto* s : a->gameObject().GetComponentsInChildren<engine::render::SkinnedMeshRenderer>(false))
        skins.push_back(s);
    palettes.resize(skins.size());
  }

  void Frame(uint64_t n) {
    // Every 40 frames somebody starts or stops walking: the cross-fades never run out.
    for (size_t i = 0; i < animators.size(); ++i)
      if ((n + i * 7) % 40 == 0) animators[i]->SetBool("IsMoving", ((n + i * 7) / 40 + i) % 2 == 0);
    world.Step(kDt);
    for (size_t i = 0; i < skins.size(); ++i) skins[i]->ComputeJointMatrices(palettes[i]);
  }
};

void BM_ThirtyAnimatedCharacters(benchmark::State& state) {
  engine::Log().set_level(spdlog::level::warn);
  Crowd crowd(static_cast<int>(state.range(0)));
  uint64_t n = 0;
  for (int i = 0; i < 120; ++i) crowd.Frame(n++);  // bound, warmed, mid-stride
  for (auto _ : state) crowd.Frame(n++);
  state.counters["characters"] = static_cast<double>(crowd.animators.size());
  state.counters["bones"] = [&] {
    size_t b = 0;
    for (auto* s : crowd.skins) b += s->bones.size();
    return static_cast<double>(b);
  }();
}
BENCHMARK(BM_ThirtyAnimatedCharacters)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

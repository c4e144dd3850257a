// Frame time of the forward renderer at 1280x720 on the machine's GL (llvmpipe in CI), through
// an offscreen EGL context: the demo scene as `larkwood --scene Demo` shows it, and a scene of
// 2,000 objects. Each iteration is one world step plus one drawn frame, waited for with glFinish
// so the software rasteriser's work is counted. The Game scene's figure also counts what each
// pass sends: the colour pass and the shadow map, draws and triangles.
#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <spdlog/common.h>
#include <sys/resource.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/input/input_bindings.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/paths.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_brain.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/offscreen_context.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/test_world.hpp"

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Rig {
  std::unique_ptr<render::OffscreenContext> context;
  std::unique_ptr<render::Renderer> renderer;
  bool Open(benchmark::State& state) {
    std::string error;
    context = render::OffscreenContext::Create(kWidth, kHeight, &error);
    if (context) renderer = render::MakeGlRenderer(&error);
    if (!renderer) state.SkipWithError(error.c_str());
    return renderer != nullptr;
  }
  void Frame(World& world) {
    world.Step(1.0 / 60.0);
    renderer->Render(world, context->target());
    glFinish();
  }
};

// CPU time of the whole process (every thread), ms.
double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
  };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

void Report(benchmark::State& state, const render::Renderer& r) {
  const render::RenderStats& s = r.stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["drawn"] = s.objectsDrawn;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["color_draws"] = s.color.drawCalls;
  state.counters["color_triangles"] = static_cast<double>(s.color.triangles);
  state.counters["shadow_draws"] = s.shadow.drawCalls;
  state.counters["shadow_triangles"] = static_cast<double>(s.shadow.triangles);
  state.counters["shadow_casters"] = s.shadowCasters;
}

// The shipped game scene (house, garden, family, pets, robot) from its overview camera, as the
// app shows it once the loading bar is over.
void BM_GameScene1280x720(benchmark::State& state) {
  Rig rig;
  if (!rig.Open(state)) return;
  Log().set_level(spdlog::level::warn);
  test_support::TestWorld tw{test_support::NoSceneOptions()};
  tw.sim().ScriptLoads("app-open", {platform::LoadOutcome::NoFill});
  const data::LoadStatus status = data::LoadScene("Game");
  if (!status.ok) {
    state.SkipWithError(status.message.c_str());
    return;
  }
  for (int i = 0; i < 30; ++i) rig.Frame(tw.world);
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) rig.Frame(tw.world);
  // Every thread's CPU time (the rasteriser's included) per frame: the frame's work whatever
  // else the machine runs, where the wall time of a loaded machine says little.
  state.counters["process_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
  Report(state, *rig.renderer);
}
BENCHMARK(BM_GameScene1280x720)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_DemoScene1280x720(benchmark::State& state) {
  Rig rig;
  if (!rig.Open(state)) return;
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  std::string error;
  auto bindings = input::InputBindings::Load(platform::AssetPath("settings/input.json"), &error);
  input::InputSystem input(world, bindings ? *bindings : input::InputBindings{});
  physics::Install(world);
  const data::LoadStatus status = data::LoadScene("Demo");
  if (!status.ok) {
    state.SkipWithError(status.message.c_str());
    return;
  }
  // Past the first frames, which compile shaders and upload meshes.
  for (int i = 0; i < 30; ++i) rig.Frame(world);
  for (auto _ : state) rig.Frame(world);
  Report(state, *rig.renderer);
}
BENCHMARK(BM_DemoScene1280x720)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_TwoThousandObjects1280x720(benchmark::State& state) {
  Rig rig;
  if (!rig.Open(state)) return;
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  GameObject* sun = world.CreateGameObject("Sun");
  sun->transform().SetEulerAngles({50.f, 30.f, 0.f});
  sun->AddComponent<render::Light>();
  GameObject* cam = world.CreateGameObject("Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0.f, 14.f, -30.f});
  cam->transform().LookAt({0.f, 0.f, 0.f});
  cam->AddComponent<render::Camera>()->farClipPlane = 150.f;
  GameObject* floor = world.CreateGameObject("Floor");
  floor->transform().SetLocalScale({6.f, 1.f, 6.f});
  floor->AddComponent<render::MeshFilter>()->mesh = "Plane";
  floor->AddComponent<render::MeshRenderer>()->SetSharedMaterial(
      render::MaterialLibrary::Colored("bench_floor", {0.8f, 0.78f, 0.7f, 1.f}));
  const char* shapes[] = {"Box", "Sphere", "Cylinder", "Capsule"};
  const glm::vec4 colors[] = {
      {0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.3f, 0.8f, 0.3f, 1}, {0.95f, 0.8f, 0.2f, 1}};
  for (int i = 0; i < 2000; ++i) {
    GameObject* go = world.CreateGameObject("Prop");
    const int x = i % 50, z = i / 50;
    go->transform().SetPosition({static_cast<float>(x - 25) * 1.1f, 0.5f, static_cast<float>(z - 20) * 1.1f});
    go->transform().SetEulerAngles({0.f, static_cast<float>(i * 37 % 360), 0.f});
    go->transform().SetLocalScale(glm::vec3(0.6f));
    go->AddComponent<render::MeshFilter>()->mesh = shapes[i % 4];
    go->AddComponent<render::MeshRenderer>()->SetSharedMaterial(
        render::MaterialLibrary::Colored("bench_" + std::to_string(i % 4), colors[(i / 4) % 4]));
  }
  for (int i = 0; i < 10; ++i) rig.Frame(world);
  for (auto _ : state) rig.Frame(world);
  Report(state, *rig.renderer);
}
BENCHMARK(BM_TwoThousandObjects1280x720)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The floor under the figures above: a frame with nothing in it but the sky (argument 0) or a
// plain clear (argument 1).
void BM_EmptyFrame1280x720(benchmark::State& state) {
  Rig rig;
  if (!rig.Open(state)) return;
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  auto* cam = world.CreateGameObject("Camera")->AddComponent<render::Camera>();
  cam->clearFlags = state.range(0) == 0 ? render::ClearFlags::Skybox : render::ClearFlags::SolidColor;
  for (int i = 0; i < 10; ++i) rig.Frame(world);
  for (auto _ : state) rig.Frame(world);
}
BENCHMARK(BM_EmptyFrame1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// What live previews cost: a plain screen frame plus `range(0)` cameras, each drawing one model
// on its own layer into a 256x256 render texture, as a page of the skin shop does.
void BM_Previews256(benchmark::State& state) {
  Rig rig;
  if (!rig.Open(state)) return;
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  constexpr int kPreviewLayer = 9;
  world.CreateGameObject("Sun")->AddComponent<render::Light>()->shadows = render::LightShadows::None;
  auto* screen = world.CreateGameObject("Camera")->AddComponent<render::Camera>();
  screen->clearFlags = render::ClearFlags::SolidColor;
  screen->cullingMask = ~(1 << kPreviewLayer);
  const char* shapes[] = {"Capsule", "Box", "Sphere", "Cylinder"};
  for (int i = 0; i < state.range(0); ++i) {
    const float x = 100.f + 10.f * static_cast<float>(i);
    GameObject* model = world.CreateGameObject("Preview Model");
    model->SetLayer(kPreviewLayer);
    model->transform().SetPosition({x, 0.f, 3.f});
    model->AddComponent<render::MeshFilter>()->mesh = shapes[i % 4];
    model->AddComponent<render::MeshRenderer>()->SetSharedMaterial(
        render::MaterialLibrary::Colored("bench_preview", {0.9f, 0.5f, 0.2f, 1.f}));
    GameObject* cam = world.CreateGameObject("Preview Camera");
    cam->transform().SetPosition({x, 0.f, 0.f});
    auto* c = cam->AddComponent<render::Camera>();
    c->clearFlags = render::ClearFlags::SolidColor;
    c->cullingMask = 1 << kPreviewLayer;
    c->farClipPlane = 8.f;
    c->targetTextureName = "bench_preview_" + std::to_string(i);
  }
  for (int i = 0; i < 10; ++i) rig.Frame(world);
  for (auto _ : state) rig.Frame(world);
  Report(state, *rig.renderer);
}
BENCHMARK(BM_Previews256)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

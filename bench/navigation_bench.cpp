// Navigation on the shipped game scene, headless:
// - the bake of the Game scene's navigation surface (house, garden, doors, links), as the scene's
//   load runs it;
// - 100 path queries between points spread over the mesh (the same seeded points each run).
#include <vector>

#include <benchmark/benchmark.h>
#include <spdlog/common.h>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"
#include "engine/navigation/navigation.hpp"
#include "tests/support/test_world.hpp"

namespace {

// The game scene loaded into a world as the app makes it, minus the window.
struct GameWorld {
  test_support::TestWorld tw{test_support::NoSceneOptions()};
  engine::nav::Navigation* navigation = nullptr;
  engine::nav::NavMeshSurface* surface = nullptr;
  bool ok = false;

  GameWorld() {
    engine::Log().set_level(spdlog::level::warn);
    navigation = &engine::nav::Install(tw.world);
    ok = engine::data::LoadScene("Game").ok;
    surface = tw.world.FindObjectOfType<engine::nav::NavMeshSurface>();
    ok = ok && surface && navigation->hasMesh();
  }
};

void BM_BakeGameScene(benchmark::State& state) {
  GameWorld gw;
  if (!gw.ok) {
    state.SkipWithError("the Game scene did not load with a navigation mesh");
    return;
  }
  for (auto _ : state) gw.surface->BuildNavMesh();
  const engine::nav::BakeStats& s = gw.navigation->lastBake();
  state.counters["tiles"] = s.tiles;
  state.counters["polygons"] = s.polygons;
  state.counters["links"] = s.offMeshLinks;
  state.counters["triangles"] = s.sourceTriangles;
}
BENCHMARK(BM_BakeGameScene)->Unit(benchmark::kMillisecond);

void BM_HundredPathQueries(benchmark::State& state) {
  GameWorld gw;
  if (!gw.ok) {
    state.SkipWithError("the Game scene did not load with a navigation mesh");
    return;
  }
  // Points on the ground inside the garden fence and in the house, drawn from a fixed seed.
  engine::Random random(7);
  std::vector<glm::vec3> points;
  while (points.size() < 200) {
    const glm::vec3 p(random.Range(-28.f, 28.f), 0.f, random.Range(-28.f, 28.f));
    if (auto hit = gw.navigation->SamplePosition(p, 1.f)) points.push_back(hit->position);
  }
  engine::nav::NavMeshPath path;
  int complete = 0;
  size_t corners = 0;
  for (auto _ : state) {
    complete = 0;
    corners = 0;
    for (size_t i = 0; i < 200; i += 2) {
      gw.navigation->CalculatePath(points[i], points[i + 1], engine::nav::kAllAreas, path);
      complete += path.status == engine::nav::PathStatus::Complete;
      corners += path.corners.size();
    }
  }
  state.counters["complete"] = complete;
  state.counters["corners_per_path"] = static_cast<double>(corners) / 100.0;
}
BENCHMARK(BM_HundredPathQueries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// One fixed step of the physics in a house: a 20 x 15 m ground floor with outer and inner walls,
// furniture and a garden of triangles, 500 dynamic props resting on floors and furniture, and 100
// ray casts per step (the aim rays, projectiles and gadget rays of a busy frame).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace {

namespace ph = engine::physics;

struct House {
  engine::World world;
  ph::PhysicsWorld* physics = nullptr;
  std::vector<ph::Rigidbody*> props;
  std::vector<std::pair<glm::vec3, glm::vec3>> rays;
  int staticColliders = 0;

  House() {
    engine::World::SetCurrent(&world);
    world.CreateScene("House");
    physics = &ph::Install(world, ph::Settings{});
    std::mt19937 rng(7);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };

    Static({0, -0.1f, 0}, {20, 0.2f, 15});  // floor
    Static({0, 1.5f, -7.5f}, {20, 3, 0.2f});
    Static({0, 1.5f, 7.5f}, {20, 3, 0.2f});
    Static({-10, 1.5f, 0}, {0.2f, 3, 15});
    Static({10, 1.5f, 0}, {0.2f, 3, 15});
    // Inner walls with door gaps: rooms of about 5 x 5 m.
    for (float x : {-5.f, 0.f, 5.f}) {
      Static({x, 1.5f, -4.5f}, {0.2f, 3, 6});
      Static({x, 1.5f, 4.5f}, {0.2f, 3, 6});
    }
    Static({-7.5f, 1.5f, 0}, {5, 3, 0.2f});
    Static({7.5f, 1.5f, 0}, {5, 3, 0.2f});
    Static({0, 3.1f, 0}, {20, 0.2f, 15});  // ceiling
    // Furniture: tables, shelves, beds, sofas.
    std::vector<glm::vec4> tops;  // x, top height, z, half size for props
    for (int i = 0; i < 60; ++i) {
      const glm::vec3 size(uniform(0.6f, 2.f), uniform(0.4f, 1.2f), uniform(0.6f, 2.f));
      const glm::vec3 at(uniform(-9, 9), size.y / 2, uniform(-7, 7));
      Static(at, size);
      tops.push_back({at.x, size.y, at.z, std::min(size.x, size.z) * 0.4f});
    }
    // The garden outside: a 40 x 40 grid of triangles.
    {
      engine::GameObject* garden = world.CreateGameObject("Garden");
      garden->transform().SetPosition({0, 0, 30});
      std::vector<glm::vec3> v;
      std::vector<int> t;
      const int n = 40;
      for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
          v.push_back({x - n / 2.f, 0.2f * std::sin(x * 0.7f) * std::cos(z * 0.5f), z - n / 2.f});
      for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
          const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
          t.insert(t.end(), {a, c, b, b, c, d});
        }
      garden->AddComponent<ph::MeshCollider>()->SetMesh(std::move(v), std::move(t));
      ++staticColliders;
    }
    // Props: boxes, balls and bottles dropped just above the floor or a piece of furniture.
    for (int i = 0; i < 500; ++i) {
      // A free spot: not inside furniture, a wall or another prop.
      glm::vec3 at;
      for (int attempt = 0; attempt < 100; ++attempt) {
        at = {uniform(-9.5f, 9.5f), 0.3f, uniform(-7, 7)};
        if (i % 3 == 0) {
          const glm::vec4& top = tops[static_cast<size_t>(i + attempt) % tops.size()];
          at = {top.x + uniform(-top.w, top.w), top.y + 0.3f, top.z + uniform(-top.w, top.w)};
        }
        if (physics->OverlapSphere(at, 0.3f).empty()) break;
      }
      engine::GameObject* go = world.CreateGameObject("Prop");
      go->transform().SetPosition(at);
      switch (i % 3) {
        case 0:
          go->AddComponent<ph::BoxCollider>()->size = glm::vec3(uniform(0.15f, 0.4f));
          break;
        case 1:
          go->AddComponent<ph::SphereCollider>()->radius = uniform(0.08f, 0.2f);
          break;
        default: {
          auto* c = go->AddComponent<ph::CapsuleCollider>();
          c->radius = 0.06f;
          c->height = 0.3f;
          break;
        }
      }
      props.push_back(go->AddComponent<ph::Rigidbody>());
    }
    // Ray casts from head height towards the floor and across rooms.
    for (int i = 0; i < 100; ++i) {
      const glm::vec3 from(uniform(-9, 9), 1.6f, uniform(-7, 7));
      glm::vec3 dir(uniform(-1, 1), uniform(-0.8f, 0.1f), uniform(-1, 1));
      rays.emplace_back(from, glm::normalize(dir));
    }
    // Let everything land and settle.
    world.StepFrames(600, 0.02);
  }

  void Static(glm::vec3 at, glm::vec3 size) {
    engine::GameObject* go = world.CreateGameObject("Static");
    go->transform().SetPosition(at);
    go->AddComponent<ph::BoxCollider>()->size = size;
    ++staticColliders;
  }

  int CastRays() {
    int hits = 0;
    for (const auto& [from, dir] : rays)
      hits += physics->Raycast(from, dir, 20.f, ph::kDefaultRaycastLayers, ph::TriggerRule::Ignore) ? 1 : 0;
    return hits;
  }

  void Report(benchmark::State& state, int hits) {
    const ph::PhysicsStats s = physics->stats();
    state.counters["bodies"] = s.bodies;
    state.counters["awake"] = s.awakeBodies;
    state.counters["static"] = staticColliders;
    state.counters["contacts"] = s.contactPairs;
    state.counters["rayHits"] = hits;
  }
};

// The house as it usually is: props at rest, most of them asleep.
void BM_HouseStepResting(benchmark::State& state) {
  House house;
  int hits = 0;
  for (auto _ : state) {
    house.world.Step(0.02);
    hits = house.CastRays();
  }
  house.Report(state, hits);
}
BENCHMARK(BM_HouseStepResting)->Unit(benchmark::kMicrosecond);

// The worst case: every prop kept awake (a shake, an explosion), resting in contact.
void BM_HouseStepAllAwake(benchmark::State& state) {
  House house;
  int hits = 0;
  for (auto _ : state) {
    for (ph::Rigidbody* rb : house.props) rb->WakeUp();
    house.world.Step(0.02);
    hits = house.CastRays();
  }
  house.Report(state, hits);
}
BENCHMARK(BM_HouseStepAllAwake)->Unit(benchmark::kMicrosecond);

// The rays on their own.
void BM_HouseRaycasts(benchmark::State& state) {
  House house;
  int hits = 0;
  for (auto _ : state) hits = house.CastRays();
  house.Report(state, hits);
}
BENCHMARK(BM_HouseRaycasts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

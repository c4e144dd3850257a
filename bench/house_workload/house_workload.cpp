// The house workload on our engine: a fixed, render-free game workload (500 falling boxes among
// 40 static ones, 100 rays a step, 30 walking agents, 5,000 waiting routines, 2,000 tweens) run
// for 3,000 frames of 0.02 s, each frame one world step with one fixed step. One process per
// variant; it prints one key=value a line. The content comes from content.hpp; with
// --check-content it is compared with the workload's published numbers instead. --scale K runs K
// copies of the agents, the routines and the tweens (the physics stays), so the cost per routine
// and per tween can be compared across sizes.
//
// usage: house_workload --variant full|physics|nav|logic|routines|tweens|baseline [--scale K]
//        house_workload --check-content FILE   (content.json of the workload)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <spdlog/common.h>
#include <sys/resource.h>

#include "bench/house_workload/content.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/tween/tween.hpp"

namespace {

using namespace house_workload;
using Clock = std::chrono::steady_clock;
constexpr int kSteps = 3000;
constexpr double kDt = 0.02;                  // s per frame and per fixed step
constexpr long kWorkloadIncrements = 458579;  // the workload's own figure for its 5,000 routines

struct Parts {
  bool physics = false, nav = false, routines = false, tweens = false;
};

bool PartsOf(const std::string& variant, Parts& p) {
  if (variant == "full")
    p = {true, true, true, true};
  else if (variant == "physics")
    p = {true, false, false, false};
  else if (variant == "nav")
    p = {false, true, false, false};
  else if (variant == "logic")
    p = {false, false, true, true};
  else if (variant == "routines")
    p = {false, false, true, false};
  else if (variant == "tweens")
    p = {false, false, false, true};
  else if (variant == "baseline")
    p = {};
  else
    return false;
  return true;
}

glm::vec3 V(const std::array<double, 3>& a) {
  return {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])};
}

// The waiting routines: each waits its offset, then counts and waits its period, forever.
class Tickers final : public engine::Component {
  LW_COMPONENT(Tickers, engine::Component)

 public:
  long count = 0;
  engine::Routine Tick(int m, int n) {
    co_await engine::Seconds{(m + 0.5) * kDt};
    for (;;) {
      ++count;
      co_await engine::Seconds{(n + 0.5) * kDt};
    }
  }
};

// The rays, cast at the start of each step against the world as the last step left it.
class RayCaster final : public engine::Component {
  LW_COMPONENT(RayCaster, engine::Component)

 public:
  const std::vector<Ray>* rays = nullptr;
  long hits = 0;
  int step = 0;
  void FixedUpdate() override {
    engine::physics::PhysicsWorld& physics = engine::physics::PhysicsWorld::Of(gameObject().world());
    const size_t first = 100 * static_cast<size_t>(step++ % 10);
    for (size_t i = first; i < first + 100; ++i) {
      const glm::vec3 from = V((*rays)[i].from), to = V((*rays)[i].to);
      if (physics.Raycast(from, glm::normalize(to - from), glm::length(to - from))) ++hits;
    }
  }
};

// The agents: each walks its string-pulled path at 2 m/s and picks a new destination on arrival.
class Walkers final : public engine::Component {
  LW_COMPONENT(Walkers, engine::Component)

 public:
  struct Agent {
    XorShift32 random{1};
    glm::vec3 position{0.f}, destination{0.f};
    std::vector<glm::vec3> corners;
    size_t next = 0;
  };
  engine::nav::Navigation* nav = nullptr;
  std::vector<Agent> agents;
  glm::vec3 hub{0.f};
  long arrivals = 0, pathQueries = 0, fallbacks = 0;

  // A point on the ground level of the hub from `from`, with the path to it (for destinations).
  glm::vec3 Pick(Agent& a, glm::vec3 from, bool destination) {
    engine::nav::NavMeshPath path;
    for (int attempt = 0; attempt < 50; ++attempt) {
      const double x = a.random.U(-30, 30), z = a.random.U(-30, 30);
      auto q = nav->SamplePosition({static_cast<float>(x), 0.f, static_cast<float>(z)}, 100.f);
      if (!q || std::abs(q->position.y - hub.y) > 0.25f) continue;
      const glm::vec2 flat(q->position.x - from.x, q->position.z - from.z);
      if (destination && glm::length(flat) <= 0.5f) continue;
      ++pathQueries;
      nav->CalculatePath(from, q->position, engine::nav::kAllAreas, path);
      if (path.status != engine::nav::PathStatus::Complete) continue;
      if (destination) {
        a.corners = path.corners;
        a.next = 0;
      }
      return q->position;
    }
    ++fallbacks;
    if (destination) {
      nav->CalculatePath(from, hub, engine::nav::kAllAreas, path);
      a.corners = path.corners;
      a.next = 0;
    }
    return hub;
  }

  void Update() override {
    for (Agent& a : agents) {
      float left = 2.f * static_cast<float>(kDt);
      while (left > 0.f && a.next < a.corners.size()) {
        const glm::vec3 to = a.corners[a.next];
        const float d = glm::length(to - a.position);
        if (d <= left) {
          a.position = to;
          left -= d;
          ++a.next;
        } else {
          a.position += (to - a.position) * (left / d);
          left = 0.f;
        }
      }
      const glm::vec2 flat(a.destination.x - a.position.x, a.destination.z - a.position.z);
      if (glm::length(flat) <= 0.5f) {
        ++arrivals;
        a.destination = Pick(a, a.position, true);
      }
    }
  }
};

LW_REGISTER_COMPONENT(Tickers);
LW_REGISTER_COMPONENT(RayCaster);
LW_REGISTER_COMPONENT(Walkers);

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void StaticBoxCollider(engine::World& world, glm::vec3 centre, glm::vec3 size) {
  engine::GameObject* go = world.CreateGameObject("Static");
  go->transform().SetPosition(centre);
  go->AddComponent<engine::physics::BoxCollider>()->size = size;
}

int Run(const std::string& variant, int scale) {
  Parts parts;
  if (!PartsOf(variant, parts)) {
    std::fprintf(stderr, "house_workload: unknown variant \"%s\"\n", variant.c_str());
    return 2;
  }
  engine::Log().set_level(spdlog::level::warn);
  const Content content = MakeContent();
  engine::World world;
  engine::World::SetCurrent(&world);
  world.CreateScene("House");
  world.time().fixedDeltaTime = kDt;

  std::vector<engine::physics::Rigidbody*> boxes;
  RayCaster* rays = nullptr;
  const bool statics = parts.physics || parts.nav;
  if (parts.physics) engine::physics::Install(world, engine::physics::Settings{});
  if (statics) {
    StaticBoxCollider(world, {0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f});
    for (const StaticBox& b : content.statics)
      StaticBoxCollider(world, glm::vec3(b.cx, b.h / 2, b.cz), glm::vec3(b.sx, b.h, b.sz));
  }
  if (parts.physics) {
    for (const DynamicBox& d : content.dynamics) {
      engine::GameObject* go = world.CreateGameObject("Box");
      go->transform().SetPosition(glm::vec3(d.x, d.y, d.z));
      go->transform().SetRotation(glm::angleAxis(static_cast<float>(d.yaw), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(static_cast<float>(d.tilt), glm::vec3(1, 0, 0)));
      go->AddComponent<engine::physics::BoxCollider>()->size = glm::vec3(static_cast<float>(d.e));
      auto* body = go->AddComponent<engine::physics::Rigidbody>();
      body->mass = 1.f;
      body->drag = 0.f;
      body->angularDrag = 0.f;
      boxes.push_back(body);
    }
    rays = world.CreateGameObject("Rays")->AddComponent<RayCaster>();
    rays->rays = &content.rays;
  }

  double bakeMs = 0;
  Walkers* walkers = nullptr;
  if (parts.nav) {
    engine::nav::Settings s;
    s.cellSize = 0.3f;
    s.cellHeight = 0.2f;
    s.agentHeight = 1.8f;
    s.agentRadius = 0.3f;
    s.agentMaxClimb = 0.4f;
    s.agentMaxSlope = 45.f;
    auto& nav = engine::nav::Install(world, s);
    const auto t = Clock::now();
    const engine::nav::BakeStats baked = nav.Bake();
    bakeMs = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    if (!baked.ok) {
      std::fprintf(stderr, "house_workload: the navigation mesh did not bake\n");
      return 1;
    }
    walkers = world.CreateGameObject("Agents")->AddComponent<Walkers>();
    walkers->nav = &nav;
    walkers->hub = nav.SamplePosition({0.f, 0.f, 0.f}, 100.f)->position;
    walkers->agents.resize(30 * static_cast<size_t>(scale));
    for (size_t i = 0; i < walkers->agents.size(); ++i) {
      Walkers::Agent& a = walkers->agents[i];
      a.random = XorShift32::ForStream(kAgents + static_cast<uint32_t>(i));
      a.position = walkers->Pick(a, walkers->hub, false);
      a.destination = walkers->Pick(a, a.position, true);
    }
  }

  Tickers* tickers = nullptr;
  if (parts.routines) {
    tickers = world.CreateGameObject("Tickers")->AddComponent<Tickers>();
    for (int copy = 0; copy < scale; ++copy)
      for (const Ticker& t : content.tickers) tickers->StartRoutine(tickers->Tick(t.m, t.n));
  }
  std::vector<engine::Transform*> nodes;
  if (parts.tweens) {
    engine::tween::Install(world);
    for (size_t i = 0; i < content.tweens.size() * static_cast<size_t>(scale); ++i) {
      const TweenPath& p = content.tweens[i % content.tweens.size()];
      engine::Transform& node = world.CreateGameObject("Node")->transform();
      nodes.push_back(&node);
      const glm::vec3 a = V(p.a), b = V(p.b);
      // Started `phase` seconds into its 2 s back-and-forth: the rest of the current leg, then
      // the endless loop from that leg's end. The loop waits out the first leg as its delay,
      // so it starts in the step that leg ends, with that step's time left over, reading the
      // leg's end as its start (tweens run in the order they were made).
      const bool out = p.phase < 1.0;
      const float into = static_cast<float>(out ? p.phase : p.phase - 1.0);
      const glm::vec3 from = out ? a : b, to = out ? b : a;
      node.SetPosition(from + (to - from) * into);
      engine::tween::Move(node, to, 1.f - into).SetEase(engine::tween::Ease::Linear);
      engine::tween::Move(node, from, 1.f)
          .SetEase(engine::tween::Ease::Linear)
          .SetLoops(-1, engine::tween::LoopType::Yoyo)
          .SetDelay(1.f - into);
    }
  }

  // T_k before any work of step k, k = 1..3001.
  std::vector<Clock::time_point> at(kSteps + 1);
  const double cpuBegin = ThreadCpuSeconds();
  for (int k = 0; k < kSteps; ++k) {
    at[static_cast<size_t>(k)] = Clock::now();
    world.Step(kDt);
  }
  at[kSteps] = Clock::now();
  const double cpu = ThreadCpuSeconds() - cpuBegin;

  std::vector<double> cost(kSteps);
  for (size_t k = 0; k < cost.size(); ++k)
    cost[k] = std::chrono::duration<double, std::milli>(at[k + 1] - at[k]).count();
  std::vector<double> sorted = cost;
  std::sort(sorted.begin(), sorted.end());
  double early = 0, late = 0;
  for (size_t k = 0; k < cost.size(); ++k) (k < 250 ? early : late) += cost[k];
  const double wall = std::chrono::duration<double>(at[kSteps] - at[0]).count();

  std::printf("variant=%s\n", variant.c_str());
  std::printf("scale=%d\n", scale);
  std::printf("routines=%zu\ntweens=%zu\nagents=%zu\n",
              tickers ? content.tickers.size() * static_cast<size_t>(scale) : size_t{0}, nodes.size(),
              walkers ? walkers->agents.size() : size_t{0});
  std::printf("frame_mean_ms=%.4f\n", wall * 1000.0 / kSteps);
  // The processor time the steps took: on a shared machine the wall time also counts the time
  // the process waited for a processor.
  std::printf("frame_cpu_mean_ms=%.4f\n", cpu * 1000.0 / kSteps);
  std::printf("frame_p50_ms=%.4f\n", sorted[1499]);
  std::printf("frame_p99_ms=%.4f\n", sorted[2969]);
  std::printf("frame_max_ms=%.4f\n", sorted.back());
  std::printf("wall_s=%.4f\n", wall);
  std::printf("mean_0_5s_ms=%.4f\n", early / 250.0);
  std::printf("mean_after_5s_ms=%.4f\n", late / 2750.0);
  std::printf("bake_ms=%.2f\n", bakeMs);
  std::printf("peak_rss_mb=%.1f\n", PeakRssMb());
  std::printf("ray_hits=%ld\n", rays ? rays->hits : 0L);
  const long expected = parts.routines ? ExpectedIncrements(content.tickers, kSteps) : 0;
  const long expectedAll = expected * scale;
  std::printf("routine_increments=%ld\n", tickers ? tickers->count : 0L);
  // Per routine and per routine that wakes (every routine wakes as often at any scale), and per
  // tweened node, from the frame's mean wall time in the variant that runs only those; they
  // include the world's own step.
  if (variant == "routines") {
    const double frameNs = wall * 1e9 / kSteps;
    std::printf("ns_per_routine=%.2f\n", frameNs / static_cast<double>(content.tickers.size() * scale));
    std::printf("ns_per_wake=%.2f\n", frameNs * kSteps / static_cast<double>(std::max(tickers->count, 1L)));
  }
  if (variant == "tweens") std::printf("ns_per_tween=%.2f\n", wall * 1e9 / kSteps / static_cast<double>(nodes.size()));
  std::printf("arrivals=%ld\n", walkers ? walkers->arrivals : 0L);
  std::printf("path_queries=%ld\n", walkers ? walkers->pathQueries : 0L);
  if (walkers) std::printf("pick_fallbacks=%ld\n", walkers->fallbacks);
  double sum = 0, low = boxes.empty() ? 0 : 1e9;
  int asleep = 0;
  for (auto* b : boxes) {
    const float y = b->transform().position().y;
    sum += y;
    low = std::min(low, static_cast<double>(y));
    asleep += b->IsSleeping();
  }
  // Where the tweened nodes should be at the end: A + (B - A) tri((t + phase) mod 2).
  double tweenError = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const TweenPath& p = content.tweens[i % content.tweens.size()];
    const double u = std::fmod(kSteps * kDt + p.phase, 2.0), tri = u <= 1 ? u : 2 - u;
    const glm::vec3 want = V(p.a) + (V(p.b) - V(p.a)) * static_cast<float>(tri);
    tweenError = std::max(tweenError, static_cast<double>(glm::length(nodes[i]->position() - want)));
  }
  if (!nodes.empty()) std::printf("tween_max_error_m=%.6f\n", tweenError);
  std::printf("box_mean_height=%.4f\n", boxes.empty() ? 0.0 : sum / static_cast<double>(boxes.size()));
  std::printf("box_min_height=%.4f\n", low);
  std::printf("boxes_asleep=%d\n", asleep);
  int failed = 0;
  if (tickers && (tickers->count != expectedAll || expected != kWorkloadIncrements)) {
    std::fprintf(stderr,
                 "house_workload: %ld routine increments (the routines' own sum: %ld), the workload expects %ld\n",
                 tickers->count, expectedAll, kWorkloadIncrements * scale);
    failed = 1;
  }
  // Positions are float32 over 60 s of 0.02 s steps: a millimetre covers the rounding, and a
  // step behind (0.04 m) shows.
  if (tweenError > 1e-3) {
    std::fprintf(stderr, "house_workload: a tweened node is %.4f m from where the workload puts it\n", tweenError);
    failed = 1;
  }
  return failed;
}

// Every generated number against the workload's own list (6 decimals) and its check values.
int CheckContent(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "house_workload: cannot read %s\n", file.c_str());
    return 2;
  }
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    std::fprintf(stderr, "house_workload: %s is not JSON\n", file.c_str());
    return 2;
  }
  const Content c = MakeContent();
  int bad = 0;
  auto near = [&](const char* what, size_t i, double ours, double theirs) {
    if (std::abs(ours - theirs) > 1.5e-6) {
      if (bad++ < 10) std::fprintf(stderr, "%s %zu: %.6f, the workload has %.6f\n", what, i, ours, theirs);
    }
  };
  auto rows = [&](const char* key, size_t n) -> const nlohmann::json& {
    const nlohmann::json& r = j.at(key);
    if (r.size() != n) {
      std::fprintf(stderr, "%s: %zu rows, expected %zu\n", key, r.size(), n);
      ++bad;
    }
    return r;
  };
  const auto& st = rows("static_boxes_cx_cz_sx_sz_h", c.statics.size());
  for (size_t i = 0; i < std::min(st.size(), c.statics.size()); ++i) {
    const StaticBox& b = c.statics[i];
    const double v[] = {b.cx, b.cz, b.sx, b.sz, b.h};
    for (size_t k = 0; k < 5; ++k) near("static box", i, v[k], st[i][k].get<double>());
  }
  const auto& dy = rows("dynamic_boxes_x_y_z_edge_yaw_tilt", c.dynamics.size());
  for (size_t i = 0; i < std::min(dy.size(), c.dynamics.size()); ++i) {
    const DynamicBox& d = c.dynamics[i];
    const double v[] = {d.x, d.y, d.z, d.e, d.yaw, d.tilt};
    for (size_t k = 0; k < 6; ++k) near("dynamic box", i, v[k], dy[i][k].get<double>());
  }
  const auto& ry = rows("ray_table_from_to", c.rays.size());
  for (size_t i = 0; i < std::min(ry.size(), c.rays.size()); ++i)
    for (size_t k = 0; k < 3; ++k) {
      near("ray from", i, c.rays[i].from[k], ry[i][k].get<double>());
      near("ray to", i, c.rays[i].to[k], ry[i][k + 3].get<double>());
    }
  const auto& rm = rows("routines_m", c.tickers.size());
  const auto& rn = rows("routines_n", c.tickers.size());
  for (size_t i = 0; i < std::min(rm.size(), c.tickers.size()); ++i) {
    near("routine m", i, c.tickers[i].m, rm[i].get<double>());
    near("routine n", i, c.tickers[i].n, rn[i].get<double>());
  }
  const auto& tw = rows("tweens_A_B_phase", c.tweens.size());
  for (size_t i = 0; i < std::min(tw.size(), c.tweens.size()); ++i) {
    const TweenPath& t = c.tweens[i];
    const double v[] = {t.a[0], t.a[1], t.a[2], t.b[0], t.b[1], t.b[2], t.phase};
    for (size_t k = 0; k < 7; ++k) near("tween", i, v[k], tw[i][k].get<double>());
  }

  // The published check values.
  XorShift32 master(kMasterSeed);
  const bool vector = master.Next() == 723471715u && master.Next() == 2497366906u && master.Next() == 2064144800u;
  const bool stream1 = XorShift32::ForStream(kStaticBoxes).Next() == 587373469u;
  double volume = 0, edges = 0;
  for (const StaticBox& b : c.statics) volume += b.sx * b.sz * b.h;
  for (const DynamicBox& d : c.dynamics) edges += d.e;
  long sumN = 0, sumM = 0;
  for (const Ticker& t : c.tickers) {
    sumN += t.n;
    sumM += t.m;
  }
  int staticHits = 0, boxHits = 0;
  for (const Ray& r : c.rays) {
    bool hit = false;
    for (const StaticBox& b : c.statics) hit = hit || SegmentHitsBox(r, b);
    // The ground slab: x, z in [-30, 30], y in [-1, 0].
    const bool boxes = hit;
    // The ground slab, x and z in [-30, 30], y in [-1, 0]: the same test one metre up.
    hit = hit || SegmentHitsBox({{r.from[0], r.from[1] + 1, r.from[2]}, {r.to[0], r.to[1] + 1, r.to[2]}},
                                StaticBox{0, 0, 60, 60, 1});
    staticHits += hit;
    boxHits += boxes;
  }
  const bool checks = vector && stream1 && std::abs(volume - 649.996259) < 1e-5 &&
                      std::abs(edges - 224.642647) < 1e-5 && sumN == 261070 && sumM == 128967 &&
                      ExpectedIncrements(c.tickers, kSteps) == 458579 && staticHits == 461;
  std::printf("content_mismatches=%d\n", bad);
  std::printf("test_vector=%s\nstream1_first=%s\n", vector ? "ok" : "wrong", stream1 ? "ok" : "wrong");
  std::printf("static_volume=%.6f\ndynamic_edges=%.6f\n", volume, edges);
  std::printf("routines_sum_n=%ld\nroutines_sum_m=%ld\nexpected_increments=%ld\n", sumN, sumM,
              ExpectedIncrements(c.tickers, kSteps));
  std::printf("static_ray_hits=%d\nbox_ray_hits=%d\n", staticHits, boxHits);
  return bad == 0 && checks ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  int scale = args.size() == 2 ? 1 : 0;
  if (args.size() == 4 && args[2] == "--scale") {
    char* end = nullptr;
    const long k = std::strtol(args[3].c_str(), &end, 10);
    if (*end == '\0' && k >= 1 && k <= 64) scale = static_cast<int>(k);
  }
  if (scale > 0 && args[0] == "--variant") return Run(args[1], scale);
  if (args.size() == 2 && args[0] == "--check-content") return CheckContent(args[1]);
  std::fprintf(stderr,
               "usage: house_workload --variant full|physics|nav|logic|routines|tweens|baseline [--scale 1..64]\n"
               "       house_workload --check-content FILE\n");
  return 2;
}

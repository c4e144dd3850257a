// Scene loading cost: a generated scene of 2,000 objects (groups of a root, five children and a
// two-object template instance), every object with a component whose fields hold numbers,
// strings, vectors, handles across the file and an event list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/event_list.hpp"
#include "engine/core/world.hpp"
#include "engine/data/json_file.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/platform/paths.hpp"

namespace {

using nlohmann::json;

// The end that handles and event calls point at. Its fields and its method are exposed under
// string names, and the JSON built in WriteFixture uses those same strings, so a rename has to be
// made in both places.
class BenchTarget : public engine::Component {
  LW_COMPONENT(BenchTarget, engine::Component)

 public:
  bool on = false;      // switched by the movers
  std::string caption;  // shown name
  static void Describe(engine::Fields<BenchTarget>& f) { f("on", &BenchTarget::on)("caption", &BenchTarget::caption); }
  static void RegisterMethods(engine::MethodBuilder<BenchTarget>& m) { m.Method("Toggle", &BenchTarget::Toggle); }
  void Toggle() { on = !on; }
};

// Holds one field of each kind the scene format is measured with. It has no behaviour of its own:
// the values exist to be parsed and bound.
class BenchMover : public engine::Component {
  LW_COMPONENT(BenchMover, engine::Component)

 public:
  float speed = 1.f;                         // m/s
  int steps = 0;                             // count
  std::string label;                         // shown name
  engine::Ref<BenchTarget> target;           // next group's target
  std::vector<glm::vec3> path;               // m
  engine::EventList onArrive;                // calls on arrival
  static void Describe(engine::Fields<BenchMover>& f) {
    f("speed", &BenchMover::speed)("steps", &BenchMover::steps)("label", &BenchMover::label)(
        "target", &BenchMover::target)("path", &BenchMover::path)("onArrive", &BenchMover::onArrive);
  }
};

LW_REGISTER_COMPONENT(BenchTarget);
LW_REGISTER_COMPONENT(BenchMover);

// A group is its root, five children and the template's two objects, 1 + 5 + 2 = 8, and 250 * 8
// gives the 2,000 in the benchmark names.
constexpr int kGroups = 250;  // 8 objects each

// Writes the template and the scene under the system's temp folder, replacing those of an earlier
// run, and returns the folder. Each ofstream is a temporary that closes at the end of its
// statement, so both files are complete on return.
std::filesystem::path WriteFixture() {
  const auto dir = std::filesystem::temp_directory_path() / "larkwood-data-bench";
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "templates");
  // In these initialisers a list made up only of pairs that start with a string becomes an object,
  // anything else an array. The extra pair of braces round a component or a child is what makes it
  // a one-element array.
  const json item = {
      {"name", "Vỏ chuối"},
      {"components", {{{"type", "BenchTarget"}, {"id", "target"}, {"fields", {{"caption", "Vỏ"}}}}}},
      {"children",
       {{{"name", "Vỏ"},
         {"transform", {{"position", {0, 0.1, 0}}}},
         {"components", {{{"type", "BenchMover"}, {"fields", {{"target", "target"}, {"speed", 0.5}}}}}}}}}};
  std::ofstream(dir / "templates" / "BenchItem.json") << item.dump(1);

  json objects = json::array();
  for (int g = 0; g < kGroups; ++g) {
    const std::string t = "t" + std::to_string(g);
    // Wraps round, so group 249 names t0. Every other group names a target that stands later in
    // the file, so the handle can't be resolved in reading order.
    const std::string next = "t" + std::to_string((g + 1) % kGroups);
    json children = json::array();
    for (int c = 0; c < 5; ++c) {
      json fields = {{"speed", 1.5 + c},
                     {"steps", c},
                     {"label", "Người " + std::to_string(g) + "." + std::to_string(c)},
                     {"target", next},
                     {"path", {{0, 0, 0}, {1, 0, c}, {2, 0, 0}}},
                     {"onArrive", {{"calls", {{{"target", t}, {"method", "Toggle"}}}}}}};
      children.push_back({{"name", "Con " + std::to_string(c)},
                          {"tag", "NPC"},
                          {"layer", "NPC"},
                          {"transform", {{"position", {c, 0, 0}}, {"rotation", {0, 15 * c, 0}}}},
                          {"components", {{{"type", "BenchMover"}, {"fields", fields}}}}});
    }
    // The override is keyed by "target", the id the template gives its BenchTarget, and gives each
    // instance its own caption.
    children.push_back({{"id", "item" + std::to_string(g)},
                        {"template", "templates/BenchItem.json"},
                        {"overrides", {{"target", {{"caption", "Vỏ " + std::to_string(g)}}}}}});
    objects.push_back({{"name", "Nhóm " + std::to_string(g)},
                       {"transform", {{"position", {g, 0, 0}}}},
                       {"components", {{{"type", "BenchTarget"}, {"id", t}}}},
                       {"children", children}});
  }
  std::ofstream(dir / "scenes" / "Bench2000.json") << json({{"objects", objects}}).dump(1);
  return dir;
}

struct Fixture {
  Fixture() {
    const auto dir = WriteFixture();
    engine::platform::SetAssetDirs(dir, dir);
  }
};

// The function-local static writes the files on the first call only, so either benchmark can run
// alone or first, and the cost stays outside the timed loops.
void EnsureFixture() { static Fixture fixture; }

int CountObjects(engine::World& world) {
  int n = 0;
  world.ForEachObject([&](engine::GameObject&) { ++n; });
  return n;
}

// Times LoadScene alone: making the world, counting its objects and destroying it happen while the
// clock is paused.
void BM_LoadScene2000Objects(benchmark::State& state) {
  EnsureFixture();
  int objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    // LoadScene is given no world, so the new one has to be current before the call.
    engine::World::SetCurrent(world.get());
    state.ResumeTiming();
    const auto status = engine::data::LoadScene("Bench2000");
    state.PauseTiming();
    // Leaves at the first failed load; the counters then show the last good count, or 0 if there
    // was none.
    if (!status.ok) {
      state.SkipWithError(status.message.c_str());
      break;
    }
    objects = CountObjects(*world);
    // Cleared before the world is destroyed, so the current pointer never dangles between
    // iterations.
    engine::World::SetCurrent(nullptr);
    world.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  // The count is per iteration, so the library multiplies it by the iterations before dividing by
  // the time: 2,000 objects at 10 ms a load reads 200,000 per second.
  state.counters["objects_per_s"] = benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);

// The file read and JSON parse alone, to tell parsing from building.
void BM_ParseScene2000Objects(benchmark::State& state) {
  EnsureFixture();
  for (auto _ : state) {
    // Declared inside the loop, so freeing the parsed document is timed along with building it.
    json doc;
    const auto status = engine::data::ReadJsonAsset("scenes/Bench2000.json", doc);
    benchmark::DoNotOptimize(doc);
    if (!status.ok) state.SkipWithError(status.message.c_str());
  }
}
BENCHMARK(BM_ParseScene2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

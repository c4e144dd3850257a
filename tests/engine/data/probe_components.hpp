#pragma once
// Small component classes that the data fixtures name. Each writes its steps and calls into one
// shared log and counts its live instances, so a test can tell what woke and what was freed.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event_list.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/platform/paths.hpp"

namespace probes {

struct ProbeLog {
  static std::vector<std::string>& Entries() {
    static std::vector<std::string> entries;
    return entries;
  }
  static int& Alive() {
    static int alive = 0;
    return alive;
  }
  static void Add(std::string entry) { Entries().push_back(std::move(entry)); }
  static std::string Joined() {
    std::string s;
    for (auto& e : Entries()) s += (s.empty() ? "" : " ") + e;
    return s;
  }
  static void Clear() { Entries().clear(); }
};

// Counts instances and logs steps under the object's name.
class ProbeBase : public engine::Component {
  LW_ABSTRACT_COMPONENT(ProbeBase, engine::Component)

 public:
  ProbeBase() { ++ProbeLog::Alive(); }
  ProbeBase(const ProbeBase& o) : engine::Component(o) { ++ProbeLog::Alive(); }
  ~ProbeBase() override { --ProbeLog::Alive(); }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void OnDestroy() override { Log("OnDestroy"); }

 protected:
  void Log(const std::string& step) { ProbeLog::Add(name() + "." + step); }
};

enum class ProbeMode { Walk, Run, Sneak };

struct ProbeLoot {
  std::string item;
  int count = 1;  // items dropped
  static void Describe(engine::Fields<ProbeLoot>& f) { f("item", &ProbeLoot::item)("count", &ProbeLoot::count); }
};

struct ProbeStats {
  int hp = 10;
  std::vector<ProbeLoot> loot;
  static void Describe(engine::Fields<ProbeStats>& f) { f("hp", &ProbeStats::hp)("loot", &ProbeStats::loot); }
};

class ProbeSwitch : public ProbeBase {
  LW_COMPONENT(ProbeSwitch, ProbeBase)

 public:
  bool on = false;
  static void Describe(engine::Fields<ProbeSwitch>& f) { f("on", &ProbeSwitch::on); }
  static void RegisterMethods(engine::MethodBuilder<ProbeSwitch>& m) {
    m.Method("Toggle", &ProbeSwitch::Toggle)
        .Method("Add", &ProbeSwitch::Add)
        .Method("Say", &ProbeSwitch::Say)
        .Method("Scale", &ProbeSwitch::Scale)
        .Method("SetOn", &ProbeSwitch::SetOn)
        .Method("Point", &ProbeSwitch::Point);
  }
  void Toggle() { Log("Toggle"); }
  void Add(int n) { Log("Add(" + std::to_string(n) + ")"); }
  void Say(std::string text) { Log("Say(" + text + ")"); }
  void Scale(float f) { Log("Scale(" + std::to_string(f).substr(0, 4) + ")"); }
  void SetOn(bool v) { Log(std::string("SetOn(") + (v ? "true" : "false") + ")"); }
  void Point(engine::ObjectId id) {
    auto* go = dynamic_cast<engine::GameObject*>(engine::ResolveObject(id));
    Log("Point(" + (go ? go->name() : std::string("null")) + ")");
  }
};

class ProbeMover : public ProbeBase {
  LW_COMPONENT(ProbeMover, ProbeBase)

 public:
  float speed = 1.f;                       // m/s
  int steps = 0;                           // count
  std::string label;                       // shown name
  double ratio = 0;                        // fraction
  glm::vec2 offset{0.f};                   // m
  glm::vec4 color{1.f};                    // RGBA
  glm::quat facing{1.f, 0.f, 0.f, 0.f};    // rotation
  ProbeMode mode = ProbeMode::Walk;        // gait
  engine::Ref<ProbeSwitch> target;         // switch toggled on arrival
  engine::Ref<engine::Transform> follow;   // what it walks after
  engine::Ref<engine::GameObject> buddy;   // its companion
  std::vector<engine::Ref<engine::Transform>> route;  // stops in order
  std::vector<glm::vec3> waypoints;        // m, world
  std::vector<std::string> notes;          // free text
  ProbeStats stats;                        // health and drops
  engine::EventList onArrive;              // calls made on arrival
  float speedAtAwake = -1.f;               // what Awake saw (not a field)

  static void Describe(engine::Fields<ProbeMover>& f) {
    f("speed", &ProbeMover::speed)("steps", &ProbeMover::steps)("label", &ProbeMover::label)(
        "ratio", &ProbeMover::ratio)("offset", &ProbeMover::offset)("color", &ProbeMover::color)(
        "facing", &ProbeMover::facing)("mode", &ProbeMover::mode)("target", &ProbeMover::target)(
        "follow", &ProbeMover::follow)("buddy", &ProbeMover::buddy)("route", &ProbeMover::route)(
        "waypoints", &ProbeMover::waypoints)("notes", &ProbeMover::notes)("stats", &ProbeMover::stats)(
        "onArrive", &ProbeMover::onArrive);
  }
  void Awake() override {
    speedAtAwake = speed;
    ProbeBase::Awake();
  }
};

// Inherits every field of ProbeMover and adds one.
class ProbeFastMover : public ProbeMover {
  LW_COMPONENT(ProbeFastMover, ProbeMover)

 public:
  float boost = 1.f;  // speed factor
  static void Describe(engine::Fields<ProbeFastMover>& f) { f("boost", &ProbeFastMover::boost); }
};

class ProbePeel : public ProbeBase {
  LW_COMPONENT(ProbePeel, ProbeBase)

 public:
  float slip = 1.f;                      // m slid
  engine::Ref<engine::Transform> skin;   // the visible part
  engine::Ref<ProbeMover> holder;        // who dropped it
  float slipAtAwake = -1.f;              // what Awake saw (not a field)
  static void Describe(engine::Fields<ProbePeel>& f) {
    f("slip", &ProbePeel::slip)("skin", &ProbePeel::skin)("holder", &ProbePeel::holder);
  }
  static void RegisterMethods(engine::MethodBuilder<ProbePeel>& m) { m.Method("Slip", &ProbePeel::Slip); }
  void Slip() { Log("Slip"); }
  void Awake() override {
    slipAtAwake = slip;
    ProbeBase::Awake();
  }
};

// Keeps its object across single-scene loads.
class ProbeKeeper : public ProbeBase {
  LW_COMPONENT(ProbeKeeper, ProbeBase)

 public:
  void Awake() override {
    ProbeBase::Awake();
    gameObject().world().DontDestroyOnLoad(&gameObject());
  }
};

// Loads a scene from its own Update, then keeps using itself.
class ProbeLoader : public ProbeBase {
  LW_COMPONENT(ProbeLoader, ProbeBase)

 public:
  std::string scene;  // loaded at the first Update
  static void Describe(engine::Fields<ProbeLoader>& f) { f("scene", &ProbeLoader::scene); }
  void Update() override {
    if (scene.empty()) return;
    const auto status = engine::data::LoadScene(scene);
    scene.clear();
    Log(status.ok ? "Loaded" : "Failed");
  }
};

// A leash that cannot work without its dog; its collar may be absent.
class ProbeLeash : public ProbeBase {
  LW_COMPONENT(ProbeLeash, ProbeBase)

 public:
  engine::Ref<engine::GameObject> dog;
  engine::Ref<engine::GameObject> collar;
  static void Describe(engine::Fields<ProbeLeash>& f) {
    f.Required("dog", &ProbeLeash::dog)("collar", &ProbeLeash::collar);
  }
};

// Points the asset folders at the test fixtures for one test, and clears the probe log.
class FixtureAssets {
 public:
  explicit FixtureAssets(std::filesystem::path dir = Default()) : saved_(engine::platform::GetPaths()) {
    engine::platform::SetAssetDirs(dir, dir);
    ProbeLog::Clear();
  }
  ~FixtureAssets() { engine::platform::SetAssetDirs(saved_.assets, saved_.builtAssets); }
  FixtureAssets(const FixtureAssets&) = delete;
  FixtureAssets& operator=(const FixtureAssets&) = delete;
  static std::filesystem::path Default() {
    return std::filesystem::path(LARKWOOD_SOURCE_ASSETS).parent_path() / "tests/engine/data/fixtures";
  }

 private:
  engine::platform::Paths saved_;
};

}  // namespace probes

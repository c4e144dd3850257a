#include "engine/data/scene_loader.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/json_file.hpp"
#include "engine/data/scene_builder.hpp"

namespace engine::data {

// The load queue and listeners of one world, a module the world owns.
class SceneLoading {
 public:
  explicit SceneLoading(World& world) : world_(world) {}
  ~SceneLoading() {
    world_.RemovePhaseHook(hook_);
    for (auto& [name, read] : readsAhead_) read->thread.join();
  }
  SceneLoading(const SceneLoading&) = delete;
  SceneLoading& operator=(const SceneLoading&) = delete;

  static SceneLoading* For(World& world) {
    if (SceneLoading* existing = world.FindModule<SceneLoading>()) return existing;
    SceneLoading* state = &world.InstallModule(std::make_shared<SceneLoading>(world));
    state->hook_ = world.AddPhaseHook(FramePhase::Input, [state] { state->Pump(); });
    return state;
  }

  static std::shared_ptr<SceneLoadOperation> NewOperation(std::string_view name, LoadSceneMode mode) {
    return std::shared_ptr<SceneLoadOperation>(new SceneLoadOperation(std::string(name), mode));
  }

  void Enqueue(std::shared_ptr<SceneLoadOperation> op) { queue_.push_back(std::move(op)); }
  // A built scene that activates at the start of the next frame, before any waiting load.
  void ActivateNext(std::shared_ptr<SceneLoadOperation> op) { queue_.push_front(std::move(op)); }

  // Between the frame's first hook and its end-of-frame routines: component code is on the stack.
  bool InFrame() const { return world_.inFrame(); }

  // At the start of a frame: build the first waiting load, activate it when allowed; a held
  // load keeps the ones behind it waiting.
  void Pump() {
    while (!queue_.empty()) {
      std::shared_ptr<SceneLoadOperation> op = queue_.front();
      if (!op->scene_ && !Build(*op)) {
        Log().error("scene load failed: {}", op->status_.message);
        queue_.pop_front();
        continue;
      }
      if (!op->allowSceneActivation) return;
      queue_.pop_front();
      Activate(*op);
    }
  }

  void ReadAhead(std::string_view name) {
    if (readsAhead_.contains(name)) return;
    auto ahead = std::make_unique<SceneReadAhead>();
    SceneReadAhead* read = ahead.get();
    read->thread = std::thread([read, file = FileOf(name)] {
      read->status = ReadJsonAsset(file, read->doc);
      if (read->status.ok) ReadSceneFiles(read->doc);
    });
    readsAhead_.emplace(std::string(name), std::move(ahead));
  }

  static std::string FileOf(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

  bool Build(SceneLoadOperation& op) {
    const std::string file = FileOf(op.name_);
    nlohmann::json doc;
    LoadStatus status;
    if (auto ahead = readsAhead_.find(op.name_); ahead != readsAhead_.end()) {
      // The document the read ahead made, not read a second time.
      ahead->second->thread.join();
      doc = std::move(ahead->second->doc);
      status = std::move(ahead->second->status);
      readsAhead_.erase(ahead);
    } else {
      status = ReadJsonAsset(file, doc);
    }
    if (status.ok) {
      HeldScene held = BuildHeldScene(world_, op.name_, doc, file);
      status = held.status;
      op.scene_ = held.scene;
    }
    if (!status.ok) {
      op.status_ = std::move(status);
      op.done_ = true;
      return false;
    }
    op.progress_ = 0.9f;
    for (const SceneBuiltListener& listener : BuiltListeners()) listener(world_, *op.scene_, op.mode_);
    return true;
  }

  static std::vector<SceneBuiltListener>& BuiltListeners() {
    static std::vector<SceneBuiltListener> listeners;
    return listeners;
  }

  void Activate(SceneLoadOperation& op) {
    const std::vector<Scene*> scenes = world_.loadedScenes();
    if (std::find(scenes.begin(), scenes.end(), op.scene_) == scenes.end()) {
      op.status_ = LoadStatus::Fail("scenes/" + op.name_ + ".json", "", "the scene was unloaded before it could activate");
      op.scene_ = nullptr;
      op.done_ = true;
      Log().error("scene load failed: {}", op.status_.message);
      return;
    }
    Scene* active = world_.activeScene();
    const std::string previous = active ? active->name() : std::string();
    if (op.mode_ == LoadSceneMode::Single) {
      for (Scene* s : scenes)
        if (s != op.scene_ && s != world_.dontDestroyScene()) world_.UnloadScene(s);
      world_.SetActiveScene(op.scene_);
    } else if (!active) {
      world_.SetActiveScene(op.scene_);
    }
    world_.ActivateSceneObjects(op.scene_);
    op.progress_ = 1.f;
    op.done_ = true;
    if (world_.activeScene() == op.scene_ && active != op.scene_) Notify(previous, *op.scene_);
  }

  int AddListener(SceneChangedListener fn) {
    listeners_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
  }

 private:
  void Notify(const std::string& previous, Scene& current) {
    const auto listeners = listeners_;  // a listener may remove itself
    for (const auto& [id, fn] : listeners) fn(previous, current);
  }

  World& world_;
  int hook_ = 0;  // the world's frame step that pumps the queue
  std::deque<std::shared_ptr<SceneLoadOperation>> queue_;
  // A scene's document read on a thread of its own, with the files it names, before its load.
  struct SceneReadAhead {
    nlohmann::json doc;
    LoadStatus status;
    std::thread thread;
  };
  std::map<std::string, std::unique_ptr<SceneReadAhead>, std::less<>> readsAhead_;  // by scene name, joined by the load
  std::vector<std::pair<int, SceneChangedListener>> listeners_;
  int nextListener_ = 1;
};

namespace {
World& CurrentWorld() {
  World* world = World::Current();
  LW_ASSERT(world, "scene loading needs a current world");
  return *world;
}
}  // namespace

std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = SceneLoading::NewOperation(name, mode);
  SceneLoading::For(CurrentWorld())->Enqueue(op);
  return op;
}

void ReadSceneAhead(std::string_view name) { SceneLoading::For(CurrentWorld())->ReadAhead(name); }

LoadStatus LoadScene(std::string_view name, LoadSceneMode mode) {
  auto loading = SceneLoading::For(CurrentWorld());
  auto op = SceneLoading::NewOperation(name, mode);
  if (!loading->Build(*op)) return op->status();
  // Unloading now would free the component that is calling; the swap waits for the frame start.
  if (loading->InFrame()) {
    loading->ActivateNext(op);
  } else {
    loading->Activate(*op);
  }
  return op->status();
}

void AddSceneBuiltListener(SceneBuiltListener listener) {
  SceneLoading::BuiltListeners().push_back(std::move(listener));
}

int AddSceneChangedListener(SceneChangedListener listener) {
  return SceneLoading::For(CurrentWorld())->AddListener(std::move(listener));
}

void RemoveSceneChangedListener(int id) { SceneLoading::For(CurrentWorld())->RemoveListener(id); }

}  // namespace engine::data

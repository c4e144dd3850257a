#pragma once
// The world: the object table, the loaded scenes, the clocks, the routine scheduler and the frame.
// One frame, in order: input → fixed steps (FixedUpdate, physics, contacts, routines waiting for
// the fixed step) → Update → routines waiting a frame, on time or on a condition → tweens →
// animation → LateUpdate → render → routines waiting for the end of frame → deferred destroys.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/assert.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace engine {

// Points in the frame where engine modules plug their work in.
enum class FramePhase {
  Input,        // before everything else
  Physics,      // inside each fixed step, after FixedUpdate
  AfterPhysics, // inside each fixed step: contact and trigger callbacks
  Tweens,       // after the frame's routines
  Animation,    // after tweens
  AfterLate,    // after LateUpdate (the ragdoll blend and similar)
  Render,       // after LateUpdate
  EndOfFrame,   // before routines waiting for the end of frame
  Count
};

// What the scheduler reads of a started routine each time one of its waits comes up, in one cache
// line; the entries sit in chunks that never move. The rest (owner, generation, the owner's
// list) is in the world's routine slots.
struct alignas(64) RoutineEntry {
  RoutineEntry() = default;
  RoutineEntry(const RoutineEntry&) = delete;
  RoutineEntry& operator=(const RoutineEntry&) = delete;
  ~RoutineEntry() { delete predicate; }

  uint64_t waitSerial = 0;  // names the wait now queued; 0 while running or free
  uint64_t order = 0;       // start order: routines that wake in one phase resume in this order
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  double waitUntil = 0;    // Seconds: game time; RealSeconds: real time
  uint64_t waitBegan = 0;  // when the wait began: the fixed-step count for NextFixedStep, else the frame
  std::function<bool()>* predicate = nullptr;  // owned: the condition of an Until or While wait
  uint32_t index = 0;
  WaitKind waitKind = WaitKind::None;
  bool waitBeganAtEndOfFrame : 1 = false;
  bool running : 1 = false;
  bool finished : 1 = false;
  bool stopped : 1 = false;
};

struct RoutineQueues;
struct RoutineWake;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world handles and static helpers resolve against. Set by whoever owns the world.
  static World* Current();
  static void SetCurrent(World* world);

  // This world's identity: unique in the process, never reused by a later world.
  uint64_t id() const { return id_; }

  // Engine modules, one per type. A module installed with its ownership belongs to the world and
  // is torn down when the world is, after its objects, in the reverse order of installation (or
  // earlier by RemoveModule); one attached by reference is owned by its maker, who detaches it.
  template <class M>
  M& InstallModule(std::shared_ptr<M> module) {
    M& m = *module;
    PutModule(ModuleKey<M>(), &m, std::move(module));
    return m;
  }
  template <class M>
  void AttachModule(M& module) {
    PutModule(ModuleKey<M>(), &module, nullptr);
  }
  // The module of type M, or null when none is installed.
  template <class M>
  M* FindModule() const {
    return static_cast<M*>(FindModuleSlot(ModuleKey<M>()));
  }
  // The module of type M, which must be installed.
  template <class M>
  M& GetModule() const {
    M* m = FindModule<M>();
    LW_ASSERT(m != nullptr, "an engine module this world needs is not installed");
    return *m;
  }
  // Takes the module out of its slot (tearing it down if the world owns it); nothing when the
  // slot holds another one.
  template <class M>
  void RemoveModule(const M* which = nullptr) {
    DropModule(ModuleKey<M>(), which);
  }

  // Objects.
  GameObject* CreateGameObject(std::string name, Scene* scene = nullptr);
  GameObject* CreateGameObject(std::string name, Transform* parent);
  // Deep copy of a tree; the copy keeps the template's name; handles into the tree are remapped.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                          Transform* parent = nullptr);
  // Deferred to the end of the frame.
  void Destroy(Object* object);
  void Destroy(Object* object, double delaySeconds);
  void DontDestroyOnLoad(GameObject* object);
  Object* Resolve(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }

  // Scenes.
  // A scene made with live = false holds its objects without running their steps until
  // ActivateSceneObjects (a scene loaded with its activation held).
  Scene* CreateScene(std::string name, bool live = true);
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene) { activeScene_ = scene; }
  Scene* dontDestroyScene() const { return dontDestroy_.get(); }
  Scene* FindScene(std::string_view name) const;
  void UnloadScene(Scene* scene);  // destroys its objects now
  std::vector<Scene*> loadedScenes() const;
  // Makes a held scene live: every active object runs Awake and OnEnable, root by root.
  void ActivateSceneObjects(Scene* scene);
  bool isShuttingDown() const { return shuttingDown_; }
  // Destroys every scene's objects (the persistent ones last), running their steps.
  void Shutdown();

  // Lookups across loaded scenes.
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    ForEachObject([&](GameObject& go) {
      if (found || !go.activeInHierarchy()) return;
      found = go.GetComponent<T>();
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& go) {
      if (!go.activeInHierarchy()) return;
      for (T* c : go.GetComponents<T>()) out.push_back(c);
    });
    return out;
  }
  GameObject* Find(std::string_view name) const;  // active object by exact name
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;

  // Time.
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }

  // The frame. `realDelta` is the real time since the last frame (fixed in headless runs).
  void Step(double realDelta);
  void StepFrames(int n, double realDelta);
  void Quit();
  void SetFocus(bool focused);
  bool quitRequested() const { return quitRequested_; }
  bool inEndOfFrame() const { return inEndOfFrame_; }
  // Whether a routine may resume at this frame's end: a wait for it is queued (perhaps one stopped since).
  bool endOfFrameWaitQueued() const;
  // True from the frame's first step to its end: component code may be on the stack.
  bool inFrame() const { return inFrame_; }
  void RequestQuit() { quitRequested_ = true; }
  // Wall time the last frame spent in its fixed steps (FixedUpdate, physics, contacts), in ms.
  double fixedStepsMs() const { return fixedStepsMs_; }
  // A fault the game cannot go on from (its main scene will not load). The window build keeps
  // showing what the game put on screen about it; a headless run ends with a failure status.
  void ReportFatal(std::string message) { fatalError_ = std::move(message); }
  const std::string& fatalError() const { return fatalError_; }

  // Modules add their work to a frame point; returns an id for removal.
  int AddPhaseHook(FramePhase phase, std::function<void()> fn);
  void RemovePhaseHook(int id);

  // Routines.
  enum class IfInactive { Warn, Quiet };
  RoutineHandle StartRoutine(Component& owner, Routine routine, IfInactive ifInactive = IfInactive::Warn);
  // Both act only on a routine `owner` started: a handle of another component's routine is ignored.
  void StopRoutine(const Component& owner, RoutineHandle handle);
  void StopAllRoutines(Component& owner);
  bool IsRunning(const Component& owner, RoutineHandle handle) const;
  size_t routineCount() const { return liveRoutines_; }
  // Entries of root and child lists looked at or moved to take objects out of them since the
  // world was made: the work of reparenting and destroying, for tests and benches.
  uint64_t detachSteps() const { return detachSteps_; }

  // Lifecycle plumbing used by GameObject and Component.
  void RegisterComponent(Component& c);
  void OnActivated(GameObject& go);    // the object became active in the hierarchy
  void OnDeactivated(GameObject& go);  // the object stopped being active in the hierarchy
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AwakeAndEnable(Component& c);

 private:
  friend class Transform;
  // One key per module type: the address of a variable of its own.
  template <class M>
  static const void* ModuleKey() {
    static const char key = 0;
    return &key;
  }
  struct ModuleSlot {
    const void* key;
    void* module;
    std::shared_ptr<void> owned;  // null for an attached module
  };
  void PutModule(const void* key, void* module, std::shared_ptr<void> owned);
  void* FindModuleSlot(const void* key) const;
  void DropModule(const void* key, const void* which);
  void TearDownModules();

  struct Slot {
    Object* object = nullptr;
    std::unique_ptr<GameObject> owned;  // set for GameObjects; components belong to their object
    uint32_t generation = 1;
  };
  struct DelayedDestroy {
    ObjectId id;
    double at;
  };

  ObjectId Allocate(Object* o);
  void Free(ObjectId id);
  void RunStarts();
  void RunUpdateList(void (Component::*step)(), size_t list);
  void CompactUpdateList(size_t list);
  void ResumeRoutines(WaitKind phase);
  bool WaitIsOver(const RoutineEntry& e, bool endOfFramePhase) const;
  RoutineEntry& Entry(uint32_t index) const {
    return routineChunks_[index >> kRoutineChunkBits][index & kRoutineChunkMask];
  }
  void ResumeEntry(RoutineEntry& e);
  void FreeEntry(RoutineEntry& e);
  void QueueWait(RoutineEntry& e);
  void Requeue(const RoutineWake& w);
  void RunPhase(FramePhase phase);
  void DropRemovedHooks();
  void FixedStep();
  void FlushDestroys();
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void DetachFromParentOrScene(GameObject& go);
  GameObject* InstantiateImpl(const GameObject& original, Transform* parent, const glm::vec3* position,
                              const glm::quat* rotation);
  GameObject* CloneTree(const GameObject& src, Transform* parent, std::unordered_map<ObjectId, ObjectId>& map,
                        std::vector<GameObject*>& made);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  uint64_t detachSteps_ = 0;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> dontDestroy_;
  Scene* activeScene_ = nullptr;

  // Per step (Update, FixedUpdate, LateUpdate), the enabled components that override it, in the
  // order they were enabled; a component disabled leaves a null behind until the list next runs.
  static constexpr size_t kStepLists = 3;
  std::vector<Component*> stepLists_[kStepLists];
  bool stepListDirty_[kStepLists] = {};
  std::vector<ObjectId> startQueue_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  // Routine entries by slot, in chunks of 256; slot 0 stays empty (the null handle).
  static constexpr uint32_t kRoutineChunkBits = 8;
  static constexpr uint32_t kRoutineChunkMask = (1u << kRoutineChunkBits) - 1;
  struct RoutineSlot {
    Component* owner = nullptr;
    uint32_t generation = 1;
    uint32_t prevOwned = 0;  // the owner's live routines in start order; 0 ends the list
    uint32_t nextOwned = 0;
  };
  struct OwnedRoutines {
    uint32_t first = 0;
    uint32_t last = 0;
  };
  std::vector<std::unique_ptr<RoutineEntry[]>> routineChunks_;
  std::vector<RoutineSlot> routineSlots_;
  std::vector<uint32_t> freeRoutineSlots_;
  std::unordered_map<const Component*, OwnedRoutines> routinesByOwner_;  // owners with live routines
  size_t liveRoutines_ = 0;
  uint64_t nextRoutineOrder_ = 1;
  uint64_t nextWaitSerial_ = 1;
  // The waits of live routines, queued by the phase that can end them.
  std::unique_ptr<RoutineQueues> routineQueues_;

  struct Hook {
    int id;
    std::function<void()> fn;
    bool removed = false;
  };
  // Per phase, in the order they were added. A hook taken out while a phase runs is only marked,
  // and leaves its list once no phase is running.
  std::vector<std::unique_ptr<Hook>> hooks_[static_cast<size_t>(FramePhase::Count)];
  int hookDepth_ = 0;  // phases running, nested
  bool hooksRemoved_ = false;
  int nextHookId_ = 1;

  std::vector<ModuleSlot> modules_;  // in the order of installation
  uint64_t id_;

  Time time_;
  Random random_;
  double fixedAccumulator_ = 0;
  double fixedStepsMs_ = 0;
  bool quitRequested_ = false;
  std::string fatalError_;
  bool inEndOfFrame_ = false;
  bool shuttingDown_ = false;
  bool inFrame_ = false;
};

}  // namespace engine

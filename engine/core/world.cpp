/*
 * Owns game objects, scenes and modules, takes components through their lifecycle and resumes
 * coroutines, all driven by Step. Activation puts components in the step lists and the start
 * queue; deactivation takes them out and ends their routines. The start and destroy queues hold
 * ids, not pointers, because user code may destroy an object before its turn. A routine's wait is
 * a queued wake whose serial tells whether it still counts. Step makes its world the current one,
 * through which handles resolve, and flushes destroys at the end of the frame.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <deque>
#include <iterator>
#include <type_traits>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
// One for the whole process, not one per thread.
World* g_current = nullptr;
// The world's step lists, and the step each one holds.
constexpr size_t kWorldUpdateList = 0, kWorldFixedUpdateList = 1, kWorldLateUpdateList = 2;
// Indexed by the list numbers above, so both must keep the same order.
constexpr uint8_t kWorldStepOfList[] = {ComponentType::kUpdate, ComponentType::kFixedUpdate,
                                        ComponentType::kLateUpdate};
constexpr double kMaximumDeltaTime = 1.0 / 3.0;  // s: a long stall does not replay a burst of fixed steps
}  // namespace

World* World::Current() { return g_current; }
void World::SetCurrent(World* world) { g_current = world; }
Object* ResolveObject(ObjectId id) { return g_current ? g_current->Resolve(id) : nullptr; }

namespace {
uint64_t NextWorldId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

World::World()
    : dontDestroy_(std::make_unique<Scene>("DontDestroyOnLoad")),
      routineQueues_(std::make_unique<RoutineQueues>()),
      id_(NextWorldId()) {
  slots_.emplace_back();  // slot 0 stays empty: index 0 is the null handle
  // Routine slot 0 stays empty as well: index 0 is the null RoutineHandle and also ends the
  // owners' linked lists.
  routineSlots_.emplace_back();
  // Entries live in chunks that stay where they are when more are added, since promises and queued
  // wakes hold plain pointers to them.
  routineChunks_.push_back(std::make_unique<RoutineEntry[]>(size_t{1} << kRoutineChunkBits));
  if (!g_current) g_current = this;
}

World::~World() {
  World* previous = g_current;
  // OnDestroy and module destructors may resolve handles, which must go through this world's
  // table.
  g_current = this;
  Shutdown();
  // Modules go after the objects, so the objects' last steps can still reach them.
  TearDownModules();
  g_current = previous == this ? nullptr : previous;
}

void World::PutModule(const void* key, void* module, std::shared_ptr<void> owned) {
  LW_ASSERT(FindModuleSlot(key) == nullptr, "a module of this type is already installed in this world");
  modules_.push_back({key, module, std::move(owned)});
}

void* World::FindModuleSlot(const void* key) const {
  for (const ModuleSlot& s : modules_)
    if (s.key == key) return s.module;
  return nullptr;
}

void World::DropModule(const void* key, const void* which) {
  for (auto it = modules_.begin(); it != modules_.end(); ++it) {
    if (it->key != key) continue;
    // With `which` given, another module since installed under the same key is left alone.
    if (which && it->module != which) return;
    std::shared_ptr<void> owned = std::move(it->owned);
    modules_.erase(it);
    owned.reset();  // torn down after leaving its slot, so it finds itself gone
    return;
  }
}

void World::TearDownModules() {
  // The last one installed goes first. The list is tested anew each round, as a destructor may
  // itself drop modules.
  while (!modules_.empty()) {
    std::shared_ptr<void> owned = std::move(modules_.back().owned);
    modules_.pop_back();
    owned.reset();
  }
}

void World::Shutdown() {
  if (shuttingDown_) return;
  shuttingDown_ = true;
  // Scene objects first, then the persistent ones, so managers that survive loads outlive the
  // objects that unsubscribe from them.
  for (auto& scene : scenes_) {
    // A copy, because DestroyNow takes each object out of the scene's own list.
    auto roots = scene->roots_;
    for (GameObject* go : roots) DestroyNow(*go);
  }
  auto roots = dontDestroy_->roots_;
  for (GameObject* go : roots) DestroyNow(*go);
  scenes_.clear();
  activeScene_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Object table

ObjectId World::Allocate(Object* o) {
  uint32_t index;
  // Free has already raised the generation of a reused slot: after slot 5 at generation 0 is
  // freed, its next object is {5, 1} and an old {5, 0} no longer matches.
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = o;
  o->id_ = ObjectId{index, slots_[index].generation};
  return o->id_;
}

void World::Free(ObjectId id) {
  // Null, out-of-range and stale ids are ignored, so freeing the same id twice does nothing the
  // second time.
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation) return;
  s.object = nullptr;
  ++s.generation;
  auto owned = std::move(s.owned);  // destroyed after the slot is clean
  freeSlots_.push_back(id.index);
}

// ---------------------------------------------------------------------------------------------
// Objects and scenes

Scene* World::CreateScene(std::string name, bool live) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  scenes_.back()->live_ = live;
  // The first scene made while none is active becomes the active one, even if it is not live yet.
  if (!activeScene_) activeScene_ = scenes_.back().get();
  return scenes_.back().get();
}

Scene* World::FindScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  if (name == dontDestroy_->name()) return dontDestroy_.get();
  return nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(dontDestroy_.get());
  return out;
}

GameObject* World::CreateGameObject(std::string name, Scene* scene) {
  if (!scene) scene = activeScene_ ? activeScene_ : CreateScene("Untitled");
  auto owned = std::make_unique<GameObject>();
  GameObject* go = owned.get();
  go->name_ = std::move(name);
  go->world_ = this;
  go->scene_ = scene;
  ObjectId id = Allocate(go);
  slots_[id.index].owned = std::move(owned);
  auto t = std::make_unique<Transform>();
  go->transform_ = t.get();
  t->gameObject_ = go;
  Allocate(t.get());
  go->components_.push_back(std::move(t));
  scene->roots_.push_back(go);
  // In a scene whose activation is held back the object starts inactive, and ActivateSceneObjects
  // turns it on later.
  go->activeInHierarchy_ = go->activeSelf_ && scene->live_;
  // Set directly, without a call to Awake; otherwise a later activation would treat the Transform
  // as not yet woken.
  if (go->activeInHierarchy_) go->transform_->awoken_ = true;
  return go;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  GameObject* go = CreateGameObject(std::move(name), parent ? parent->gameObject().scene() : nullptr);
  // Made as a root first, then moved with its local pose kept, so it sits at the parent's origin.
  // SetParent also turns it off when the parent is inactive.
  if (parent) go->transform().SetParent(parent, false);
  return go;
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree moves, even when a child was passed in, so no object ends up in another scene
  // than its parent.
  GameObject* root = &object->transform().root()->gameObject();
  if (root->scene_ == dontDestroy_.get()) return;
  DetachFromParentOrScene(*root);
  std::vector<Transform*> stack{root->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject_->scene_ = dontDestroy_.get();
    for (Transform* c : t->children_) stack.push_back(c);
  }
  dontDestroy_->roots_.push_back(root);
}

namespace {
// Takes `item` out of `list`, adding the entries looked at and moved to `steps`. The ends are
// tried first: a teardown takes the objects of a list in order, from the front.
template <class List, class T>
void TakeOut(List& list, T* item, uint64_t& steps) {
  if (list.empty()) return;
  auto at = list.begin();
  if (list.front() == item) {
    steps += 1;
  } else if (list.back() == item) {
    at = std::prev(list.end());
    steps += 2;
  } else {
    at = std::find(list.begin(), list.end(), item);
    steps += 2 + static_cast<uint64_t>(at - list.begin());
    if (at == list.end()) return;
  }
  const auto index = static_cast<uint64_t>(at - list.begin());
  // For index 3 of 10 entries the search counts 2 + 3 steps and 6 entries follow. A vector moves
  // those 6, in all 11; a deque moves the 3 before it, in all 8.
  const uint64_t after = list.size() - index - 1;
  // A deque moves the shorter side, a vector everything after.
  steps += std::is_same_v<List, std::deque<T*>> ? std::min(index, after) : after;
  list.erase(at);
}
}  // namespace

// Leaves the object in no list but does not clear its scene pointer. The caller must put it in a
// list again or destroy it.
void World::DetachFromParentOrScene(GameObject& go) {
  Transform& t = *go.transform_;
  if (t.parent_) {
    TakeOut(t.parent_->children_, &t, detachSteps_);
    t.parent_ = nullptr;
    // Comes after `parent_` is cleared, so values read from now on are composed as for a root.
    t.Changed();
  } else if (go.scene_) {
    TakeOut(go.scene_->roots_, &go, detachSteps_);
  }
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  std::vector<Transform*> stack;
  auto walk = [&](const Scene& scene) {
    // Pushed in reverse so that the stack gives them back in their order, each parent ahead of its
    // children.
    for (auto it = scene.roots_.rbegin(); it != scene.roots_.rend(); ++it) stack.push_back((*it)->transform_);
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      if (t->gameObject_->destroyed_) continue;
      fn(*t->gameObject_);
      // Read after `fn`, so children it adds to this object are visited too. The stack holds plain
      // pointers, so `fn` must not free objects still waiting on it.
      for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
  };
  for (auto& s : scenes_) walk(*s);
  walk(*dontDestroy_);
}

GameObject* World::Find(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& go) {
    // The first match in walk order wins, with the persistent scene searched last; the walk still
    // runs to its end.
    if (!found && go.activeInHierarchy() && go.name() == name) found = &go;
  });
  return found;
}

void World::ActivateSceneObjects(Scene* scene) {
  if (!scene || scene->live_) return;
  // Set before any activation, so objects that creation steps add to this scene start active by
  // themselves and need not be in the copy below.
  scene->live_ = true;
  auto roots = scene->roots_;
  for (GameObject* go : roots)
    if (go->activeSelf_ && !go->destroyed_) OnActivated(*go);
}

void World::UnloadScene(Scene* scene) {
  if (!scene || scene == dontDestroy_.get()) return;
  auto roots = scene->roots_;
  for (GameObject* go : roots) DestroyNow(*go);
  scene->loaded_ = false;
  // Cleared before the erase below frees the scene, then the first scene left takes over.
  if (activeScene_ == scene) activeScene_ = nullptr;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; }),
                scenes_.end());
  if (!activeScene_ && !scenes_.empty()) activeScene_ = scenes_.front().get();
}

// ---------------------------------------------------------------------------------------------
// Copying trees

namespace {
class RemapVisitor final : public RefVisitor {
 public:
  explicit RemapVisitor(const std::unordered_map<ObjectId, ObjectId>& map) : map_(map) {}
  using RefVisitor::Visit;
  void Visit(std::string_view, RefBase& ref, const RefType&) override {
    // An id missing from the map names something outside the copied tree, and the copy goes on
    // sharing it with the original.
    if (auto it = map_.find(ref.Id()); it != map_.end()) ref.SetId(it->second);
  }

 private:
  const std::unordered_map<ObjectId, ObjectId>& map_;
};
}  // namespace

GameObject* World::CloneTree(const GameObject& src, Transform* parent, std::unordered_map<ObjectId, ObjectId>& map,
                             std::vector<GameObject*>& made) {
  auto owned = std::make_unique<GameObject>();
  GameObject* go = owned.get();
  go->name_ = src.name_;
  go->tag_ = src.tag_;
  go->layer_ = src.layer_;
  go->static_ = src.static_;
  go->activeSelf_ = src.activeSelf_;
  go->world_ = this;
  ObjectId id = Allocate(go);
  slots_[id.index].owned = std::move(owned);
  // Old and new ids are paired for objects and components alike, since a reference may name
  // either.
  map[src.Id()] = id;
  made.push_back(go);
  for (auto& c : src.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> copy = c->Clone();
    copy->gameObject_ = go;
    Allocate(copy.get());
    map[c->Id()] = copy->Id();
    // A copied Transform starts without parent or children, so the links are rebuilt here and in
    // the recursion below.
    if (auto* t = dynamic_cast<Transform*>(copy.get())) go->transform_ = t;
    go->components_.push_back(std::move(copy));
  }
  LW_ASSERT(go->transform_, "a copied object has no Transform");
  go->transform_->parent_ = parent;
  if (parent) {
    parent->children_.push_back(go->transform_);
    go->scene_ = parent->gameObject_->scene_;
  }
  for (Transform* child : src.transform_->children_) CloneTree(*child->gameObject_, go->transform_, map, made);
  return go;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  return InstantiateImpl(original, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
  return InstantiateImpl(original, parent, &position, &rotation);
}

GameObject* World::InstantiateImpl(const GameObject& original, Transform* parent, const glm::vec3* position,
                                   const glm::quat* rotation) {
  std::unordered_map<ObjectId, ObjectId> map;
  std::vector<GameObject*> made;
  // Copied with no parent at first. If `parent` lay inside the original, attaching now would add
  // the copy to the very child lists being walked.
  GameObject* root = CloneTree(original, nullptr, map, made);
  RemapVisitor remap(map);
  // Done once the whole tree is copied, as a field may refer to an object copied later. A
  // reference from the original to its own child then names the copied child.
  for (GameObject* go : made)
    for (auto& c : go->components_) c->VisitFields(remap);
  Scene* scene = parent ? parent->gameObject().scene() : (activeScene_ ? activeScene_ : CreateScene("Untitled"));
  // The copies were made under a root without a scene, so each one gets it here, before
  // activation.
  for (GameObject* go : made) go->scene_ = scene;
  if (parent) {
    root->transform_->parent_ = parent;
    root->transform_->Changed();
    parent->children_.push_back(root->transform_);
  } else {
    scene->roots_.push_back(root);
  }
  // Placed before activation so creation steps see the final pose.
  if (position) root->transform_->SetPosition(*position);
  if (rotation) root->transform_->SetRotation(*rotation);
  const bool parentActive = parent ? parent->gameObject().activeInHierarchy() : scene->live_;
  if (parentActive && root->activeSelf_) OnActivated(*root);
  return root;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void World::RegisterComponent(Component& c) { Allocate(&c); }

void World::AwakeAndEnable(Component& c) {
  if (c.destroyed_) return;
  // Awake runs once in a component's life. The flag is set before the call, so an activation from
  // inside Awake does not run it again.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Tested after Awake, which may have turned off its object, disabled or destroyed the component,
  // or already caused it to be enabled.
  if (c.gameObject_->activeInHierarchy_ && c.enabled_ && !c.enableCalled_ && !c.destroyed_) EnableComponent(c);
}

void World::OnActivated(GameObject& go) {
  if (go.destroyed_ || go.activeInHierarchy_) return;
  go.activeInHierarchy_ = true;
  // Goes by index and reads the size each time, because Awake or OnEnable may add components and
  // move the vector's storage.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    AwakeAndEnable(*go.components_[i]);
    if (!go.activeInHierarchy_) return;  // a creation step turned its own object off
  }
  // A copy, as the steps called below may add or re-parent children.
  auto children = go.transform_->children_;
  for (Transform* child : children) {
    if (!go.activeInHierarchy_) return;
    if (child->gameObject_->activeSelf_) OnActivated(*child->gameObject_);
  }
}

void World::OnDeactivated(GameObject& go) {
  if (!go.activeInHierarchy_) return;
  // Cleared first, so OnDisable sees the object as inactive and a nested call returns at once.
  go.activeInHierarchy_ = false;
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.enableCalled_) DisableComponent(c);
    // Also ends the routines of components that are not enabled. DisableComponent by itself leaves
    // routines running.
    if (c.routineCount_) StopAllRoutines(c);
  }
  auto children = go.transform_->children_;
  for (Transform* child : children) OnDeactivated(*child->gameObject_);
}

void World::EnableComponent(Component& c) {
  c.enableCalled_ = true;
  if (const uint8_t steps = c.componentType().StepsOf(c)) {
    for (size_t l = 0; l < kStepLists; ++l) {
      if (!(steps & kWorldStepOfList[l])) continue;
      // The remembered position lets DisableComponent clear the entry without a search.
      c.stepSlots_[l] = static_cast<int>(stepLists_[l].size());
      stepLists_[l].push_back(&c);
    }
  }
  // Start runs once in a lifetime and is queued at most once at a time, however often the
  // component is switched off and on before its turn.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(c.Id());
  }
  // Called last, so that an OnEnable that disables its own component finds the list entries there
  // to clear.
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  c.enableCalled_ = false;
  for (size_t l = 0; l < kStepLists; ++l) {
    if (c.stepSlots_[l] < 0) continue;
    // Emptied, not erased: the list may be running, and erasing would shift the components still
    // to come. CompactUpdateList closes the gap before the next pass.
    stepLists_[l][static_cast<size_t>(c.stepSlots_[l])] = nullptr;
    c.stepSlots_[l] = -1;
    stepListDirty_[l] = true;
  }
  c.OnDisable();
}

void World::RunStarts() {
  while (!startQueue_.empty()) {
    // Moved out because Start may enable components that queue more; the outer loop starts those
    // in the same call.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (ObjectId id : queue) {
      auto* c = dynamic_cast<Component*>(Resolve(id));
      if (!c) continue;
      c->startQueued_ = false;
      // A component disabled before its turn is skipped. Its queue flag is already cleared, so the
      // next enable queues it again.
      if (c->started_ || !c->enableCalled_ || c->destroyed_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void World::CompactUpdateList(size_t list) {
  if (!stepListDirty_[list]) return;
  std::vector<Component*>& l = stepLists_[list];
  // Closes the gaps and keeps the order: [A, null, C] becomes [A, C], and C's remembered slot goes
  // from 2 to 1.
  size_t w = 0;
  for (size_t r = 0; r < l.size(); ++r) {
    if (Component* c = l[r]) {
      c->stepSlots_[list] = static_cast<int>(w);
      l[w++] = c;
    }
  }
  l.resize(w);
  stepListDirty_[list] = false;
}

void World::RunUpdateList(void (Component::*step)(), size_t list) {
  CompactUpdateList(list);
  // Entries added while the list runs first run in its next pass.
  const std::vector<Component*>& l = stepLists_[list];
  const size_t n = l.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = l[i];
    // Null means disabled since the list was compacted. A component enabled but not yet started
    // waits until RunStarts has called its Start.
    if (c && c->started_) (c->*step)();
  }
}

// ---------------------------------------------------------------------------------------------
// Destroy

void World::Destroy(Object* object) {
  if (!object) return;
  // Only the id is queued, so the object stays usable until the flush, and a second request for it
  // resolves to null there.
  destroyQueue_.push_back(object->Id());
}

void World::Destroy(Object* object, double delaySeconds) {
  if (!object) return;
  if (delaySeconds <= 0) return Destroy(object);
  // Measured in scaled game time, so a time scale of 0 holds the delay up.
  delayedDestroys_.push_back({object->Id(), time_.time + delaySeconds});
}

// Ends a component's life but not its memory: the caller still has to free its id and erase it
// from the owner's list.
void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  LW_ASSERT(dynamic_cast<Transform*>(&c) == nullptr || c.gameObject_->destroyed_,
            "a Transform is destroyed only with its object");
  if (c.enableCalled_) DisableComponent(c);
  if (c.routineCount_) StopAllRoutines(c);
  // Set before OnDestroy, so a nested call returns early.
  c.destroyed_ = true;
  // A component whose object was not active yet has not had Awake, and gets no OnDestroy either.
  if (c.awoken_) c.OnDestroy();
}

void World::DestroyNow(GameObject& go) {
  if (go.destroyed_) return;
  // Takes the whole subtree down first, so OnDisable runs while the objects below are still there.
  if (go.activeInHierarchy_) OnDeactivated(go);
  go.destroyed_ = true;
  // Copied before the reversal below, so the walk keeps the original order while each child is
  // found at the back of the live list.
  auto children = go.transform_->children_;
  // The children go in their order, each taken from the back of the list of its dying parent,
  // so a wide parent costs in step with its children.
  std::reverse(go.transform_->children_.begin(), go.transform_->children_.end());
  // Children go before this object's own components, whose OnDestroy therefore runs with the
  // children already gone.
  for (Transform* child : children) DestroyNow(*child->gameObject_);
  for (auto& c : go.components_) {
    if (c->routineCount_) StopAllRoutines(*c);
    if (!c->destroyed_) {
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  }
  DetachFromParentOrScene(go);
  // Freed after the loop above, so handles between components of one object still resolve during
  // OnDestroy.
  for (auto& c : go.components_) Free(c->Id());
  Free(go.Id());  // releases the object itself
}

void World::FlushDestroys() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    // Erasing moves the next entry to position i, so i only advances when nothing was taken out.
    if (delayedDestroys_[i].at <= time_.time) {
      destroyQueue_.push_back(delayedDestroys_[i].id);
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy may queue further destroys; they are handled in another round of this same flush.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : queue) {
      Object* o = Resolve(id);
      // The object was queued twice or has already gone with its parent.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject* owner = c->gameObject_;
        DestroyComponentNow(*c);
        auto& list = owner->components_;
        // Looked up only now, as OnDisable and OnDestroy may have changed the list. The id is
        // freed before the erase deletes the component.
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it != list.end()) {
          Free(c->Id());
          list.erase(it);
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Routines

static_assert(sizeof(RoutineEntry) == 64, "a routine entry fills one cache line");

// One queued wait of a routine; stale once the entry's waitSerial moves on.
struct RoutineWake {
  RoutineEntry* entry;
  // Compared with the entry's waitSerial when the wake comes up.
  uint64_t serial;
  // Taken from the routine's start and the same for all its waits.
  uint64_t order;
  double until;  // timed waits only
};

// Timed waits on a wheel of time slots (kSlot s each, kSlots of them ahead of the last time
// looked at); waits further out sit in a heap, soonest first, until the wheel reaches them. A
// slot holds its waits in a chain of blocks taken from the wheel's spare ones and given back
// when the slot comes due, so the wheel keeps memory for the waits queued now, and the blocks
// a slot just gave back (still in the cache) take the next waits.
class RoutineTimeWheel {
 public:
  RoutineTimeWheel() = default;
  RoutineTimeWheel(const RoutineTimeWheel&) = delete;
  RoutineTimeWheel& operator=(const RoutineTimeWheel&) = delete;

  void Push(const RoutineWake& w) {
    // A time already past goes to the cursor's slot; the slots behind it have been emptied and
    // would not be looked at again until the wheel comes round.
    const int64_t slot = std::max(SlotOf(w.until), cursor_);
    // The wheel spans 1024 / 64 = 16 s. With the cursor at 0, a wait until 2 s goes to slot 128,
    // while one until 20 s would be slot 1280 and goes to the heap.
    if (slot < cursor_ + kSlots) {
      Add(wheel_[static_cast<size_t>(slot % kSlots)], w);
    } else {
      far_.push_back(w);
      std::push_heap(far_.begin(), far_.end(), Later);
    }
  }
  // Moves every wait due at `now` (until <= now) into `due`. The slots before the one `now` falls in
  // are due whole; that one stays the cursor's, as part of it is still to come.
  void TakeDue(double now, std::vector<RoutineWake>& due) {
    const int64_t last = SlotOf(now);
    if (last < cursor_) return;
    for (;; ++cursor_) {
      // Each step of the cursor brings one more slot within reach, so far waits move over before
      // the slot is emptied. Moved earlier, they would share a slot with waits a full turn sooner.
      while (!far_.empty() && SlotOf(far_.front().until) < cursor_ + kSlots) {
        std::pop_heap(far_.begin(), far_.end(), Later);
        const RoutineWake w = far_.back();
        far_.pop_back();
        Add(wheel_[static_cast<size_t>(std::max(SlotOf(w.until), cursor_) % kSlots)], w);
      }
      Slot& slot = wheel_[static_cast<size_t>(cursor_ % kSlots)];
      if (cursor_ == last) {
        // This slot is only partly past, so its waits are compared one by one, and the cursor
        // stays to look at it again.
        TakeDueFrom(slot, now, due);
        return;
      }
      for (Block* b = slot.first; b; b = b->next) due.insert(due.end(), b->wakes, b->wakes + b->count);
      GiveBack(slot, slot.first);
    }
  }

 private:
  struct Block {
    static constexpr uint32_t kWakes = 15;
    Block* next = nullptr;
    uint32_t count = 0;
    RoutineWake wakes[kWakes];
  };
  struct Slot {
    Block* first = nullptr;
    Block* last = nullptr;
  };

  void Add(Slot& slot, const RoutineWake& w) {
    // A full chain grows by a block, taken from the spare ones before a new one is allocated.
    if (!slot.last || slot.last->count == Block::kWakes) {
      Block* b = spare_;
      if (b) {
        spare_ = b->next;
      } else {
        blocks_.push_back(std::make_unique<Block>());
        b = blocks_.back().get();
      }
      b->next = nullptr;
      b->count = 0;
      (slot.last ? slot.last->next : slot.first) = b;
      slot.last = b;
    }
    slot.last->wakes[slot.last->count++] = w;
  }
  // Moves the slot's due waits into `due`, packing the rest at the front of its chain in order.
  void TakeDueFrom(Slot& slot, double now, std::vector<RoutineWake>& due) {
    Block* write = slot.first;
    uint32_t written = 0;
    for (Block* b = slot.first; b; b = b->next) {
      for (uint32_t i = 0; i < b->count; ++i) {
        const RoutineWake& w = b->wakes[i];
        if (w.until <= now) {
          due.push_back(w);
          continue;
        }
        if (written == Block::kWakes) {
          write = write->next;
          written = 0;
        }
        // The write place does not pass the read place, so no unread wait is overwritten. With
        // waits until 1.000, 1.010 and 1.005 and now = 1.005, the first and third are due and
        // 1.010 moves to index 0.
        write->wakes[written++] = w;
      }
    }
    if (!write) return;
    // Every wait was due, so the whole chain goes back and the slot is left empty.
    if (written == 0) {
      GiveBack(slot, slot.first);
      return;
    }
    GiveBack(slot, write->next);
    write->next = nullptr;
    write->count = written;
    slot.last = write;
  }
  // Returns the blocks of `slot` from `from` on to the spare ones; the slot ends before `from`.
  void GiveBack(Slot& slot, Block* from) {
    if (!from) return;
    // When only the tail is given back, the caller mends `next` and `last` itself.
    if (from == slot.first) slot.first = slot.last = nullptr;
    while (from) {
      Block* next = from->next;
      from->next = spare_;
      spare_ = from;
      from = next;
    }
  }

  static constexpr double kSlot = 1.0 / 64;
  static constexpr int64_t kSlots = 1024;
  // A time of 1.5 s falls in slot 96. 1/64 is exact in binary, so the slot borders carry no
  // rounding.
  static int64_t SlotOf(double t) { return static_cast<int64_t>(std::floor(t / kSlot)); }
  // The standard heap keeps its greatest element in front; comparing the other way round puts the
  // soonest wait there.
  static bool Later(const RoutineWake& a, const RoutineWake& b) { return a.until > b.until; }
  std::array<Slot, kSlots> wheel_;
  std::vector<RoutineWake> far_;
  std::vector<std::unique_ptr<Block>> blocks_;  // every block, in use or spare
  Block* spare_ = nullptr;
  int64_t cursor_ = 0;
};

struct RoutineQueues {
  std::vector<RoutineWake> fixedStep;
  std::vector<RoutineWake> frame;  // a frame or a condition
  // Two wheels, because the time scale makes the clocks run apart: this one follows Time::time,
  // the other Time::unscaledTime.
  RoutineTimeWheel gameTime;
  RoutineTimeWheel realTime;
  std::vector<RoutineWake> endOfFrame;
  // This list and the next keep their storage between phases, so resuming need not allocate each
  // time.
  std::vector<RoutineWake> spare;
  std::vector<RoutineWake> sorting;
};

namespace {
// Puts the wakes in start order. A list already in order stays as it is; a long one is sorted a
// byte of its orders at a time (counting the bytes, then placing each wake), which costs the same
// per wake at any length, where comparing costs more per wake the longer the list.
void SortRoutineWakes(std::vector<RoutineWake>& due, std::vector<RoutineWake>& scratch) {
  const auto earlier = [](const RoutineWake& a, const RoutineWake& b) { return a.order < b.order; };
  if (std::is_sorted(due.begin(), due.end(), earlier)) return;
  constexpr size_t kCountedFrom = 64;  // wakes: below this comparing is cheaper
  if (due.size() < kCountedFrom) {
    std::sort(due.begin(), due.end(), earlier);
    return;
  }
  uint64_t low = due.front().order, high = low;
  for (const RoutineWake& w : due) {
    low = std::min(low, w.order);
    high = std::max(high, w.order);
  }
  // Sorting by distance from the lowest order needs only the bytes of the span: orders 70000 to
  // 70200 span 200 and take a single pass.
  const uint64_t span = high - low;
  scratch.resize(due.size());
  for (unsigned shift = 0; shift < 64 && (span >> shift) != 0; shift += 8) {
    std::array<size_t, 257> place{};  // the wakes with each byte, then where the first of them goes
    // Counted one place up, so after the running sum below place[b] is where the first wake with
    // byte b goes.
    for (const RoutineWake& w : due) ++place[(((w.order - low) >> shift) & 0xff) + 1];
    for (size_t b = 1; b < place.size(); ++b) place[b] += place[b - 1];
    // Wakes with equal bytes keep their order from the pass before, without which the lower bytes'
    // sorting would be lost.
    for (const RoutineWake& w : due) scratch[place[((w.order - low) >> shift) & 0xff]++] = w;
    due.swap(scratch);
  }
}
}  // namespace

void RecordWait(RoutineEntry* entry, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                std::function<bool()>* predicate) {
  // Takes ownership on entry and hands it to the routine entry further down.
  std::unique_ptr<std::function<bool()>> condition(predicate);
  LW_ASSERT(entry, "a routine waited without being started through StartRoutine");
  entry->leaf = leaf;
  entry->waitKind = kind;
  entry->waitUntil = 0;
  entry->waitBegan = 0;
  entry->waitBeganAtEndOfFrame = false;
  delete entry->predicate;
  entry->predicate = condition.release();
  if (const World* world = g_current) {
    const Time& t = world->time();
    // Steps for a fixed-step wait, frames for the others; WaitIsOver compares with the same
    // counter.
    entry->waitBegan = kind == WaitKind::NextFixedStep ? t.fixedStepCount : t.frameCount;
    if (kind == WaitKind::Seconds) entry->waitUntil = t.time + seconds;
    if (kind == WaitKind::RealSeconds) entry->waitUntil = t.unscaledTime + seconds;
    entry->waitBeganAtEndOfFrame = world->inEndOfFrame();
  }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // The finished child hands control to its parent, which may wait next, so the parent becomes
    // the entry's leaf first. The child's frame remains until the Routine holding it is destroyed.
    if (p.entry) p.entry->leaf = p.continuation;
    return p.continuation;
  }
  // The outermost routine has no one to go on with: the no-op handle returns control to
  // ResumeEntry, which frees the entry.
  if (p.entry) p.entry->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
  // The child shares its parent's entry, so a wait at any depth suspends the routine as a whole.
  child.promise().entry = parent.promise().entry;
  child.promise().continuation = parent;
  if (parent.promise().entry) parent.promise().entry->leaf = child;
  // Returning the handle runs the child at once without another level of call stack.
  return child;
}

RoutineHandle World::StartRoutine(Component& owner, Routine routine, IfInactive ifInactive) {
  if (!routine.Valid()) return {};
  if (!owner.gameObject_ || !owner.gameObject_->activeInHierarchy_ || owner.destroyed_) {
    if (ifInactive == IfInactive::Warn)
      Log().warn("routine not started: \"{}\" is inactive", owner.gameObject_ ? owner.gameObject_->name() : "?");
    // `routine` still owns the frame, so it is destroyed on return without its body having run.
    return {};
  }
  uint32_t index;
  if (!freeRoutineSlots_.empty()) {
    index = freeRoutineSlots_.back();
    freeRoutineSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(routineSlots_.size());
    routineSlots_.emplace_back();
    if ((index >> kRoutineChunkBits) >= routineChunks_.size())
      routineChunks_.push_back(std::make_unique<RoutineEntry[]>(size_t{1} << kRoutineChunkBits));
  }
  RoutineEntry& e = Entry(index);
  RoutineSlot& slot = routineSlots_[index];
  e.index = index;
  slot.owner = &owner;
  e.root = routine.Release();
  e.leaf = e.root;
  // Must come before the first resume, since RecordWait gets the entry from the promise.
  e.root.promise().entry = &e;
  e.waitKind = WaitKind::None;
  e.finished = e.stopped = e.running = false;
  e.order = nextRoutineOrder_++;
  e.waitSerial = 0;
  // Routines of one owner form a list linked by slot index, 0 at both ends. New ones go last, so
  // StopAllRoutines goes through them in start order.
  OwnedRoutines& owned = routinesByOwner_[&owner];
  slot.prevOwned = owned.last;
  slot.nextOwned = 0;
  (owned.last ? routineSlots_[owned.last].nextOwned : owned.first) = index;
  owned.last = index;
  ++liveRoutines_;
  ++owner.routineCount_;
  // Taken before the first run, which may finish and free the slot or start others and move
  // `routineSlots_`. A routine that ends at once therefore yields a handle already stale.
  const RoutineHandle handle{index, slot.generation};
  ResumeEntry(e);
  return handle;
}

void World::ResumeEntry(RoutineEntry& e) {
  // While this is set, a stop only marks the entry, because the frame being executed cannot be
  // destroyed.
  e.running = true;
  e.waitKind = WaitKind::None;
  delete std::exchange(e.predicate, nullptr);
  e.waitSerial = 0;
  e.leaf.resume();
  e.running = false;
  // Copied out, as FreeEntry destroys the promise that holds it. A child's exception arrives here
  // only if its parent did not catch it.
  std::exception_ptr error = e.root.promise().error;
  if (e.root.done()) e.finished = true;
  if (e.finished || e.stopped || error) {
    FreeEntry(e);
  } else {
    QueueWait(e);
  }
  // Rethrown last, when the entry has been freed and the counts are right.
  if (error) std::rethrow_exception(error);
}

void World::QueueWait(RoutineEntry& e) {
  // A new serial for each wait, so wakes of earlier waits no longer match.
  e.waitSerial = nextWaitSerial_++;
  Requeue({&e, e.waitSerial, e.order, e.waitUntil});
}

void World::Requeue(const RoutineWake& w) {
  RoutineQueues& q = *routineQueues_;
  switch (w.entry->waitKind) {
    case WaitKind::None: return;
    case WaitKind::NextFixedStep: q.fixedStep.push_back(w); return;
    case WaitKind::EndOfFrame: q.endOfFrame.push_back(w); return;
    case WaitKind::NextFrame:
    case WaitKind::Until:
    case WaitKind::While: q.frame.push_back(w); return;
    case WaitKind::Seconds: q.gameTime.Push(w); return;
    case WaitKind::RealSeconds: q.realTime.Push(w); return;
  }
}

void World::FreeEntry(RoutineEntry& e) {
  // No root means the entry was freed before, so a second call does nothing.
  if (!e.root) return;
  // Taken out first and destroyed last: the destructors of the frame's locals may start or stop
  // routines, and by then the slot and lists must be consistent.
  auto root = std::exchange(e.root, {});
  e.leaf = {};
  RoutineSlot& slot = routineSlots_[e.index];
  if (slot.owner) {
    --slot.owner->routineCount_;
    const auto list = routinesByOwner_.find(slot.owner);
    LW_ASSERT(list != routinesByOwner_.end(), "a live routine is missing from its owner's list");
    OwnedRoutines& owned = list->second;
    (slot.prevOwned ? routineSlots_[slot.prevOwned].nextOwned : owned.first) = slot.nextOwned;
    (slot.nextOwned ? routineSlots_[slot.nextOwned].prevOwned : owned.last) = slot.prevOwned;
    if (!owned.first) routinesByOwner_.erase(list);
  }
  slot.owner = nullptr;
  slot.prevOwned = slot.nextOwned = 0;
  ++slot.generation;
  --liveRoutines_;
  e.waitSerial = 0;  // its queued wait, if any, is dropped when its phase comes
  e.waitKind = WaitKind::None;
  delete std::exchange(e.predicate, nullptr);
  freeRoutineSlots_.push_back(e.index);
  root.destroy();
}

void World::StopRoutine(const Component& owner, RoutineHandle handle) {
  if (handle.IsNull() || handle.index >= routineSlots_.size()) return;
  RoutineEntry& e = Entry(handle.index);
  const RoutineSlot& slot = routineSlots_[handle.index];
  // A handle also has to come from the owning component; another component's handle is ignored.
  if (slot.generation != handle.generation || !e.root || slot.owner != &owner) return;
  // A routine stopping itself finishes its current step; the scheduler drops it afterwards.
  if (e.running) {
    e.stopped = true;
    return;
  }
  FreeEntry(e);
}

void World::StopAllRoutines(Component& owner) {
  if (!owner.routineCount_) return;
  // Collected first: ending a routine destroys its frame, which may stop others.
  const auto owned = routinesByOwner_.find(&owner);
  if (owned == routinesByOwner_.end()) return;
  std::vector<std::pair<uint32_t, uint32_t>> mine;
  for (uint32_t i = owned->second.first; i; i = routineSlots_[i].nextOwned)
    mine.emplace_back(i, routineSlots_[i].generation);
  for (auto [index, generation] : mine) {
    RoutineEntry& e = Entry(index);
    // Ended by an earlier one's destruction; its slot may already serve a new routine, which must
    // be left alone.
    if (routineSlots_[index].generation != generation || !e.root) continue;
    if (e.running) {
      e.stopped = true;
    } else {
      FreeEntry(e);
    }
  }
}

bool World::IsRunning(const Component& owner, RoutineHandle handle) const {
  if (handle.IsNull() || handle.index >= routineSlots_.size()) return false;
  const RoutineEntry& e = Entry(handle.index);
  const RoutineSlot& slot = routineSlots_[handle.index];
  return slot.generation == handle.generation && e.root && !e.stopped && slot.owner == &owner;
}

bool World::WaitIsOver(const RoutineEntry& e, bool endOfFramePhase) const {
  // A wait begun in frame 10 ends in frame 11 at the earliest, even one of 0 seconds.
  const bool laterFrame = time_.frameCount > e.waitBegan;
  // A missing predicate counts as false, so Until goes on waiting and While ends in the next
  // frame.
  const auto holds = [&] { return e.predicate && *e.predicate && (*e.predicate)(); };
  switch (e.waitKind) {
    case WaitKind::None: return false;
    case WaitKind::Seconds: return laterFrame && time_.time >= e.waitUntil;
    case WaitKind::RealSeconds: return laterFrame && time_.unscaledTime >= e.waitUntil;
    case WaitKind::NextFrame: return laterFrame;
    case WaitKind::Until: return laterFrame && holds();
    case WaitKind::While: return laterFrame && !holds();
    // A wait begun earlier in the frame ends in that frame's last phase; one begun during that
    // phase waits for the next frame's.
    case WaitKind::EndOfFrame: return endOfFramePhase && (laterFrame || !e.waitBeganAtEndOfFrame);
    case WaitKind::NextFixedStep: return time_.fixedStepCount > e.waitBegan;
  }
  return false;
}

bool World::endOfFrameWaitQueued() const { return !routineQueues_->endOfFrame.empty(); }

void World::ResumeRoutines(WaitKind phase) {
  // Only the waits this phase can end are looked at; those that end resume in start order, and a
  // wait begun during the phase is left for a later one.
  RoutineQueues& q = *routineQueues_;
  std::vector<RoutineWake> due = std::move(q.spare);
  due.clear();
  if (phase == WaitKind::NextFixedStep) {
    // The swap empties the queue, so waits begun during the phase gather there apart from those
    // being handled.
    due.swap(q.fixedStep);
  } else if (phase == WaitKind::EndOfFrame) {
    due.swap(q.endOfFrame);
  } else {
    due.swap(q.frame);
    q.gameTime.TakeDue(time_.time, due);
    q.realTime.TakeDue(time_.unscaledTime, due);
  }
  if (due.empty()) {
    q.spare = std::move(due);
    return;
  }
  SortRoutineWakes(due, q.sorting);
  const bool endOfFrame = phase == WaitKind::EndOfFrame;
  // The wakes name entries, and entries frames, spread over memory: each is fetched a few
  // wakes ahead, the entry first and its routine's frame once the entry is in.
  constexpr size_t kEntryAhead = 8, kFrameAhead = 4;
  for (size_t i = 0; i < due.size(); ++i) {
    if (i + kEntryAhead < due.size()) __builtin_prefetch(due[i + kEntryAhead].entry);
    if (i + kFrameAhead < due.size()) {
      const char* frame = static_cast<const char*>(due[i + kFrameAhead].entry->leaf.address());
      __builtin_prefetch(frame);
      __builtin_prefetch(frame + 64);
      __builtin_prefetch(frame + 128);
    }
    RoutineEntry& e = *due[i].entry;
    // The routine was stopped, or has gone on to another wait, since this wake was queued.
    if (e.waitSerial != due[i].serial) continue;
    if (!WaitIsOver(e, endOfFrame)) {
      // Goes back with its old serial and order, so it still counts and keeps its place among the
      // others.
      Requeue(due[i]);
      continue;
    }
    try {
      ResumeEntry(e);
    } catch (...) {
      // The wakes not reached yet are in no queue any more; without this their routines would not
      // resume after the exception.
      for (size_t r = i + 1; r < due.size(); ++r)
        if (due[r].entry->waitSerial == due[r].serial) Requeue(due[r]);
      throw;
    }
  }
  q.spare = std::move(due);
}

// ---------------------------------------------------------------------------------------------
// The frame

int World::AddPhaseHook(FramePhase phase, std::function<void()> fn) {
  // Each hook has its own allocation, so the one running stays put when it adds hooks and the list
  // grows.
  hooks_[static_cast<size_t>(phase)].push_back(std::make_unique<Hook>(Hook{nextHookId_, std::move(fn)}));
  return nextHookId_++;
}

void World::RemovePhaseHook(int id) {
  for (auto& list : hooks_) {
    for (auto& h : list) {
      if (h->id != id) continue;
      h->removed = true;
      hooksRemoved_ = true;
    }
  }
  // Inside a running phase the hook is only marked; the outermost RunPhase removes it on its way
  // out.
  if (hookDepth_ == 0) DropRemovedHooks();
}

void World::DropRemovedHooks() {
  if (!hooksRemoved_) return;
  hooksRemoved_ = false;
  for (auto& list : hooks_) std::erase_if(list, [](const std::unique_ptr<Hook>& h) { return h->removed; });
}

void World::RunPhase(FramePhase phase) {
  // A hook may add or remove hooks (a scene activation whose creation steps install a module):
  // one added now first runs in the phase's next pass, one taken out is skipped from then on,
  // and no hook leaves its list while a phase runs, so the running one stays alive.
  auto& list = hooks_[static_cast<size_t>(phase)];
  const size_t count = list.size();
  ++hookDepth_;
  try {
    for (size_t i = 0; i < count; ++i) {
      Hook& h = *list[i];
      if (!h.removed) h.fn();
    }
  } catch (...) {
    if (--hookDepth_ == 0) DropRemovedHooks();
    throw;
  }
  if (--hookDepth_ == 0) DropRemovedHooks();
}

void World::FixedStep() {
  // Code run inside the step reads the fixed step length as deltaTime; the frame's own value is
  // put back afterwards.
  const double frameDelta = time_.deltaTime;
  time_.inFixedStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  time_.fixedTime += time_.fixedDeltaTime;
  ++time_.fixedStepCount;
  RunUpdateList(&Component::FixedUpdate, kWorldFixedUpdateList);
  RunPhase(FramePhase::Physics);
  RunPhase(FramePhase::AfterPhysics);
  // Comes after both physics phases, so the resumed routines see what those hooks did.
  ResumeRoutines(WaitKind::NextFixedStep);
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
}

void World::Step(double realDelta) {
  World* previous = g_current;
  g_current = this;
  ++time_.frameCount;
  inFrame_ = true;
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  // After a 2 s stall at time scale 1, game time moves on by 1/3 s, which is 16 fixed steps of
  // 0.02 s from an empty accumulator. Real time still takes the full 2 s.
  time_.deltaTime = std::min(realDelta, kMaximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  RunPhase(FramePhase::Input);
  RunStarts();
  const auto fixedBegin = std::chrono::steady_clock::now();
  if (time_.timeScale > 0) {
    fixedAccumulator_ += time_.deltaTime;
    // The small tolerance keeps 0.02 s frames from skipping a step to rounding.
    while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-9) {
      // What is left carries over: a 0.05 s frame runs two steps of 0.02 s and keeps 0.01 s for
      // the next frame.
      fixedAccumulator_ -= time_.fixedDeltaTime;
      FixedStep();
      // Components enabled during this step get their Start before the next one runs.
      RunStarts();
    }
  }
  fixedStepsMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - fixedBegin).count();
  RunStarts();
  RunUpdateList(&Component::Update, kWorldUpdateList);
  // Besides frame waits this ends timed and conditional ones, after Update and before the tween,
  // animation and late steps.
  ResumeRoutines(WaitKind::NextFrame);
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Animation);
  RunUpdateList(&Component::LateUpdate, kWorldLateUpdateList);
  RunPhase(FramePhase::AfterLate);
  RunPhase(FramePhase::Render);
  RunPhase(FramePhase::EndOfFrame);
  inEndOfFrame_ = true;
  ResumeRoutines(WaitKind::EndOfFrame);
  inEndOfFrame_ = false;
  // Last in the frame, so objects destroyed along the way stay valid through the render phase and
  // the end-of-frame routines.
  FlushDestroys();
  inFrame_ = false;
  // A world stepped inside another's frame gives the place back; with none before, this one stays
  // current.
  g_current = previous ? previous : this;
}

void World::StepFrames(int n, double realDelta) {
  for (int i = 0; i < n; ++i) Step(realDelta);
}

void World::Quit() {
  quitRequested_ = true;
  std::vector<Component*> all;
  ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (auto& c : go.components_) all.push_back(c.get());
  });
  // Kept as ids, since one component's quit step may lead to another being destroyed before its
  // turn.
  std::vector<ObjectId> ids;
  for (Component* c : all) ids.push_back(c->Id());
  for (ObjectId id : ids)
    if (auto* c = dynamic_cast<Component*>(Resolve(id)); c && !c->destroyed_) c->OnApplicationQuit();
  // Objects destroyed by those calls go now and do not wait for another Step.
  FlushDestroys();
}

void World::SetFocus(bool focused) {
  std::vector<ObjectId> ids;
  ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (auto& c : go.components_)
      if (c->enableCalled_) ids.push_back(c->Id());
  });
  // Tested again at the call, because an earlier component's handler may have disabled or
  // destroyed this one.
  for (ObjectId id : ids)
    if (auto* c = dynamic_cast<Component*>(Resolve(id)); c && c->enableCalled_) c->OnApplicationFocus(focused);
}

}  // namespace engine

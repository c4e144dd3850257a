// The physics world: registration of components, the structure kept in Bullet, the per-step
// sync with Transforms, the step, and contact and trigger events. Joints are in joint.cpp,
// queries in queries.cpp.
//
// Index:
//   [Setup]      Impl construction, teardown, the broadphase pair rule
//   [Components] registration of colliders, bodies and joints
//   [Structure]  attaching colliders to bodies, shapes, placement, compounds, body settings
//   [Sync]       Transforms into the simulation before the step, bodies back after it
//   [Events]     pair diffing after the step and delivery after the physics phase
//   [Install]    the world host, the registry and the public forwarding
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <span>

#include <glm/gtc/constants.hpp>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/detail/bullet_world.hpp"
#include "engine/physics/detail/particle_collisions.hpp"

namespace engine::physics {
namespace detail {

namespace {

constexpr float kMinExtent = 1e-4f;      // m: smaller shapes do not exist yet
constexpr float kContactOffset = 0.01f;  // m: a contact closer than this begins a touch
constexpr float kSleepLinear = 0.1f;     // m/s below which a body may fall asleep
constexpr float kSleepAngular = 0.5f;    // rad/s: a slow roll counts as rest, as in an energy test
constexpr float kFriction = 0.6f;
// m: Bullet's contacts push a rolling ball or bottle on forever at about 0.2 m/s; a little
// rolling resistance lets round props come to rest.
constexpr float kRollingFriction = 0.002f;
constexpr float kPoseTolerance = 1e-6f;
constexpr float kWakeMargin = 0.05f;  // m: around what moved, dynamic bodies this close wake

bool NearScale(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = glm::abs(a - b);
  const float tol = 1e-6f * std::max(1.f, std::max(std::abs(b.x), std::max(std::abs(b.y), std::abs(b.z))));
  return d.x <= tol && d.y <= tol && d.z <= tol;
}

float MaxComponent(glm::vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }
float MinComponent(glm::vec3 v) { return std::min(v.x, std::min(v.y, v.z)); }

// Per-step damping that takes away drag × dt of the velocity each step, as the editor values mean.
float Damping(float drag, float dt) {
  if (drag <= 0.f || dt <= 0.f) return 0.f;
  const float k = std::min(drag * dt, 1.f);
  if (k >= 1.f) return 1.f;
  return 1.f - std::pow(1.f - k, 1.f / dt);
}

class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const Settings& settings) : settings_(settings) {}
  // Which pairs the simulation looks at: layers that collide, never two parts of one body; a
  // trigger pair needs a body (or the character controller) on one side, a contact pair a
  // dynamic body.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Proxy* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Proxy* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (a->body && a->body == b->body) return false;
    if (!settings_.Collides(a->layer, b->layer)) return false;
    if (a->kind == ProxyKind::Trigger || b->kind == ProxyKind::Trigger) return a->HasBody() || b->HasBody();
    return a->Dynamic() || b->Dynamic();
  }

 private:
  const Settings& settings_;
};

class Waker final : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (auto* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject()) rb->activate(true);
    return true;
  }
};

template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
  const size_t i = item->index;
  LW_ASSERT(i < list.size() && list[i].get() == item, "physics record list out of order");
  if (i + 1 != list.size()) {
    std::swap(list[i], list.back());
    list[i]->index = i;
  }
  list.pop_back();
}

// Keeps a record list's PollRefs in step with it: SwapRemove's order, each entry refreshed.
template <class T>
void MirrorRefs(const std::vector<std::unique_ptr<T>>& list, std::vector<Impl::PollRefs>& refs) {
  refs.resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const T& r = *list[i];
    refs[i] = {&r, r.component, &r.component->gameObject()};
  }
}

// Asks for the first two cache lines of each object, so that a loop does not wait for them.
inline void FetchLines(std::initializer_list<const void*> objects) {
  for (const void* at : objects) {
    const char* line = static_cast<const char*>(at);
#if defined(__x86_64__)
    // GCC drops __builtin_prefetch here; the instruction itself stays.
    asm volatile("prefetcht0 %0" ::"m"(*line));
    asm volatile("prefetcht0 %0" ::"m"(*(line + 64)));
#else
    __builtin_prefetch(line);
    __builtin_prefetch(line + 64);
#endif
  }
}

constexpr size_t kFetchAhead = 8;  // records ahead of the one in use

// Asks for the memory of the record `kFetchAhead` places on; its object's too unless the look
// leaves the layers alone.
inline void FetchAhead(const std::vector<Impl::PollRefs>& refs, size_t i, bool layersUnchanged) {
  if (i + kFetchAhead >= refs.size()) return;
  const Impl::PollRefs& p = refs[i + kFetchAhead];
  if (layersUnchanged) {
    FetchLines({p.record, p.component});
  } else {
    FetchLines({p.record, p.component, p.object});
  }
}

// Eight bytes read at once, from anywhere.
inline uint64_t PollWord(const std::byte* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Whether N bytes are bit for bit the same, compared a word at a time with no branch inside.
template <size_t N>
bool SameWords(const std::byte* a, const std::byte* b) {
  static_assert(N % sizeof(uint64_t) == 0);
  uint64_t differ = 0;
  for (size_t i = 0; i < N; i += sizeof(uint64_t)) differ |= PollWord(a + i) ^ PollWord(b + i);
  return differ == 0;
}

// The look's fast answer: its record up to date and the component's fields, trigger flag and
// layer bit for bit as it saw them.
inline bool PollUnchanged(const Impl::ColliderPoll& p, bool layersUnchanged) {
  // An unsettled poll's trigger byte equals no flag.
  if (static_cast<uint8_t>(p.component->isTrigger) != p.trigger) return false;
  if (!layersUnchanged && p.object->layer() != p.layer) return false;
  // The sizes the colliders have, spelled out so that the compare is inlined.
  switch (p.size) {
    case 16: return SameWords<16>(p.fields, p.bytes.data());
    case 24: return SameWords<24>(p.fields, p.bytes.data());
    default: return std::memcmp(p.fields, p.bytes.data(), p.size) == 0;
  }
}

// The first collider from `from` on whose look has something to do (the list's size for none),
// with the loop's bounds and the layer rule held apart from the records.
template <bool kLayersUnchanged>
size_t NextUnsettled(const std::vector<Impl::ColliderPoll>& polls, size_t from) {
  const Impl::ColliderPoll* at = polls.data();
  const size_t n = polls.size();
  size_t i = from;
  for (; i < n; ++i) {
    if (i + kFetchAhead < n) {
      const Impl::ColliderPoll& ahead = at[i + kFetchAhead];
      if (kLayersUnchanged) {
        FetchLines({ahead.component});
      } else {
        FetchLines({ahead.component, ahead.object});
      }
    }
    if (!PollUnchanged(at[i], kLayersUnchanged)) break;
  }
  return i;
}

}  // namespace

bool Near(const Pose& a, const Pose& b) {
  const glm::vec3 dp = glm::abs(a.position - b.position);
  if (dp.x > kPoseTolerance * std::max(1.f, std::abs(b.position.x)) ||
      dp.y > kPoseTolerance * std::max(1.f, std::abs(b.position.y)) ||
      dp.z > kPoseTolerance * std::max(1.f, std::abs(b.position.z)))
    return false;
  const glm::quat q = glm::dot(a.rotation, b.rotation) < 0.f ? -b.rotation : b.rotation;
  return std::abs(a.rotation.w - q.w) <= kPoseTolerance && std::abs(a.rotation.x - q.x) <= kPoseTolerance &&
         std::abs(a.rotation.y - q.y) <= kPoseTolerance && std::abs(a.rotation.z - q.z) <= kPoseTolerance;
}

Pose TransformPose(const Transform& t) { return {t.position(), t.rotation()}; }

bool Proxy::Dynamic() const { return kind == ProxyKind::Body && body && !body->isKinematic; }

bool ColliderRecord::OnBodyObject() const { return body && &component->gameObject() == &body->component->gameObject(); }

// =============================================================================================
// [Setup]

Impl::Impl(PhysicsWorld& o, World& w, const Settings& s) : owner(o), world(w), settings(s) {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<PhysicsDispatcher>(config.get(), *this);
  broadphase = std::make_unique<PhysicsBroadphase>();
  solver = std::make_unique<MassScaleSolver>();
  dynamics = std::make_unique<PhysicsDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  dynamics->setGravity(ToBt(settings.gravity));
  // Static geometry is asleep and updated by hand when it moves; only active objects are
  // re-bounded each step.
  dynamics->setForceUpdateAllAabbs(false);
  filter = std::make_unique<PairFilter>(settings);
  dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
}

Impl::~Impl() {
  for (auto& [t, w] : watched) t->SetWatcher(nullptr);
  for (auto& j : joints) {
    if (j->constraint) dynamics->removeConstraint(j->constraint.get());
    j->component->record_ = nullptr;
  }
  for (auto& r : colliders) {
    if (r->object && r->placed) dynamics->removeCollisionObject(r->object.get());
    r->component->record_ = nullptr;
  }
  for (auto& b : bodies) {
    if (b->inWorld) dynamics->removeRigidBody(b->body.get());
    b->component->record_ = nullptr;
  }
  dynamics.reset();
  joints.clear();
  colliders.clear();
  bodies.clear();
}

void Impl::Reinsert(btCollisionObject& o) {
  ++structureRevision;
  WakeNoted();  // against the proxies as they were when the bounds were noted
  // A new broadphase proxy is the reliable way to have Bullet judge the object's pairs again.
  if (auto* rb = btRigidBody::upcast(&o)) {
    dynamics->removeRigidBody(rb);
    dynamics->addRigidBody(rb);
  } else {
    const int group = o.getBroadphaseHandle() ? o.getBroadphaseHandle()->m_collisionFilterGroup : 1;
    const int mask = o.getBroadphaseHandle() ? o.getBroadphaseHandle()->m_collisionFilterMask : -1;
    dynamics->removeCollisionObject(&o);
    dynamics->addCollisionObject(&o, group, mask);
  }
}

void Impl::RefreshAllPairs() {
  for (auto& r : colliders)
    if (r->object && r->placed) Reinsert(*r->object);
  for (auto& b : bodies)
    if (b->inWorld) Reinsert(*b->body);
}

void Impl::WakeAround(const btVector3& min, const btVector3& max) {
  Waker waker;
  const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
  broadphase->aabbTest(min - margin, max + margin, waker);
}

void Impl::WakeAround(const btCollisionObject& o) {
  btVector3 min, max;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
  WakeAround(min, max);
}

void Impl::WakeAroundLater(const btCollisionObject& o) {
  btVector3 min, max;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
  const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
  wakeBounds_.push_back(btDbvtVolume::FromMM(min - margin, max + margin));
}

void Impl::WakeNoted() {
  if (wakeBounds_.empty()) return;
  // Bounds noted one after another mostly lie together (the parts of one figure): runs of them
  // are gathered under a box each, and a body is held against the bounds of the runs it meets.
  struct Run {
    btDbvtVolume box;
    size_t begin = 0, end = 0;
  };
  constexpr float kRunSize = 4.f;  // m: the widest a run's box grows along any axis
  static thread_local std::vector<Run> runs;
  runs.clear();
  btDbvtVolume all = wakeBounds_[0];
  for (size_t i = 0; i < wakeBounds_.size(); ++i) {
    const btDbvtVolume& v = wakeBounds_[i];
    Merge(all, v, all);
    if (!runs.empty()) {
      btDbvtVolume grown;
      Merge(runs.back().box, v, grown);
      const btVector3 extent = grown.Lengths();
      if (extent.x() <= kRunSize && extent.y() <= kRunSize && extent.z() <= kRunSize) {
        runs.back().box = grown;
        runs.back().end = i + 1;
        continue;
      }
    }
    runs.push_back({v, i, i + 1});
  }
  // The broadphase test visits the leaves whose volume meets the bounds; a body's leaf is found
  // in its proxy, so the same bodies wake.
  for (auto& b : bodies) {
    btRigidBody* rb = b->body.get();
    if (!rb || b->isKinematic || rb->isStaticOrKinematicObject() || !rb->getBroadphaseHandle()) continue;
    const btDbvtVolume& leaf = static_cast<const btDbvtProxy*>(rb->getBroadphaseHandle())->leaf->volume;
    if (!Intersect(leaf, all)) continue;
    bool meets = false;
    for (const Run& run : runs) {
      if (!Intersect(leaf, run.box)) continue;
      for (size_t i = run.begin; i < run.end && !meets; ++i) meets = Intersect(leaf, wakeBounds_[i]);
      if (meets) break;
    }
    if (meets) rb->activate(true);
  }
  wakeBounds_.clear();
}

void Impl::SetGravity(glm::vec3 g) {
  settings.gravity = g;
  dynamics->setGravity(ToBt(g));
  for (auto& b : bodies) {
    if (!b->body || !b->useGravity) continue;
    b->body->setGravity(ToBt(g));
    if (b->Dynamic()) b->body->activate(true);
  }
}

// =============================================================================================
// [Components]

void Impl::Register(Collider& c) {
  LW_ASSERT(!stepping, "a collider was enabled inside the simulation step");
  if (RecordOf(c)) return;
  auto r = std::make_unique<ColliderRecord>();
  r->component = &c;
  r->controller = dynamic_cast<CharacterController*>(&c);
  if (r->controller) controllerRecords.push_back(r.get());
  r->fields = c.shapeFields();
  if (r->fields.size() > r->fieldsAtBuild.size()) r->fields = {};
  r->index = colliders.size();
  c.record_ = r.get();
  Watch(c.transform()).colliders.push_back(r.get());
  ColliderPoll poll;
  poll.component = &c;
  poll.object = &c.gameObject();
  poll.fields = r->fields.data();
  poll.size = static_cast<uint8_t>(r->fields.size());
  colliderPolls.push_back(poll);
  colliders.push_back(std::move(r));
  dirty = true;
}

void Impl::Unregister(Collider& c) {
  LW_ASSERT(!stepping, "a collider was disabled inside the simulation step");
  ColliderRecord* r = RecordOf(c);
  if (!r) return;
  DropPairsOf(*r, true);
  Unplace(*r);
  if (r->body) EraseValue(r->body->colliders, r);
  Unwatch(c.transform(), r);
  if (r->controller) EraseValue(controllerRecords, r);
  c.record_ = nullptr;
  // The polls follow SwapRemove's order.
  colliderPolls[r->index] = colliderPolls.back();
  colliderPolls.pop_back();
  SwapRemove(colliders, r);
}

void Impl::Register(Rigidbody& rb) {
  LW_ASSERT(!stepping, "a body was enabled inside the simulation step");
  if (RecordOf(rb)) return;
  auto b = std::make_unique<BodyRecord>();
  b->component = &rb;
  b->index = bodies.size();
  b->proxy.kind = ProxyKind::Body;
  b->proxy.body = b.get();
  rb.record_ = b.get();
  Watch(rb.transform()).body = b.get();
  bodies.push_back(std::move(b));
  MirrorRefs(bodies, bodyRefs);
  // Colliders below now belong to this body (or keep a nearer one).
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (ColliderRecord* r = RecordOf(*c)) r->needsAttach = true;
  dirty = true;
  writeOrderDirty = true;
}

void Impl::Unregister(Rigidbody& rb) {
  LW_ASSERT(!stepping, "a body was disabled inside the simulation step");
  BodyRecord* b = RecordOf(rb);
  if (!b) return;
  DetachJoints(*b);
  for (ColliderRecord* r : b->colliders) {
    Unplace(*r);
    r->body = nullptr;
    r->needsAttach = true;
  }
  b->colliders.clear();
  b->children.clear();
  if (b->inWorld) {
    ++structureRevision;
    WakeAround(*b->body);
    dynamics->removeRigidBody(b->body.get());
    b->inWorld = false;
  }
  Unwatch(rb.transform(), b);
  rb.record_ = nullptr;
  EraseValue(writeOrder, b);
  SwapRemove(bodies, b);
  MirrorRefs(bodies, bodyRefs);
  dirty = true;
}

void Impl::Register(Joint& j) {
  if (RecordOf(j)) return;
  auto r = std::make_unique<JointRecord>();
  r->component = &j;
  r->kind = dynamic_cast<HingeJoint*>(&j)    ? JointKind::Hinge
            : dynamic_cast<SpringJoint*>(&j) ? JointKind::Spring
                                             : JointKind::Fixed;
  r->index = joints.size();
  j.record_ = r.get();
  joints.push_back(std::move(r));
  dirty = true;
}

void Impl::Unregister(Joint& j) {
  JointRecord* r = RecordOf(j);
  if (!r) return;
  RemoveConstraint(*r);
  j.record_ = nullptr;
  SwapRemove(joints, r);
}

Impl::Watched& Impl::Watch(Transform& t) {
  auto [it, added] = watched.try_emplace(&t);
  if (added) {
    it->second = std::make_unique<Watched>(changedWatched, t);
    t.SetWatcher(it->second.get());
  }
  return *it->second;
}

void Impl::Unwatch(Transform& t, const void* record) {
  auto it = watched.find(&t);
  if (it == watched.end()) return;
  Watched& w = *it->second;
  if (w.body == record) w.body = nullptr;
  w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), record), w.colliders.end());
  if (w.body || !w.colliders.empty()) return;
  t.SetWatcher(nullptr);
  EraseValue(changedWatched, &w);
  watched.erase(it);
}

void Impl::TakeTransformChanges() {
  if (changedWatched.empty()) return;
  static thread_local std::vector<Watched*> changes;
  changes.clear();
  changes.swap(changedWatched);
  for (Watched* w : changes) {
    w->transform.ArmWatch();  // before the records read it: a change from here on is heard again
    if (w->body) w->body->moved = true;
    for (ColliderRecord* r : w->colliders) {
      r->moved = true;
      Unsettle(*r);
    }
  }
}

void Impl::AdoptExisting() {
  world.ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (auto& c : go.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) Register(*rb);
      if (auto* col = dynamic_cast<Collider*>(c.get())) Register(*col);
      if (auto* j = dynamic_cast<Joint*>(c.get())) Register(*j);
    }
  });
}

// =============================================================================================
// [Structure]

void Impl::Flush() {
  if (!dirty) return;
  dirty = false;
  for (auto& r : colliders)
    if (r->needsAttach) Attach(*r);
  for (auto& r : colliders) {
    if (!r->built) BuildShape(*r);
    if (!r->placed) Place(*r);
  }
  for (auto& b : bodies) {
    EnsureBodyObject(*b);
    ApplySettings(*b);
    if (b->shapeDirty) RebuildCompound(*b);
  }
  for (auto& j : joints)
    if (!j->built) BuildJoint(*j);
}

void Impl::Attach(ColliderRecord& r) {
  Unsettle(r);
  BodyRecord* body = nullptr;
  std::vector<const Transform*> chain;
  for (const Transform* t = &r.component->transform(); t; t = t->parent()) {
    chain.push_back(t);
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && RecordOf(*rb)) {
      body = RecordOf(*rb);
      break;
    }
  }
  // The character controller is its own body.
  if (r.controller) body = nullptr;
  if (body != r.body) {
    Unplace(r);
    // A mesh without a hull is static geometry only; joining or leaving a body changes its shape.
    if (r.desc.kind == ShapeKind::Mesh && !r.desc.convex) r.built = false;
    if (r.body) EraseValue(r.body->colliders, &r);
    r.body = body;
    if (body) body->colliders.push_back(&r);
  }
  r.chain = std::move(chain);
  r.needsAttach = false;
}

bool Impl::ChainValid(const ColliderRecord& r) const {
  const Transform* t = &r.component->transform();
  for (const Transform* link : r.chain) {
    if (t != link) return false;
    t = t->parent();
  }
  return r.body || r.controller || t == nullptr;
}

void Impl::BuildShape(ColliderRecord& r) {
  LW_ASSERT(!r.placed, "a collider's shape was rebuilt while in use");
  Unsettle(r);
  const ShapeDesc desc = r.component->shapeDesc();
  const glm::vec3 scale = r.component->transform().lossyScale();
  r.desc = desc;
  r.descComparable = desc == desc;
  if (!r.fields.empty()) std::memcpy(r.fieldsAtBuild.data(), r.fields.data(), r.fields.size());
  r.scale = scale;
  r.built = true;
  r.degenerate = false;
  r.shape.reset();
  r.mesh.reset();
  r.volume = 0.f;
  r.offset = desc.center * scale;
  const glm::vec3 s = glm::abs(scale);
  const float pi = glm::pi<float>();

  if (r.controller) {
    const float radius = desc.radius * std::max(s.x, s.z);
    const float height = std::max(desc.height * s.y, 2.f * radius);
    if (radius < kMinExtent) {
      r.degenerate = true;
      return;
    }
    r.shape = std::make_unique<btCapsuleShape>(radius, height - 2.f * radius);
    r.volume = pi * radius * radius * (height - 2.f * radius) + 4.f / 3.f * pi * radius * radius * radius;
    return;
  }

  switch (desc.kind) {
    case ShapeKind::Box: {
      const glm::vec3 half = 0.5f * glm::abs(desc.size) * s;
      if (MinComponent(half) < kMinExtent) break;
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin sits inside a box; thin boxes need a thinner one.
      box->setMargin(std::min(0.04f, 0.5f * MinComponent(half)));
      r.shape = std::move(box);
      r.volume = 8.f * half.x * half.y * half.z;
      break;
    }
    case ShapeKind::Sphere: {
      const float radius = std::abs(desc.radius) * MaxComponent(s);
      if (radius < kMinExtent) break;
      r.shape = std::make_unique<btSphereShape>(radius);
      r.volume = 4.f / 3.f * pi * radius * radius * radius;
      break;
    }
    case ShapeKind::Capsule: {
      const int axis = std::clamp(desc.direction, 0, 2);
      const float radial = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      const float radius = std::abs(desc.radius) * radial;
      const float height = std::max(std::abs(desc.height) * s[axis], 2.f * radius);
      if (radius < kMinExtent) break;
      const float cylinder = height - 2.f * radius;
      if (axis == 0) r.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (axis == 1) r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      if (axis == 2) r.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      r.volume = pi * radius * radius * cylinder + 4.f / 3.f * pi * radius * radius * radius;
      break;
    }
    case ShapeKind::Mesh: {
      if (!desc.vertices || desc.vertices->empty()) break;
      const bool asHull = desc.convex || r.body;
      if (!desc.convex && r.body && !r.warnedConcave) {
        Log().warn("mesh collider on \"{}\" belongs to a body and stands in as its convex hull",
                   r.component->gameObject().name());
        r.warnedConcave = true;
      }
      glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
      for (glm::vec3 v : *desc.vertices) {
        lo = glm::min(lo, v * scale);
        hi = glm::max(hi, v * scale);
      }
      const glm::vec3 extent = hi - lo;
      if (asHull) {
        if (desc.vertices->size() < 4 || MinComponent(extent) < kMinExtent) break;
        auto hull = std::make_unique<btConvexHullShape>();
        for (glm::vec3 v : *desc.vertices) hull->addPoint(ToBt(v * scale), false);
        hull->recalcLocalAabb();
        // A hull's margin lies outside its points: keep it small so it touches where it looks.
        hull->setMargin(0.005f);
        r.shape = std::move(hull);
        r.volume = extent.x * extent.y * extent.z;
      } else {
        auto mesh = std::make_unique<btTriangleMesh>();
        static const std::vector<int> kNoTriangles;
        const std::vector<int>& tri = desc.triangles ? *desc.triangles : kNoTriangles;
        const int n = static_cast<int>(desc.vertices->size());
        int skipped = 0;
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
          const int a = tri[i], b = tri[i + 1], c = tri[i + 2];
          if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            ++skipped;
            continue;
          }
          mesh->addTriangle(ToBt((*desc.vertices)[static_cast<size_t>(a)] * scale),
                            ToBt((*desc.vertices)[static_cast<size_t>(b)] * scale),
                            ToBt((*desc.vertices)[static_cast<size_t>(c)] * scale), true);
        }
        if (skipped)
          Log().warn("mesh collider on \"{}\": {} triangles name vertices that do not exist",
                     r.component->gameObject().name(), skipped);
        if (mesh->getNumTriangles() == 0 || MaxComponent(extent) < kMinExtent) break;
        r.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        r.mesh = std::move(mesh);
        r.volume = 0.f;
      }
      break;
    }
  }
  if (!r.shape) r.degenerate = true;
}

void Impl::Place(ColliderRecord& r) {
  if (r.placed || r.degenerate || !r.shape || r.needsAttach) return;
  Unsettle(r);
  ++structureRevision;
  r.trigger = r.component->isTrigger && !r.controller;
  r.layer = r.component->gameObject().layer();
  if (r.body && !r.trigger) {
    // A solid part of a body: its compound takes it in at the next rebuild.
    r.placed = true;
    r.body->shapeDirty = true;
    dirty = true;
    return;
  }
  const ProxyKind kind = r.controller ? ProxyKind::Controller : r.trigger ? ProxyKind::Trigger : ProxyKind::Static;
  r.proxy = Proxy{kind, r.body, &r, r.layer};
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setUserPointer(&r.proxy);
  r.object->setFriction(kFriction);
  const Transform& t = r.component->transform();
  const Pose tf = TransformPose(t);
  if (kind == ProxyKind::Controller) {
    r.pose = {tf.position + tf.rotation * r.offset, glm::quat(1.f, 0.f, 0.f, 0.f)};
  } else {
    r.pose = {tf.position + tf.rotation * r.offset, tf.rotation};
  }
  r.object->setWorldTransform(r.pose.ToBt());
  r.object->setInterpolationWorldTransform(r.pose.ToBt());
  switch (kind) {
    case ProxyKind::Controller:
      r.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      r.object->forceActivationState(DISABLE_DEACTIVATION);
      break;
    case ProxyKind::Trigger:
      // The narrow phase tests every trigger pair each step, awake or not, so a trigger sleeps
      // like static geometry: its bounds change only when the sync moves it.
      r.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      r.object->forceActivationState(ISLAND_SLEEPING);
      break;
    default:
      r.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      r.object->forceActivationState(ISLAND_SLEEPING);
      break;
  }
  dynamics->addCollisionObject(r.object.get());
  if (kind == ProxyKind::Static) WakeAround(*r.object);
  r.placed = true;
}

void Impl::Unplace(ColliderRecord& r) {
  if (!r.placed) return;
  Unsettle(r);
  ++structureRevision;
  if (r.object) {
    WakeAround(*r.object);
    dynamics->removeCollisionObject(r.object.get());
    r.object.reset();
  } else if (r.body) {
    // Out of the compound (and out of the body, when it is the body's own shape) at once, so
    // that nothing holds a shape that is about to go.
    if (r.body->body && r.body->body->getCollisionShape() == r.shape.get()) {
      if (r.body->inWorld) dynamics->removeRigidBody(r.body->body.get());
      r.body->inWorld = false;
      r.body->body->setCollisionShape(r.body->compound.get());
      r.body->direct = false;
    }
    if (r.body->compound && r.shape) r.body->compound->removeChildShape(r.shape.get());
    ++r.body->shapeRevision;
    r.childIndex = -1;
    r.body->shapeDirty = true;
    if (r.body->body) r.body->body->activate(true);
    dirty = true;
  }
  r.placed = false;
}

void Impl::EnsureBodyObject(BodyRecord& b) {
  if (b.body) return;
  b.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, b.compound.get(), btVector3(0.1f, 0.1f, 0.1f));
  info.m_friction = kFriction;
  info.m_rollingFriction = kRollingFriction;
  info.m_spinningFriction = kRollingFriction;
  info.m_restitution = 0.f;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b.proxy);
  b.layer = b.component->gameObject().layer();
  b.proxy.layer = b.layer;
  b.tfPose = TransformPose(b.component->transform());
  b.synced = b.tfPose;
  b.body->setWorldTransform(b.BodyPose(b.tfPose).ToBt());
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  b.shapeDirty = true;
  b.applied = false;
  b.settingsCurrent = false;
}

void Impl::RebuildCompound(BodyRecord& b) {
  ++structureRevision;
  const Pose tf = TransformPose(b.component->transform());
  b.tfPose = tf;
  std::vector<ColliderRecord*> children;
  float totalVolume = 0.f;
  glm::vec3 weighted(0.f), sum(0.f);
  for (ColliderRecord* r : b.colliders) {
    if (!r->placed || r->object || r->trigger) continue;
    if (r->OnBodyObject()) {
      r->localInBody = {r->offset, glm::quat(1.f, 0.f, 0.f, 0.f)};
    } else {
      const Pose cp = TransformPose(r->component->transform());
      r->localInBody = tf.Inverse() * Pose{cp.position + cp.rotation * r->offset, cp.rotation};
    }
    children.push_back(r);
    totalVolume += r->volume;
    weighted += r->volume * r->localInBody.position;
    sum += r->localInBody.position;
  }
  // The centre of mass is where the colliders' volume is, as if the body were of one material.
  glm::vec3 com(0.f);
  if (totalVolume > 1e-12f) {
    com = weighted / totalVolume;
  } else if (!children.empty()) {
    com = sum / static_cast<float>(children.size());
  }
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
  b.memo = {};
  ++b.shapeRevision;
  for (size_t i = 0; i < children.size(); ++i) {
    ColliderRecord* r = children[i];
    compound->addChildShape(Pose{r->localInBody.position - com, r->localInBody.rotation}.ToBt(), r->shape.get());
    r->childIndex = static_cast<int>(i);
  }
  if (b.inWorld) dynamics->removeRigidBody(b.body.get());
  // A body of one convex collider that sits at the centre of mass unturned uses that shape
  // itself: Bullet's continuous detection only sweeps convex bodies.
  const bool direct = children.size() == 1 && children[0]->shape->isConvex() &&
                      Near(Pose{children[0]->localInBody.position - com, children[0]->localInBody.rotation}, Pose{});
  b.body->setCollisionShape(direct ? children[0]->shape.get() : static_cast<btCollisionShape*>(compound.get()));
  b.direct = direct;
  b.compound = std::move(compound);
  b.children = std::move(children);
  const bool comMoved = glm::any(glm::greaterThan(glm::abs(com - b.com), glm::vec3(1e-6f)));
  b.com = com;
  const Pose start = b.BodyPose(tf);
  b.body->setWorldTransform(b.BodyPose(b.moveTarget ? *b.moveTarget : tf).ToBt());
  b.body->setInterpolationWorldTransform(start.ToBt());
  ApplyMass(b);
  ApplyDetection(b);  // the swept radius follows the new shape
  dynamics->addRigidBody(b.body.get());
  b.inWorld = true;
  b.shapeDirty = false;
  b.body->activate(true);
  if (comMoved) {
    // Joint frames are in the body's frame, which moved with its centre of mass.
    auto attached = b.joints;
    for (JointRecord* j : attached) RemoveConstraint(*j);
    dirty = true;
  }
}

void Impl::ApplyMass(BodyRecord& b) {
  btRigidBody& body = *b.body;
  if (b.isKinematic) {
    body.setMassProps(0.f, btVector3(0, 0, 0));
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia(0, 0, 0);
    if (b.direct) {
      body.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
    } else if (b.compound && b.compound->getNumChildShapes() > 0) {
      b.compound->calculateLocalInertia(b.mass, inertia);
    } else {
      inertia = btVector3(0.1f, 0.1f, 0.1f) * b.mass;
    }
    const btScalar floor = 1e-6f * b.mass;
    inertia.setValue(std::max(inertia.x(), floor), std::max(inertia.y(), floor), std::max(inertia.z(), floor));
    body.setMassProps(b.mass, inertia);
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  body.updateInertiaTensor();
}

namespace {

// The bytes of a body's settings, from its mass to its collision detection mode.
std::span<const std::byte> SettingsBytes(const Rigidbody& c) {
  const auto* from = reinterpret_cast<const std::byte*>(&c.mass);
  const auto* to = reinterpret_cast<const std::byte*>(&c.collisionDetectionMode) + sizeof c.collisionDetectionMode;
  return {from, static_cast<size_t>(to - from)};
}

}  // namespace

inline bool Impl::SettingsApplied(const BodyRecord& b) const {
  const Rigidbody& c = *b.component;
  const std::span<const std::byte> bytes = SettingsBytes(c);
  LW_ASSERT(bytes.size() == b.settingsSeen.size(), "a body's settings bytes changed size");
  return b.settingsCurrent && fixedDt == b.dampingDt && (layersUnchanged || c.gameObject().layer() == b.layer) &&
         SameWords<sizeof b.settingsSeen>(bytes.data(), b.settingsSeen.data());
}

void Impl::ApplySettings(BodyRecord& b) {
  if (SettingsApplied(b)) return;
  Rigidbody& c = *b.component;
  const std::span<const std::byte> bytes = SettingsBytes(c);
  btRigidBody& body = *b.body;
  const float mass = std::max(c.mass, 1e-7f);
  const bool kinematicChanged = !b.applied || c.isKinematic != b.isKinematic;
  if (kinematicChanged || mass != b.mass) {
    b.isKinematic = c.isKinematic;
    b.mass = mass;
    ApplyMass(b);
    if (kinematicChanged) {
      b.proxy.kind = ProxyKind::Body;
      if (b.isKinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
        b.kinematicVelocity = glm::vec3(0.f);
      } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.f);
      }
      body.setInterpolationWorldTransform(body.getWorldTransform());
      if (b.applied && b.inWorld) Reinsert(body);
    }
  }
  if (!b.applied || c.useGravity != b.useGravity) {
    b.useGravity = c.useGravity;
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(b.useGravity ? ToBt(settings.gravity) : btVector3(0, 0, 0));
    if (b.Dynamic()) body.activate(true);
  }
  if (!b.applied || c.drag != b.drag || c.angularDrag != b.angularDrag || fixedDt != b.dampingDt) {
    b.drag = c.drag;
    b.angularDrag = c.angularDrag;
    b.dampingDt = fixedDt;
    body.setDamping(Damping(c.drag, fixedDt), Damping(c.angularDrag, fixedDt));
  }
  if (!b.applied || c.constraints != b.constraints) {
    b.constraints = c.constraints;
    using RC = RigidbodyConstraints;
    const auto free = [&](RC axis) { return HasAll(c.constraints, axis) ? 0.f : 1.f; };
    const btVector3 linear(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ));
    const btVector3 angular(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ));
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // Bullet only filters what changes the velocity; a frozen axis also stops at once.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    if (b.Dynamic()) body.activate(true);
  }
  if (!b.applied || c.collisionDetectionMode != b.detection) {
    b.detection = c.collisionDetectionMode;
    ApplyDetection(b);
  }
  const int layer = c.gameObject().layer();
  if (layer != b.layer) {
    b.layer = layer;
    b.proxy.layer = layer;
    if (b.applied && b.inWorld) Reinsert(body);
  }
  b.applied = true;
  // A value that went in other than it is (a NaN never equals itself) is looked at every time.
  b.settingsCurrent = b.mass == std::max(c.mass, 1e-7f) && b.drag == c.drag && b.angularDrag == c.angularDrag;
  std::memcpy(b.settingsSeen.data(), bytes.data(), bytes.size());
}

void Impl::ApplyDetection(BodyRecord& b) {
  btRigidBody& body = *b.body;
  if (b.detection == CollisionDetectionMode::Discrete || !b.compound || b.compound->getNumChildShapes() == 0) {
    body.setCcdMotionThreshold(0.f);
    body.setCcdSweptSphereRadius(0.f);
    return;
  }
  btVector3 lo, hi;
  b.compound->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 extent = hi - lo;
  const float r = 0.5f * std::max(0.01f, std::min(extent.x(), std::min(extent.y(), extent.z())));
  // Sweep once the body moves more than half its thickness in a step.
  body.setCcdMotionThreshold(r);
  body.setCcdSweptSphereRadius(0.8f * r);
}

// =============================================================================================
// [Sync]

void Impl::EnsureCurrent(BodyRecord& b) {
  LW_ASSERT(!stepping, "a body was used inside the simulation step");
  Flush();
  if (!b.body) return;
  ApplySettings(b);
  const Pose tf = TransformPose(b.component->transform());
  if (!Near(tf, b.synced)) {
    b.body->setWorldTransform(b.BodyPose(tf).ToBt());
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    if (b.Dynamic()) b.body->activate(true);
    b.synced = tf;
    b.tfPose = tf;
  }
}

void Impl::KeepBodyPose(BodyRecord& b, bool step) {
  // Nothing to bring over: the step's bookkeeping alone.
  b.synced = b.tfPose;
  if (!step) return;
  b.moveTarget.reset();
  if (b.isKinematic) b.kinematicVelocity = glm::vec3(0.f);
  const btRigidBody& body = *b.body;
  b.preStepVelocity = b.Dynamic() ? ToGlm(body.getLinearVelocity()) : b.kinematicVelocity;
  b.awake = body.isActive();
}

void Impl::SyncBodyPose(BodyRecord& b, bool step) {
  // A Transform nothing has changed since the last read still has the pose read then.
  const bool changed = b.moved;
  if (changed) {
    Transform& t = b.component->transform();
    b.tfPose = TransformPose(t);
    b.moved = false;
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    if (depth != b.depth) {
      b.depth = depth;
      writeOrderDirty = true;
    }
  }
  btRigidBody& body = *b.body;
  const bool move = step && (b.movePosition || b.moveRotation);
  if (!changed && !move) {
    KeepBodyPose(b, step);
    return;
  }
  const Pose tf = b.tfPose;
  const bool moved = changed && !Near(tf, b.synced);
  const Pose target{b.movePosition.value_or(tf.position), b.moveRotation.value_or(tf.rotation)};
  if (step) b.moveTarget.reset();
  if (b.isKinematic) {
    if (step) b.kinematicVelocity = glm::vec3(0.f);
    if (moved) {
      body.setWorldTransform(b.BodyPose(tf).ToBt());
      body.setInterpolationWorldTransform(body.getWorldTransform());
      WakeAroundLater(body);
    }
    if (move) {
      // The interpolation pose stays at the start, so Bullet gives the body the velocity of the
      // move and it pushes what it meets on the way.
      body.setWorldTransform(b.BodyPose(target).ToBt());
      b.kinematicVelocity = fixedDt > 0.f ? (target.position - tf.position) / fixedDt : glm::vec3(0.f);
      b.moveTarget = target;
    }
  } else if (moved || move) {
    body.setWorldTransform(b.BodyPose(move ? target : tf).ToBt());
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.activate(true);
  }
  b.synced = tf;
  if (!step) return;
  b.movePosition.reset();
  b.moveRotation.reset();
  b.preStepVelocity = b.Dynamic() ? ToGlm(body.getLinearVelocity()) : b.kinematicVelocity;
  b.awake = body.isActive();
}

bool Impl::FieldsChanged(const ColliderRecord& r) const {
  const Collider& c = *r.component;
  if (!r.built || !r.placed) return true;
  if ((c.isTrigger && !r.controller) != r.trigger || c.gameObject().layer() != r.layer) return true;
  if (!r.fields.empty() && std::memcmp(r.fields.data(), r.fieldsAtBuild.data(), r.fields.size()) == 0) return false;
  return !(c.shapeDesc() == r.desc);
}

void Impl::SyncCollider(ColliderRecord& r) {
  Collider& c = *r.component;
  Unsettle(r);
  // A new parent above it: attached again first, so that it is placed under it in this sync.
  if (!ChainValid(r)) Attach(r);
  r.moved = false;
  const glm::vec3 scale = c.transform().lossyScale();
  // Field bytes as they were when the shape was read give the same shape, unless it held a NaN.
  const bool sameFields = r.built && r.descComparable && !r.fields.empty() &&
                          std::memcmp(r.fields.data(), r.fieldsAtBuild.data(), r.fields.size()) == 0;
  if (!r.built || !(sameFields || c.shapeDesc() == r.desc) || !NearScale(scale, r.scale)) {
    Unplace(r);
    BuildShape(r);
    Place(r);
    return;
  }
  const bool trigger = c.isTrigger && !r.controller;
  if (trigger != r.trigger && r.placed) {
    Unplace(r);
    Place(r);
    if (!r.trigger) PushOutOf(r);
    return;
  }
  if (!r.placed) {
    Place(r);
    return;
  }
  const int layer = c.gameObject().layer();
  if (layer != r.layer) {
    r.layer = layer;
    ++structureRevision;
    if (r.object) {
      r.proxy.layer = layer;
      Reinsert(*r.object);
    }
  }
  if (r.object) {
    const Pose tf = TransformPose(c.transform());
    const Pose p = r.controller ? Pose{tf.position + tf.rotation * r.offset, glm::quat(1.f, 0.f, 0.f, 0.f)}
                                : Pose{tf.position + tf.rotation * r.offset, tf.rotation};
    if (!Near(p, r.pose)) {
      const bool isStatic = r.proxy.kind == ProxyKind::Static;
      if (isStatic) WakeAround(*r.object);
      r.pose = p;
      r.object->setWorldTransform(p.ToBt());
      r.object->setInterpolationWorldTransform(p.ToBt());
      dynamics->updateSingleAabb(r.object.get());
      ForgetRayAnswersMeeting(*r.object);
      if (isStatic) WakeAround(*r.object);
    }
  } else if (r.body && !r.OnBodyObject() && r.childIndex >= 0 && r.body->compound) {
    const Pose cp = TransformPose(c.transform());
    const Pose local = r.body->tfPose.Inverse() * Pose{cp.position + cp.rotation * r.offset, cp.rotation};
    if (!Near(local, r.localInBody) && r.body->direct) {
      r.body->shapeDirty = true;  // no longer at the centre of mass: back to a compound
      dirty = true;
    } else if (!Near(local, r.localInBody)) {
      r.localInBody = local;
      r.body->compound->updateChildTransform(r.childIndex, Pose{local.position - r.body->com, local.rotation}.ToBt(),
                                             true);
      ++r.body->shapeRevision;
      r.body->body->activate(true);
    }
  }
}

void Impl::SyncAll(bool step) {
  Flush();
  TakeTransformChanges();
  const uint64_t layerChanges = GameObject::layerChanges();
  layersUnchanged = layerChanges == layerChangesSeen;
  for (size_t i = 0; i < bodies.size(); ++i) {
    FetchAhead(bodyRefs, i, layersUnchanged);
    BodyRecord& b = *bodies[i];
    if (!b.body) continue;
    if (!SettingsApplied(b)) ApplySettings(b);
    if (!b.moved && !(step && (b.movePosition || b.moveRotation))) {
      KeepBodyPose(b, step);
    } else {
      SyncBodyPose(b, step);
    }
  }
  WakeNoted();
  // Only colliders whose Transform changed, or whose own fields did, need a look.
  for (size_t i = 0;; ++i) {
    i = layersUnchanged ? NextUnsettled<true>(colliderPolls, i) : NextUnsettled<false>(colliderPolls, i);
    if (i >= colliders.size()) break;
    ColliderPoll& p = colliderPolls[i];
    ColliderRecord& r = *colliders[i];
    if (r.moved || FieldsChanged(r)) {
      SyncCollider(r);
    } else if (p.size > 0) {
      p.trigger = p.component->isTrigger ? 1 : 0;
      p.layer = p.object->layer();
      std::memcpy(p.bytes.data(), p.fields, p.size);
    }
  }
  layersUnchanged = false;
  layerChangesSeen = layerChanges;
  Flush();
  SyncJoints();
}

void Impl::WriteBack() {
  if (writeOrderDirty) {
    writeOrder.clear();
    for (auto& b : bodies) writeOrder.push_back(b.get());
    // Parents first: a child's world pose is written against its parent's new one.
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
    writeOrderDirty = false;
  }
  static thread_local std::vector<BodyRecord*> written;
  written.clear();
  for (BodyRecord* b : writeOrder) {
    if (!b->inWorld) continue;
    Transform& t = b->component->transform();
    if (b->Dynamic()) {
      // A body that fell asleep in this step still moved in it.
      if (!b->awake && !b->body->isActive()) continue;
      const btTransform& w = b->body->getWorldTransform();
      const glm::quat rot = ToGlm(w.getRotation());
      t.SetPosition(ToGlm(w.getOrigin()) - rot * b->com);
      t.SetRotation(rot);
      written.push_back(b);
    } else if (b->moveTarget) {
      t.SetPosition(b->moveTarget->position);
      t.SetRotation(b->moveTarget->rotation);
      written.push_back(b);
    }
  }
  for (BodyRecord* b : written) {
    b->synced = TransformPose(b->component->transform());
    b->tfPose = b->synced;
    b->moveTarget.reset();
  }
}

void Impl::Step(float dt) {
  LW_ASSERT(!stepping, "the physics step was entered twice");
  fixedDt = dt;
  SyncAll(true);
  ApplySprings();
  triggerHits.clear();
  stepping = true;
  dynamics->stepSimulation(dt, 0, dt);
  stepping = false;
  WriteBack();
  CollectEvents();
}

// =============================================================================================
// [Events]

glm::vec3 Impl::VelocityOf(const ColliderRecord& r) const {
  if (r.body) return r.body->preStepVelocity;
  if (r.controller) return r.controller->velocity();
  return glm::vec3(0.f);
}

void Impl::DropPairsOf(ColliderRecord& r, bool raiseExits) {
  const ObjectId id = r.component->Id();
  auto involves = [&](const PairKey& k) { return k.a == id || k.b == id; };
  if (raiseExits) {
    for (const PairKey& k : triggerPairs) {
      if (!involves(k)) continue;
      PendingEvent e;
      e.kind = PendingEvent::Kind::TriggerExit;
      e.a = k.a;
      e.b = k.b;
      pending.push_back(std::move(e));
    }
  }
  triggerPairs.erase(std::remove_if(triggerPairs.begin(), triggerPairs.end(), involves), triggerPairs.end());
  triggerPairsFromHits_ = false;
  contactPairs.erase(std::remove_if(contactPairs.begin(), contactPairs.end(), involves), contactPairs.end());
}

void Impl::CollectEvents() {
  auto colliderAt = [](const Proxy* p, int index) -> ColliderRecord* {
    if (p->kind != ProxyKind::Body) return p->collider;
    const auto& children = p->body->children;
    if (index >= 0 && index < static_cast<int>(children.size())) return children[static_cast<size_t>(index)];
    return children.size() == 1 ? children[0] : nullptr;
  };
  auto sortUnique = [](std::vector<PairKey>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  };
  seenContacts_.clear();
  seenTriggers_.clear();
  scratchKeys_.clear();
  fresh_.clear();
  // Which of the last step's pairs Bullet still keeps a point for, by their place in the list.
  contactKept_.assign(contactPairs.size(), 0);

  const int manifolds = dispatcher->getNumManifolds();
  if (manifoldMemos_.size() < static_cast<size_t>(manifolds)) manifoldMemos_.resize(static_cast<size_t>(manifolds));
  const unsigned long objects = static_cast<PhysicsDynamicsWorld&>(*dynamics).objectsRevision();
  // Whether the pair is one of the last step's; marks it kept.
  auto knownPair = [&](const PairKey& key, uint32_t& hint) {
    size_t at = hint;
    if (at >= contactPairs.size() || !(contactPairs[at] == key))
      at = static_cast<size_t>(std::lower_bound(contactPairs.begin(), contactPairs.end(), key) - contactPairs.begin());
    if (at >= contactPairs.size() || !(contactPairs[at] == key)) return false;
    contactKept_[at] = 1;
    hint = static_cast<uint32_t>(at);
    return true;
  };
  auto addFresh = [&](const PairKey& key, ColliderRecord* ca, ColliderRecord* cb, const btManifoldPoint& p) {
    const bool swapped = !(key.a == ca->ComponentId());
    FreshContact f;
    f.key = key;
    f.a = swapped ? cb : ca;
    f.b = swapped ? ca : cb;
    f.contact.point = 0.5f * (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB()));
    // Bullet's normal points from body 1 towards body 0.
    f.contact.normal = swapped ? -ToGlm(p.m_normalWorldOnB) : ToGlm(p.m_normalWorldOnB);
    f.contact.separation = p.getDistance();
    fresh_.push_back(f);
  };
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    ManifoldMemo& memo = manifoldMemos_[static_cast<size_t>(i)];
    if (memo.manifold != m || memo.body0 != m->getBody0() || memo.body1 != m->getBody1() || memo.objects != objects) {
      memo = {m, m->getBody0(), m->getBody1(), objects, true, false, nullptr, nullptr, {}, memo.at};
      const Proxy* pa = ProxyOf(m->getBody0());
      const Proxy* pb = ProxyOf(m->getBody1());
      // Trigger pairs make no manifolds: the narrow phase notes their overlaps itself.
      if (!pa || !pb || pa->kind == ProxyKind::Trigger || pb->kind == ProxyKind::Trigger) continue;
      // Outside a compound every point of a manifold belongs to the same two colliders.
      memo.perPoint = (pa->kind == ProxyKind::Body && pa->body->children.size() > 1) ||
                      (pb->kind == ProxyKind::Body && pb->body->children.size() > 1);
      memo.skip = false;
      if (!memo.perPoint) {
        const btManifoldPoint& p = m->getContactPoint(0);
        memo.a = colliderAt(pa, p.m_index0);
        memo.b = colliderAt(pb, p.m_index1);
        memo.skip = !memo.a || !memo.b || memo.a == memo.b;
        if (!memo.skip) memo.key = MakePairKey(memo.a->ComponentId(), memo.b->ComponentId());
      }
    }
    if (memo.skip) continue;
    if (!memo.perPoint) {
      if (knownPair(memo.key, memo.at)) continue;
      for (int k = 0; k < n; ++k) addFresh(memo.key, memo.a, memo.b, m->getContactPoint(k));
      continue;
    }
    const Proxy* pa = ProxyOf(m->getBody0());
    const Proxy* pb = ProxyOf(m->getBody1());
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      ColliderRecord* ca = colliderAt(pa, p.m_index0);
      ColliderRecord* cb = colliderAt(pb, p.m_index1);
      if (!ca || !cb || ca == cb) continue;
      const PairKey key = MakePairKey(ca->ComponentId(), cb->ComponentId());
      if (!knownPair(key, memo.at)) addFresh(key, ca, cb, p);
    }
  }

  // Contacts: a pair begins when a point comes within the contact offset, and stays touching
  // while Bullet keeps any point for it, so resting bodies do not flicker in and out.
  std::stable_sort(fresh_.begin(), fresh_.end(),
                   [](const FreshContact& x, const FreshContact& y) { return x.key < y.key; });
  for (size_t i = 0; i < fresh_.size();) {
    size_t j = i;
    bool close = false;
    for (; j < fresh_.size() && fresh_[j].key == fresh_[i].key; ++j)
      close = close || fresh_[j].contact.separation <= kContactOffset;
    if (close) {
      PendingEvent e;
      e.kind = PendingEvent::Kind::Collision;
      e.a = fresh_[i].key.a;
      e.b = fresh_[i].key.b;
      for (size_t k = i; k < j; ++k)
        if (fresh_[k].contact.separation <= kContactOffset) e.contacts.push_back(fresh_[k].contact);
      e.velocityA = VelocityOf(*fresh_[i].a);
      e.velocityB = VelocityOf(*fresh_[i].b);
      pending.push_back(std::move(e));
      scratchKeys_.push_back(fresh_[i].key);  // in order, each once, none of them known
    }
    i = j;
  }
  for (size_t i = 0; i < contactPairs.size(); ++i)
    if (contactKept_[i]) seenContacts_.push_back(contactPairs[i]);
  const size_t kept = seenContacts_.size();
  seenContacts_.insert(seenContacts_.end(), scratchKeys_.begin(), scratchKeys_.end());
  std::inplace_merge(seenContacts_.begin(), seenContacts_.begin() + static_cast<std::ptrdiff_t>(kept),
                     seenContacts_.end());
  contactPairs.swap(seenContacts_);

  // The narrow phase lists the pairs in the same order from step to step.
  if (triggerPairsFromHits_ && triggerHits == lastTriggerHits_) {
    triggerHits.clear();
    return;
  }
  lastTriggerHits_ = triggerHits;
  triggerPairsFromHits_ = true;
  seenTriggers_.swap(triggerHits);
  triggerHits.clear();
  sortUnique(seenTriggers_);
  auto raise = [&](const std::vector<PairKey>& keys, PendingEvent::Kind kind) {
    for (const PairKey& k : keys) {
      PendingEvent e;
      e.kind = kind;
      e.a = k.a;
      e.b = k.b;
      pending.push_back(std::move(e));
    }
  };
  scratchKeys_.clear();
  std::set_difference(triggerPairs.begin(), triggerPairs.end(), seenTriggers_.begin(), seenTriggers_.end(),
                      std::back_inserter(scratchKeys_));
  raise(scratchKeys_, PendingEvent::Kind::TriggerExit);
  scratchKeys_.clear();
  std::set_difference(seenTriggers_.begin(), seenTriggers_.end(), triggerPairs.begin(), triggerPairs.end(),
                      std::back_inserter(scratchKeys_));
  raise(scratchKeys_, PendingEvent::Kind::TriggerEnter);
  triggerPairs.swap(seenTriggers_);
}

namespace {

// Calls `fn` on every component of an active object, re-checking before each call: an earlier
// call may deactivate the object or destroy components.
template <class Fn>
void CallComponents(World& world, GameObject& go, Fn&& fn) {
  if (!go.activeInHierarchy()) return;
  std::vector<ObjectId> ids;
  ids.reserve(go.components().size());
  for (const auto& c : go.components()) ids.push_back(c->Id());
  for (ObjectId id : ids) {
    if (!go.activeInHierarchy()) return;
    if (auto* c = dynamic_cast<Component*>(world.Resolve(id))) fn(*c);
  }
}

// The collider's object, then its body's object when that is another one.
std::vector<ObjectId> Receivers(const Collider& c) {
  std::vector<ObjectId> out{c.gameObject().Id()};
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
    out.push_back(rb->gameObject().Id());
  return out;
}

}  // namespace

void Impl::DeliverCollision(Collider& self, Collider& other, const PendingEvent& e, bool selfIsA) {
  Collision col;
  col.collider = &other;
  col.rigidbody = other.attachedRigidbody();
  col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other.gameObject();
  col.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  for (const RawContact& rc : e.contacts) {
    ContactPoint p;
    p.point = rc.point;
    p.normal = selfIsA ? rc.normal : -rc.normal;
    p.separation = rc.separation;
    p.thisCollider = &self;
    p.otherCollider = &other;
    col.contacts.push_back(p);
  }
  for (ObjectId id : Receivers(self)) {
    auto* go = dynamic_cast<GameObject*>(world.Resolve(id));
    if (go) CallComponents(world, *go, [&](Component& c) { c.OnCollisionEnter(col); });
  }
}

void Impl::DeliverTrigger(Collider& self, Collider& other, bool enter) {
  for (ObjectId id : Receivers(self)) {
    auto* go = dynamic_cast<GameObject*>(world.Resolve(id));
    if (!go) continue;
    CallComponents(world, *go, [&](Component& c) {
      if (enter) {
        c.OnTriggerEnter(other);
      } else {
        c.OnTriggerExit(other);
      }
    });
  }
}

void Impl::Deliver() {
  if (pending.empty()) return;
  auto events = std::move(pending);
  pending.clear();
  auto resolve = [&](ObjectId id) { return dynamic_cast<Collider*>(world.Resolve(id)); };
  for (const PendingEvent& e : events) {
    // A collider destroyed since the step has nothing left to hand over.
    Collider* a = resolve(e.a);
    Collider* b = resolve(e.b);
    if (!a || !b) continue;
    switch (e.kind) {
      case PendingEvent::Kind::Collision:
        DeliverCollision(*a, *b, e, true);
        if ((a = resolve(e.a)) && (b = resolve(e.b))) DeliverCollision(*b, *a, e, false);
        break;
      case PendingEvent::Kind::TriggerEnter:
      case PendingEvent::Kind::TriggerExit: {
        const bool enter = e.kind == PendingEvent::Kind::TriggerEnter;
        DeliverTrigger(*a, *b, enter);
        if ((a = resolve(e.a)) && (b = resolve(e.b))) DeliverTrigger(*b, *a, enter);
        break;
      }
    }
  }
}

}  // namespace detail

// =============================================================================================
// [Install]

namespace {

// The world owns its physics; a hidden object among the persistent ones tears it down with the
// world, after the scene objects whose colliders it holds.
class PhysicsHost final : public Component {
 public:
  static constexpr std::string_view kTypeName = "PhysicsHost";
  std::string_view TypeName() const override { return kTypeName; }
  std::unique_ptr<Component> Clone() const override { return nullptr; }
  void OnDestroy() override {
    World& world = gameObject().world();
    for (int id : hooks) world.RemovePhaseHook(id);
    hooks.clear();
    world.RemoveModule<PhysicsWorld>();
  }
  std::vector<int> hooks;
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& world, const Settings& settings)
    : impl_(std::make_unique<detail::Impl>(*this, world, settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(const World& world) { return world.GetModule<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find(const World& world) { return world.FindModule<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Current() {
  const World* w = World::Current();
  return w ? Find(*w) : nullptr;
}

PhysicsWorld& Install(World& world) {
  if (PhysicsWorld* existing = PhysicsWorld::Find(world)) return *existing;
  return Install(world, LoadProjectSettings());
}

PhysicsWorld& Install(World& world, const Settings& settings) {
  if (PhysicsWorld* existing = PhysicsWorld::Find(world)) return *existing;
  for (int i = 0; i < Layers::kCount; ++i)
    if (!settings.layerNames[static_cast<size_t>(i)].empty())
      Layers::SetName(i, settings.layerNames[static_cast<size_t>(i)]);
  GameObject* go = world.CreateGameObject("[physics]", world.dontDestroyScene());
  auto host = std::make_unique<PhysicsHost>();
  PhysicsWorld& physics = world.InstallModule(std::make_shared<PhysicsWorld>(world, settings));
  host->hooks.push_back(world.AddPhaseHook(
      FramePhase::Physics, [&physics, &world] { physics.Simulate(static_cast<float>(world.time().fixedDeltaTime)); }));
  host->hooks.push_back(world.AddPhaseHook(FramePhase::AfterPhysics, [&physics] { physics.DeliverEvents(); }));
  go->AddComponentInstance(std::move(host));
  physics.impl().AdoptExisting();
  detail::InstallParticleCollisions(world, physics);
  return physics;
}

void PhysicsWorld::Simulate(float dt) { impl_->Step(dt); }
void PhysicsWorld::DeliverEvents() { impl_->Deliver(); }

void PhysicsWorld::SyncTransforms() {
  LW_ASSERT(!impl_->stepping, "SyncTransforms inside the simulation step");
  impl_->SyncAll(false);
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->settings.gravity; }
void PhysicsWorld::SetGravity(glm::vec3 g) { impl_->SetGravity(g); }
bool PhysicsWorld::queriesHitTriggers() const { return impl_->settings.queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool value) { impl_->settings.queriesHitTriggers = value; }
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl_->settings.Collides(a, b); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (impl_->settings.Collides(a, b) == !ignore) return;
  impl_->settings.SetCollides(a, b, !ignore);
  impl_->RefreshAllPairs();
}

PhysicsStats PhysicsWorld::stats() const {
  PhysicsStats s;
  for (auto& b : impl_->bodies) {
    if (!b->inWorld) continue;
    ++s.bodies;
    if (b->Dynamic() && b->body->isActive()) ++s.awakeBodies;
  }
  s.colliders = static_cast<int>(impl_->colliders.size());
  s.contactPairs = static_cast<int>(impl_->contactPairs.size());
  s.triggerPairs = static_cast<int>(impl_->triggerPairs.size());
  return s;
}

}  // namespace engine::physics

#pragma once
// Internal to engine_physics: the Bullet side of a PhysicsWorld. Only the module's own sources
// include this; no header outside engine/physics/detail names a Bullet type.
//
// Every collider has a record. A solid collider of a body is a child of the body's compound
// shape; every other collider (static geometry, triggers, the character controller) is its own
// collision object. The world follows Transforms by watching them: a Transform that changes (or
// one above it) marks the records on it, and the next sync reads only those.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/dynamics_world.hpp"
#include "engine/physics/detail/mass_scale_solver.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/settings.hpp"

namespace engine::physics::detail {

inline btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

struct Pose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  btTransform ToBt() const { return btTransform(detail::ToBt(rotation), detail::ToBt(position)); }
  Pose operator*(const Pose& local) const { return {position + rotation * local.position, rotation * local.rotation}; }
  Pose Inverse() const {
    const glm::quat inv = glm::inverse(rotation);
    return {inv * -position, inv};
  }
};
// Bit for bit equality of two Bullet poses, unused lanes too.
inline bool SamePose(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline Pose FromBt(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }
bool Near(const Pose& a, const Pose& b);
Pose TransformPose(const Transform& t);

struct BodyRecord;
struct ColliderRecord;
struct JointRecord;

enum class ProxyKind { Static, Body, Trigger, Controller };

// The user pointer of every collision object in the Bullet world.
struct Proxy {
  ProxyKind kind = ProxyKind::Static;
  BodyRecord* body = nullptr;          // Body: its record; Trigger: the body it rides on, if any
  ColliderRecord* collider = nullptr;  // Static, Trigger, Controller: the one collider
  int layer = 0;
  bool HasBody() const { return body != nullptr || kind == ProxyKind::Controller; }
  bool Dynamic() const;
};

// The proxy a Bullet object carries as its user pointer (null for none).
inline const Proxy* ProxyOf(const btCollisionObject* o) {
  return o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
}

// Removes every occurrence of `item` from `list`.
template <class T>
void EraseValue(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

struct ControllerMemo;     // character_controller.cpp
struct KeptTriggerLeaves;  // trigger_overlaps.cpp

struct ColliderRecord {
  Collider* component = nullptr;
  CharacterController* controller = nullptr;  // set when the collider is one
  size_t index = 0;                           // in Impl::colliders
  ObjectId componentId;                       // the component's, noted at first use
  // The component's id, read from the record (the step's event pass asks for it per pair).
  ObjectId ComponentId() {
    if (componentId.IsNull()) componentId = component->Id();
    return componentId;
  }
  std::shared_ptr<ControllerMemo> controllerMemo;  // a controller's last looks around it

  // Geometry as built.
  bool built = false;
  bool degenerate = false;  // too small to exist (a volume grown from scale 0 is not there yet)
  ShapeDesc desc;
  std::span<const std::byte> fields;          // the component's shapeFields
  std::array<std::byte, 32> fieldsAtBuild{};  // as they were when `desc` was read (when they fit)
  bool descComparable = false;                // `desc` equals itself (holds no NaN)
  glm::vec3 scale{1.f};
  glm::vec3 offset{0.f};  // the shape's centre in the Transform's frame, scale applied
  float volume = 0.f;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;
  bool warnedConcave = false;

  // Where it lives.
  bool needsAttach = true;
  bool moved = true;  // its Transform, or one above, changed since the sync last read it
  BodyRecord* body = nullptr;
  std::vector<const Transform*> chain;  // from the collider up to its body's Transform, or to the root
  bool trigger = false;
  int layer = 0;
  bool placed = false;
  int childIndex = -1;                        // in the body's compound (solid collider of a body)
  Pose localInBody;                           // relative to the body's Transform frame
  std::unique_ptr<btCollisionObject> object;  // its own object (static, trigger, controller)
  Proxy proxy;
  Pose pose;  // world pose of its own object

  bool OnBodyObject() const;
};

struct BodyRecord {
  Rigidbody* component = nullptr;
  size_t index = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  Proxy proxy;
  bool inWorld = false;
  bool moved = true;                       // its Transform, or one above, changed since the sync read it
  std::vector<ColliderRecord*> colliders;  // attached, solid and trigger
  std::vector<ColliderRecord*> children;   // solid ones, by compound child index
  bool shapeDirty = true;
  bool direct = false;  // the body's shape is its one collider's, not the compound
  unsigned shapeRevision = 0;  // bumped whenever its parts change or move within it
  glm::vec3 com{0.f};   // centre of mass in the Transform's frame

  // Settings as applied to Bullet.
  bool applied = false;
  float mass = 1.f;
  float drag = 0.f;
  float angularDrag = 0.f;
  float dampingDt = 0.f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
  int layer = 0;
  // The component's settings bytes as ApplySettings last put every one of them in: while they,
  // the layer and the step length stay so, it has nothing to do.
  bool settingsCurrent = false;
  std::array<std::byte, 24> settingsSeen{};

  Pose tfPose;  // the Transform's pose read this step
  Pose synced;  // the Transform pose the simulation last agreed with
  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;
  std::optional<Pose> moveTarget;  // a kinematic move in progress, written back after the step
  glm::vec3 kinematicVelocity{0.f};
  glm::vec3 preStepVelocity{0.f};
  bool awake = false;  // awake when the step began
  int depth = 0;
  std::vector<JointRecord*> joints;  // joints on it or connected to it
  StepMemo memo;                     // what the world's per-step passes last did with it

  Pose BodyPose(const Pose& transformPose) const { return transformPose * Pose{com, glm::quat(1.f, 0.f, 0.f, 0.f)}; }
  bool Dynamic() const { return !isKinematic; }
};

// A body's parts change or move within its compound without a new shape: memos of what a shape
// and pose give check this too.
inline unsigned ShapeRevisionOf(const Proxy& p) {
  return p.kind == ProxyKind::Body && p.body ? p.body->shapeRevision : 0;
}

struct JointConfig {
  ObjectId connected;
  glm::vec3 anchor{0.f};
  glm::vec3 connectedAnchor{0.f};
  bool autoConfigure = true;
  bool enableCollision = false;
  glm::vec3 axis{0.f};
  bool useLimits = false;
  float minAngle = 0.f;
  float maxAngle = 0.f;
  bool operator==(const JointConfig&) const = default;
};

enum class JointKind { Fixed, Hinge, Spring };

struct JointRecord {
  Joint* component = nullptr;
  JointKind kind = JointKind::Fixed;
  size_t index = 0;
  bool built = false;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;   // null: tied to the world
  JointConfig config;        // as built
  glm::vec3 anchorInA{0.f};  // in A's body frame (spring)
  glm::vec3 anchorInB{0.f};  // in B's body frame, or world
  std::unique_ptr<btTypedConstraint> constraint;
  JointMassScale scale;
};

inline uint64_t Id64(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

struct PairKey {
  ObjectId a, b;  // collider ids, a before b
  bool operator==(const PairKey&) const = default;
  bool operator<(const PairKey& o) const { return Id64(a) != Id64(o.a) ? Id64(a) < Id64(o.a) : Id64(b) < Id64(o.b); }
};

inline PairKey MakePairKey(ObjectId x, ObjectId y) { return Id64(x) < Id64(y) ? PairKey{x, y} : PairKey{y, x}; }

class Impl;

// Hands trigger pairs to the world's overlap test and every other pair to Bullet.
class PhysicsDispatcher final : public btCollisionDispatcher {
 public:
  PhysicsDispatcher(btCollisionConfiguration* config, Impl& owner);
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;
  Impl& impl;

 private:
  // The pairs the last walk did not pass over, by place, with what made the others pass: the pair
  // list's count, the world's objects and whether each object that is not fixed geometry was
  // awake.
  std::vector<int> walked_;
  bool walkedValid_ = false;
  unsigned long walkedPairs_ = 0, walkedObjects_ = 0;
  std::vector<char> awake_;
};

struct RawContact {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};  // towards the pair's collider a
  float separation = 0.f;
};

struct PendingEvent {
  enum class Kind { Collision, TriggerEnter, TriggerExit } kind = Kind::Collision;
  ObjectId a, b;
  std::vector<RawContact> contacts;
  glm::vec3 velocityA{0.f}, velocityB{0.f};
};

// Which colliders a query or a sweep sees.
struct QueryFilter {
  uint32_t mask = kAllLayers;
  bool triggers = false;
  const btCollisionObject* ignore = nullptr;  // the character controller's own capsule
  bool skipInside = false;                    // ignore colliders containing the query's start
  btVector3 start{0, 0, 0};
  float startRadius = 0.f;
};

class Impl {
 public:
  Impl(PhysicsWorld& owner, World& world, const Settings& settings);
  ~Impl();

  PhysicsWorld& owner;
  World& world;
  Settings settings;

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<PhysicsDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<MassScaleSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<std::unique_ptr<JointRecord>> joints;
  std::vector<BodyRecord*> writeOrder;  // bodies, parents before children
  bool writeOrderDirty = true;
  bool dirty = false;     // structure waits for Flush
  bool stepping = false;  // inside Bullet: no world changes
  float fixedDt = 0.02f;

  // Pairs as of the last step, sorted.
  std::vector<PairKey> contactPairs;
  std::vector<PairKey> triggerPairs;
  std::vector<PendingEvent> pending;
  // Collider pairs with a trigger that overlap in this step, as the narrow phase finds them.
  std::vector<PairKey> triggerHits;
  void TestTriggerPair(const btCollisionObject& a, const Proxy& pa, const btCollisionObject& b, const Proxy& pb);
  std::shared_ptr<KeptTriggerLeaves> keptTriggerLeaves;  // the last trigger's pieces, for its next pair

  // The records on each watched Transform, each Transform's own watcher: a change notes its
  // entry, in the order they come, for the next sync.
  struct Watched final : TransformWatcher {
    Watched(std::vector<Watched*>& changedList, Transform& t) : changed(changedList), transform(t) {}
    std::vector<Watched*>& changed;
    Transform& transform;
    BodyRecord* body = nullptr;
    std::vector<ColliderRecord*> colliders;
    void TransformChanged(Transform&) override { changed.push_back(this); }
  };
  std::vector<Watched*> changedWatched;  // since the last sync
  std::unordered_map<Transform*, std::unique_ptr<Watched>> watched;
  Watched& Watch(Transform& t);
  void Unwatch(Transform& t, const void* record);
  void TakeTransformChanges();
  bool FieldsChanged(const ColliderRecord& r) const;
  // What the per-step look at every record's fields reads, by record index, so that it can be
  // fetched ahead of use.
  struct PollRefs {
    const void* record = nullptr;
    const void* component = nullptr;
    const void* object = nullptr;
  };
  std::vector<PollRefs> bodyRefs;
  // The per-step look at a collider, by record index, kept apart from the records: the trigger
  // flag (0 or 1), layer and shape field bytes the look last found its record up to date with.
  // While they are still so, bit for bit, the record is up to date, read from its component and
  // object alone. Whatever changes the record, or moves its Transform, sets `trigger` to
  // kPollUnsettled, which no flag equals.
  static constexpr uint8_t kPollUnsettled = 0xff;
  struct ColliderPoll {
    const Collider* component = nullptr;
    const GameObject* object = nullptr;
    const std::byte* fields = nullptr;
    uint8_t size = 0;
    uint8_t trigger = kPollUnsettled;
    int layer = 0;
    std::array<std::byte, 32> bytes{};
  };
  std::vector<ColliderPoll> colliderPolls;
  // Within SyncAll's look at the records: no object's layer changed since the last one, so the
  // layers they were last found with still hold.
  bool layersUnchanged = false;
  uint64_t layerChangesSeen = ~uint64_t{0};
  void Unsettle(const ColliderRecord& r) { colliderPolls[r.index].trigger = kPollUnsettled; }

  // Component bookkeeping.
  static ColliderRecord* RecordOf(const Collider& c) { return c.record_.get(); }
  static BodyRecord* RecordOf(const Rigidbody& r) { return r.record_.get(); }
  static JointRecord* RecordOf(const Joint& j) { return j.record_.get(); }
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& r);
  void Unregister(Rigidbody& r);
  void Register(Joint& j);
  void Unregister(Joint& j);
  void AdoptExisting();

  // Structure and sync.
  void Flush();
  // Brings the simulation to the Transforms; `step` also starts the pending MovePosition moves.
  void SyncAll(bool step);
  void Step(float dt);
  void Deliver();
  void EnsureCurrent(BodyRecord& b);  // structure, settings and pose of one body, now

  // Queries (queries.cpp).
  bool SeesObject(const btCollisionObject* o, const QueryFilter& f) const;
  ColliderRecord* ColliderAt(const btCollisionObject* o, int childIndex) const;
  bool SeesCollider(const ColliderRecord* r, const QueryFilter& f) const;
  bool Contains(const btCollisionObject* o, int childIndex, const btVector3& point, float radius) const;
  QueryFilter MakeFilter(uint32_t mask, TriggerRule rule) const;
  std::optional<RaycastHit> RayClosest(glm::vec3 from, glm::vec3 dir, float distance, const QueryFilter& f);
  std::vector<RaycastHit> RayAll(glm::vec3 from, glm::vec3 dir, float distance, const QueryFilter& f);
  struct SweepHit {
    float fraction = 1.f;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    ColliderRecord* collider = nullptr;
  };
  // One object a sweep's broadphase pass visited, as it was then.
  struct SweepSeen {
    const btCollisionObject* object = nullptr;
    btTransform pose;
    unsigned parts = 0;  // a body's shape revision
  };
  // A sweep's question and answer, and the objects its broadphase pass visited, in order: the
  // same sweep that visits the same objects, each as it was, in the same order, gets the same
  // answer.
  struct SweepMemo {
    bool valid = false;
    const btConvexShape* shape = nullptr;
    btTransform from, to;
    QueryFilter filter;
    uint64_t revision = 0;
    std::vector<SweepSeen> seen;
    std::optional<SweepHit> hit;
  };
  // With a memo, a sweep asked again first lists what it would visit, and answers from the
  // memo when that matches.
  std::optional<SweepHit> Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                const QueryFilter& f, SweepMemo* memo = nullptr);
  // The colliders the shape touches; with `firstOnly`, at most the first one found.
  std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter& f,
                                 bool firstOnly = false);
  RaycastHit MakeHit(ColliderRecord* r, glm::vec3 point, glm::vec3 normal, float distance) const;
  // Whether any collider the filter sees touches the box. A box asked for again, bit for bit,
  // while the collider it last found is as it was then (same pose, shape and parts, and nothing
  // joined, left or changed layer since) has that collider's answer without a search.
  bool BoxTouchesAny(glm::vec3 center, glm::vec3 half, glm::quat orientation, const QueryFilter& f);
  // Bumped whenever a collision object joins or leaves the Bullet world or a collider changes
  // its layer.
  uint64_t structureRevision = 0;
  struct BoxAnswer {
    bool valid = false;
    glm::vec3 center{0.f}, half{0.f};
    glm::quat orientation{1.f, 0.f, 0.f, 0.f};
    uint32_t mask = 0;
    bool triggers = false;
    uint64_t revision = 0;
    const btCollisionObject* object = nullptr;  // the collider found, and its object then
    btTransform pose;
    unsigned shapeRevision = 0;
  };
  BoxAnswer boxAnswer;

  // The answers of rays asked again, bit for bit the same ray and filter. A ray is kept once it
  // comes a second time; its answer holds while nothing joined, left or changed layer, no static
  // or trigger object moved across the ray's box, every body's and controller's broadphase leaf
  // that meets the box is the very one it was, and every object the narrow phase looked at has
  // its leaf, pose, shape and parts as they were.
  struct RayLooked {
    const btCollisionObject* object = nullptr;
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    unsigned parts = 0;
    btVector3 min, max;  // its broadphase leaf
  };
  struct RayLeaf {
    const btCollisionObject* object = nullptr;
    btVector3 min, max;
  };
  // A ray's nearest hit: the collider (none for no hit), its fraction of the ray and its normal.
  struct RayFound {
    float fraction = 1.f;
    btVector3 normal{0, 0, 0};
    ColliderRecord* collider = nullptr;
  };
  struct RayAnswer {
    bool asked = false;  // the key below was asked for
    bool valid = false;  // and the answer below holds for it
    glm::vec3 from{0.f}, dir{0.f};
    float distance = 0.f;
    uint32_t mask = 0;
    bool triggers = false;
    uint64_t revision = 0;
    btDbvtVolume box;
    std::vector<RayLeaf> leaves;
    std::vector<RayLooked> looked;
    RayFound found;
  };
  std::array<RayAnswer, 4> rayAnswers;
  size_t nextRayAnswer = 0;
  std::vector<ColliderRecord*> controllerRecords;  // the character controllers' records
  // The broadphase proxies of the bodies and controllers in the world, as of `movingRevision`.
  std::vector<const btDbvtProxy*> movingProxies;
  uint64_t movingRevision = ~uint64_t{0};
  const std::vector<const btDbvtProxy*>& MovingProxies();
  // RayClosest for the public ray: answered from a kept answer that still holds.
  std::optional<RaycastHit> RayClosestKept(glm::vec3 from, glm::vec3 dir, float distance, const QueryFilter& f);
  bool RayAnswerHolds(const RayAnswer& a);
  // Drops the kept ray answers whose box meets the object's broadphase leaf: called before and
  // after a static or trigger object moves.
  void ForgetRayAnswersMeeting(const btCollisionObject& o);

  // Character controller (character_controller.cpp uses these).
  void PlaceControllerAt(ColliderRecord& r, glm::vec3 capsuleCenter);
  bool ControllerCollides(int layerA, int layerB) const { return settings.Collides(layerA, layerB); }

  // Shared helpers.
  void WakeAround(const btVector3& min, const btVector3& max);
  void WakeAround(const btCollisionObject& o);
  // WakeAround(o) for many objects at once: the bounds are noted now and the dynamic bodies
  // whose broadphase bounds meet any of them wake at WakeNoted, all in one pass over the bodies.
  void WakeAroundLater(const btCollisionObject& o);
  void WakeNoted();
  void SetGravity(glm::vec3 g);
  void RefreshAllPairs();

 private:
  void Attach(ColliderRecord& r);
  bool ChainValid(const ColliderRecord& r) const;
  void BuildShape(ColliderRecord& r);
  void Place(ColliderRecord& r);
  void Unplace(ColliderRecord& r);
  void Reinsert(btCollisionObject& o);
  void EnsureBodyObject(BodyRecord& b);
  void RebuildCompound(BodyRecord& b);
  void ApplySettings(BodyRecord& b);
  bool SettingsApplied(const BodyRecord& b) const;  // ApplySettings has nothing to do
  void ApplyMass(BodyRecord& b);
  void ApplyDetection(BodyRecord& b);
  void SyncBodyPose(BodyRecord& b, bool step);
  void KeepBodyPose(BodyRecord& b, bool step);  // SyncBodyPose of a body whose Transform and moves are as they were
  void SyncCollider(ColliderRecord& r);
  // push_out.cpp: the dynamic bodies inside a static collider that has just turned solid are
  // moved out of it; the way back along a body's path, or none.
  struct PushOut {
    glm::vec3 shift{0.f};   // m, of the body
    glm::vec3 normal{0.f};  // the collider's surface where the body comes out
  };
  void PushOutOf(ColliderRecord& solid);
  std::optional<PushOut> PathBackOut(BodyRecord& b, ColliderRecord& solid);
  void WriteBack();
  void CollectEvents();
  struct FreshContact {
    PairKey key;
    RawContact contact;
    const ColliderRecord* a = nullptr;
    const ColliderRecord* b = nullptr;
  };
  // Scratch lists of CollectEvents, kept to spare allocations.
  std::vector<PairKey> seenContacts_, seenTriggers_, scratchKeys_;
  std::vector<char> contactKept_;
  std::vector<btDbvtVolume> wakeBounds_;  // of WakeAroundLater, until WakeNoted
  std::vector<FreshContact> fresh_;
  // Per manifold, by its place in the dispatcher's list (manifolds keep their places from step to
  // step): the colliders it was found to touch, valid while it is the same manifold between the
  // same objects and no object came or went, and where its pair sat in contactPairs, tried
  // before a search.
  struct ManifoldMemo {
    const btPersistentManifold* manifold = nullptr;
    const btCollisionObject* body0 = nullptr;
    const btCollisionObject* body1 = nullptr;
    unsigned long objects = 0;
    bool skip = false;      // no contact pair of two colliders
    bool perPoint = false;  // a compound on one side: colliders per point
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    PairKey key;
    uint32_t at = 0;
  };
  std::vector<ManifoldMemo> manifoldMemos_;
  // The trigger hits of the last step as the narrow phase listed them; while triggerPairs is
  // what they gave, the same hits again change nothing.
  std::vector<PairKey> lastTriggerHits_;
  bool triggerPairsFromHits_ = false;
  void DropPairsOf(ColliderRecord& r, bool raiseExits);
  void DetachJoints(BodyRecord& b);
  void RemoveConstraint(JointRecord& j);
  void BuildJoint(JointRecord& j);
  void SyncJoints();
  void ApplySprings();
  JointConfig ReadConfig(const JointRecord& j) const;
  void DeliverCollision(Collider& self, Collider& other, const PendingEvent& e, bool selfIsA);
  void DeliverTrigger(Collider& self, Collider& other, bool enter);
  glm::vec3 VelocityOf(const ColliderRecord& r) const;
};

}  // namespace engine::physics::detail

/*
 * Hands a character's bones over to physics when it goes limp and back to the animator when it
 * gets up. Start may add the bodies, then lists them with their rest pose, then freezes them; the
 * listing has to come after the bodies exist and before they move. GetUp re-roots the character,
 * records the lying pose and sets the state that lets LateUpdate call Blend until that pose has no
 * weight left. Bodies, bone records and rest poses sit in parallel lists, so one index means one
 * part in each.
 */
#include "game/characters/npc_ragdoll.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/model.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/characters/animation/npc_animation.hpp"

namespace game {

LW_REGISTER_COMPONENT(NPCRagdoll);

namespace {

using engine::physics::Rigidbody;
using engine::physics::RigidbodyConstraints;

constexpr float kEpsilon = 0.00001f;
// The hips' starting points of the blend: its height in the get-up clips' first frame.
constexpr glm::vec3 kBlendHipsStart(0.f, 0.f, 0.9788241f);

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.f, v.z}; }

// A length of kEpsilon or less gives an exact zero vector instead of a division by almost nothing;
// FromToRotation compares with 0 to recognise it.
glm::vec3 UnitOrZero(glm::vec3 v) {
  const float len = glm::length(v);
  return len <= kEpsilon ? glm::vec3(0.f) : v / len;
}

// The shortest rotation that turns direction `from` onto direction `to`; half a turn about the
// vertical (or another perpendicular axis) when they are opposite.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
  from = UnitOrZero(from);
  to = UnitOrZero(to);
  // A missing direction means no turn, so the zero vector that GetRagdollDirection can return
  // leaves a rotation as it is.
  if (glm::length(from) == 0.f || glm::length(to) == 0.f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  const float d = glm::dot(from, to);
  if (d > 0.999999f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  // Opposite directions make both 1 + d and the cross product vanish, so the general formula below
  // would have nothing to normalize. A perpendicular axis is built instead, with the help of x
  // when `from` itself is vertical.
  if (d < -0.999999f) {
    glm::vec3 axis = glm::cross(glm::vec3(0.f, 1.f, 0.f), from);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3(1.f, 0.f, 0.f), from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const glm::vec3 c = glm::cross(from, to);
  // A quaternion holds the half angle, and (1 + cos, sin * axis) is proportional to (cos half, sin
  // half * axis). At a right angle d is 0 and c has length 1, which normalizes to 0.707 and 0.707,
  // the cosine and sine of 45 degrees.
  return glm::normalize(glm::quat(1.f + d, c.x, c.y, c.z));
}

// Spherical interpolation of two vectors: the direction turns along the great circle, the length
// goes linearly.
glm::vec3 SlerpVector(glm::vec3 a, glm::vec3 b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return a + (b - a) * t;
  const glm::vec3 na = a / la, nb = b / lb;
  const float d = std::clamp(glm::dot(na, nb), -1.f, 1.f);
  const float theta = std::acos(d);
  glm::vec3 dir;
  if (theta < 1e-5f) {
    dir = glm::normalize(na + (nb - na) * t);
  } else {
    // The part of nb at right angles to na; it vanishes for opposite vectors, where another
    // perpendicular is taken. From (2, 0, 0) to (0, 4, 0) at t 0.5, dir is (0.707, 0.707, 0) and
    // the length 3.
    glm::vec3 ortho = nb - na * d;
    if (glm::length(ortho) < 1e-6f)
      ortho = glm::cross(na, std::abs(na.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    ortho = glm::normalize(ortho);
    dir = na * std::cos(theta * t) + ortho * std::sin(theta * t);
  }
  return dir * (la + (lb - la) * t);
}

// One part of a body built from a model: its bone, the part it hangs from, the bone its collider
// reaches to (none: a ball), the collider's radius as a share of a measure of the body, its share
// of the mass and the swing of its joint.
struct PartDef {
  const char* bone;
  const char* parent;
  const char* tip;
  float radius;  // m per m of the body's shoulder half-width
  float mass;    // share of bodyMass
  float swing;   // degrees either way about the bone's side axis
};

// A parent has to stand above its children: BuildFromModel goes down the table once and joins a
// part only to a body that already exists. With a bodyMass of 60 the chest weighs 15 kg and a
// lower arm 1.5 kg.
constexpr PartDef kParts[] = {
    {"Hips", nullptr, nullptr, 1.1f, 0.20f, 0.f},
    {"Chest", "Hips", "Head", 0.55f, 0.25f, 30.f},
    {"Head", "Chest", nullptr, 0.75f, 0.08f, 40.f},
    {"LeftUpperArm", "Chest", "LeftLowerArm", 0.22f, 0.035f, 80.f},
    {"RightUpperArm", "Chest", "RightLowerArm", 0.22f, 0.035f, 80.f},
    {"LeftLowerArm", "LeftUpperArm", "LeftHand", 0.2f, 0.025f, 70.f},
    {"RightLowerArm", "RightUpperArm", "RightHand", 0.2f, 0.025f, 70.f},
    {"LeftUpperLeg", "Hips", "LeftLowerLeg", 0.35f, 0.11f, 70.f},
    {"RightUpperLeg", "Hips", "RightLowerLeg", 0.35f, 0.11f, 70.f},
    {"LeftLowerLeg", "LeftUpperLeg", "LeftFoot", 0.3f, 0.06f, 70.f},
    {"RightLowerLeg", "RightUpperLeg", "RightFoot", 0.3f, 0.06f, 70.f},
};

}  // namespace

void NPCRagdoll::Describe(engine::Fields<NPCRagdoll>& f) {
  f("mainTransform", &NPCRagdoll::mainTransform)("npcAnimation", &NPCRagdoll::npcAnimation)(
      "headTransform", &NPCRagdoll::headTransform)("LeftUpperLeg", &NPCRagdoll::LeftUpperLeg)(
      "RightUpperLeg", &NPCRagdoll::RightUpperLeg)("RightToe", &NPCRagdoll::RightToe)(
      "_hipsTransformRigid", &NPCRagdoll::_hipsTransformRigid)("buildFromModel", &NPCRagdoll::buildFromModel)(
      "bodyMass", &NPCRagdoll::bodyMass);
}

float NPCRagdoll::Now() const { return static_cast<float>(gameObject().world().time().time); }

void NPCRagdoll::Start() {
  if (buildFromModel) BuildFromModel();
  Collect();
  ActivateRagdollParts(false);
}

// Works down kParts, passing over bones the model lacks; a bone that already has a Rigidbody keeps
// its setup. Without a built model, hips or chest nothing is added, and Collect lists whatever
// bodies it finds.
void NPCRagdoll::BuildFromModel() {
  auto* model = GetComponent<engine::animation::Model>();
  if (!model || !model->built()) {
    engine::Log().warn("{}: a ragdoll built from the model needs a built model on its object", gameObject().name());
    return;
  }
  auto node = [&](const char* name) { return model->FindNode(name); };
  engine::Transform* hips = node("Hips");
  engine::Transform* leftArm = node("LeftUpperArm");
  engine::Transform* chest = node("Chest");
  if (!hips || !chest) {
    engine::Log().warn("{}: the model has no hips and chest to hang a ragdoll on", gameObject().name());
    return;
  }
  // The measure of the body: the shoulder half-width (the hip half-width for a body without arms).
  float measure = 0.f;
  if (leftArm) measure = glm::length(Flat(leftArm->position() - chest->position()));
  if (measure <= kEpsilon)
    if (engine::Transform* leg = node("LeftUpperLeg")) measure = glm::length(leg->position() - hips->position());
  if (measure <= kEpsilon) measure = 0.15f;
  const glm::vec3 scale = transform().lossyScale();
  // Collider sizes are in the bone's space, so a world radius is divided by the largest scale
  // component; the 1e-6 floor keeps that division away from zero.
  const float scaleMax = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 1e-6f});

  for (const PartDef& part : kParts) {
    engine::Transform* bone = node(part.bone);
    if (!bone || bone->GetComponent<Rigidbody>()) continue;
    engine::GameObject& go = bone->gameObject();
    // A part is the character's body as much as its capsule: what hits it finds the character.
    go.SetLayer(gameObject().layer());
    go.SetTag(gameObject().tag());
    auto* body = go.AddComponent<Rigidbody>();
    body->mass = std::max(0.5f, bodyMass * part.mass);
    body->angularDrag = 0.5f;
    body->isKinematic = true;
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeAll;
    const float radius = part.radius * measure / scaleMax;
    engine::Transform* tip = part.tip ? node(part.tip) : nullptr;
    if (tip) {
      // In the bone's space: its collider runs from the bone's head to the tip's.
      const glm::vec3 seg = glm::inverse(bone->rotation()) * (tip->position() - bone->position()) / scale;
      const glm::vec3 a = glm::abs(seg);
      // A capsule lies along one local axis, so the segment's longest component picks it, ties
      // going to x, then y. A segment of (0.02, 0.3, 0.05) gives axis 1 and a center of (0.01,
      // 0.15, 0.025).
      const int axis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
      auto* capsule = go.AddComponent<engine::physics::CapsuleCollider>();
      capsule->direction = axis;
      capsule->center = seg * 0.5f;
      capsule->height = std::max(a[axis], 2.f * radius);
      // The second term wins only when the segment is shorter than the radius, and slims the
      // capsule: length 0.04 and radius 0.1 give 0.07.
      capsule->radius = std::min(radius, a[axis] * 0.5f + radius * 0.5f);
    } else {
      auto* ball = go.AddComponent<engine::physics::SphereCollider>();
      ball->radius = radius;
    }
    if (part.parent) {
      engine::Transform* parentBone = node(part.parent);
      Rigidbody* parentBody = parentBone ? parentBone->GetComponent<Rigidbody>() : nullptr;
      if (parentBody) {
        auto* joint = go.AddComponent<engine::physics::HingeJoint>();
        joint->connectedBody = engine::Ref<Rigidbody>(parentBody);
        joint->axis = glm::vec3(1.f, 0.f, 0.f);
        joint->useLimits = true;
        joint->minAngle = -part.swing;
        joint->maxAngle = part.swing;
      }
    }
  }
  if (!headTransform.Get())
    if (engine::Transform* t = node("Head")) headTransform = engine::Ref<engine::Transform>(t);
  // The side test reads where the thighs run from the hips; the rig's thigh heads sit level with
  // the hips, so the knees stand for them.
  if (!LeftUpperLeg.Get())
    if (engine::Transform* t = node("LeftLowerLeg")) LeftUpperLeg = engine::Ref<engine::Transform>(t);
  if (!RightUpperLeg.Get())
    if (engine::Transform* t = node("RightLowerLeg")) RightUpperLeg = engine::Ref<engine::Transform>(t);
  if (!RightToe.Get())
    if (engine::Transform* t = node("RightToe")) RightToe = engine::Ref<engine::Transform>(t);
  // Read after the loop, which gives the hips a body if they had none. A reference that is already
  // set is kept.
  if (!_hipsTransformRigid.Get()) _hipsTransformRigid = engine::Ref<Rigidbody>(hips->GetComponent<Rigidbody>());
  if (!mainTransform.Get()) mainTransform = engine::Ref<engine::Transform>(&transform());
}

void NPCRagdoll::Collect() {
  rigidbodies.clear();
  colliders.clear();
  _transforms.clear();
  listDefaultLocalPos.clear();
  listDefaultLocalRot.clear();
  // The body parts are the bodies below this object; a body on the object itself is the
  // character's own (its capsule), which stays as it is.
  for (Rigidbody* rb : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
    if (&rb->gameObject() == &gameObject()) continue;
    rigidbodies.emplace_back(rb);
    engine::Transform& t = rb->transform();
    TransformComponent tc;
    tc.Transform = engine::Ref<engine::Transform>(&t);
    _transforms.push_back(tc);
    listDefaultLocalPos.push_back(t.localPosition());
    listDefaultLocalRot.push_back(t.localRotation());
  }
  for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true))
    if (&c->gameObject() != &gameObject()) colliders.emplace_back(c);
}

// Switches the collected parts together between free and frozen. It leaves `state` alone, so a
// caller that starts or ends a blend has to set that itself.
void NPCRagdoll::ActivateRagdollParts(bool activate) {
  for (auto& ref : rigidbodies) {
    Rigidbody* rb = ref.Get();
    if (!rb) continue;
    rb->constraints = activate ? RigidbodyConstraints::None : RigidbodyConstraints::FreezeAll;
    rb->useGravity = activate;
    rb->isKinematic = !activate;
  }
  // The character's own colliders would push its limp parts apart from inside.
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>())
    if (!c->isTrigger) c->SetEnabled(!activate);
  limp_ = activate;
}

void NPCRagdoll::RagdollIn() {
  // The animator is switched off before the bodies are freed, or it would go on writing the bones
  // that physics now moves.
  if (NPCAnimation* anim = npcAnimation.Get()) anim->SetEnableAnimator(false);
  ActivateRagdollParts(true);
  engine::Log().info("ragdoll {}: limp", gameObject().name());
}

// Looks at the thigh points from above: with the left one turned onto +x, the z sign of the right
// one tells the side. Left (1, 0, 0) and right (-0.5, 0, -0.5) give -0.5, so true. With a
// reference missing the answer is false, which GetUp treats as lying on the front.
bool NPCRagdoll::CheckIfLieOnBack() {
  Rigidbody* hipsBody = _hipsTransformRigid.Get();
  engine::Transform* left = LeftUpperLeg.Get();
  engine::Transform* right = RightUpperLeg.Get();
  if (!hipsBody || !left || !right) return false;
  const glm::vec3 hips = hipsBody->transform().position();
  const glm::vec3 l = Flat(left->position() - hips);
  const glm::vec3 r = Flat(right->position() - hips);
  const glm::quat q = FromToRotation(l, glm::vec3(1.f, 0.f, 0.f));
  return (q * r).z < 0.f;
}

// The flat direction the root is to face: from head to hips for a body on its back, from hips to
// head on its front. It is zero when a reference is missing or the head is straight above or below
// the hips.
glm::vec3 NPCRagdoll::GetRagdollDirection() {
  Rigidbody* hipsBody = _hipsTransformRigid.Get();
  engine::Transform* head = headTransform.Get();
  if (!hipsBody || !head) return glm::vec3(0.f);
  const glm::vec3 n = UnitOrZero(Flat(hipsBody->transform().position() - head->position()));
  return CheckIfLieOnBack() ? n : -n;
}

// The result is an offset, not a distance: the floor's height minus this object's, used as the y
// of the shift in GetUp. A floor at 2.0 and a root at 2.3 give -0.3. With no floor found below the
// hips the argument comes back unchanged.
float NPCRagdoll::GetDistanceToFloor(float currentY) {
  Rigidbody* hipsBody = _hipsTransformRigid.Get();
  if (!hipsBody) return currentY;
  engine::physics::PhysicsWorld& physics = engine::physics::PhysicsWorld::Of(gameObject().world());
  const glm::vec3 from = hipsBody->transform().position();
  float best = -std::numeric_limits<float>::infinity();
  bool found = false;
  for (const auto& hit :
       physics.RaycastAll(from, glm::vec3(0.f, -1.f, 0.f), engine::physics::kInfinity,
                          engine::physics::kDefaultRaycastLayers, engine::physics::TriggerRule::Ignore)) {
    engine::Transform* t = hit.transform();
    if (t && (t == &transform() || t->IsChildOf(&transform()))) continue;
    if (!found || hit.point.y > best) best = hit.point.y;
    found = true;
  }
  return found ? best - transform().position().y : currentY;
}

// Moves the root while the hips below it stay put in the world: they are first pushed back by the
// shift, then carried forward with the root. Hips at x 5 and a shift of 2 go to 3 and return to 5.
void NPCRagdoll::MoveNodeWithoutChildren(glm::vec3 shift) {
  Rigidbody* hipsBody = _hipsTransformRigid.Get();
  if (!hipsBody) return;
  engine::Transform& hips = hipsBody->transform();
  engine::Transform& self = transform();
  // Both directions are read before anything moves, since the last line needs the root's old
  // forward to undo its turn on the hips.
  const glm::vec3 dir = GetRagdollDirection();
  const glm::vec3 f = self.forward();
  hips.SetPosition(hips.position() - shift);
  self.SetPosition(self.position() + shift);
  self.SetRotation(FromToRotation(f, dir) * self.rotation());
  hips.SetRotation(FromToRotation(dir, f) * hips.rotation());
}

void NPCRagdoll::GetUp() {
  Rigidbody* hipsBody = _hipsTransformRigid.Get();
  _storedHipsPositionPrivAnim = kBlendHipsStart;
  _storedHipsPositionPrivBlend = kBlendHipsStart;
  if (hipsBody) _storedHipsPosition = hipsBody->transform().position();
  _ragdollingEndTime = Now();
  if (hipsBody) {
    const glm::vec3 hips = hipsBody->transform().position();
    const glm::vec3 root = mainTransform.Get() ? mainTransform.Get()->position() : transform().position();
    MoveNodeWithoutChildren(glm::vec3(hips.x - root.x, GetDistanceToFloor(hips.y - root.y), hips.z - root.z));
  }
  ActivateRagdollParts(false);
  // The local poses are stored after MoveNodeWithoutChildren, which changes the hips' local
  // position and rotation. Priv starts equal to Stored, so Blend takes a bone as changed only once
  // something has moved it.
  for (TransformComponent& tc : _transforms) {
    engine::Transform* bone = tc.Transform.Get();
    if (!bone) continue;
    tc.StoredRotation = tc.PrivRotation = bone->localRotation();
    tc.StoredPosition = tc.PrivPosition = bone->localPosition();
  }
  // The side is read from the lying bones, so before the animator is switched on and poses them.
  const bool onBack = CheckIfLieOnBack();
  if (NPCAnimation* anim = npcAnimation.Get()) {
    if (onBack)
      anim->Revive();
    else
      anim->ReviveUp();
    anim->SetEnableAnimator(true);
  }
  state = RagdollState::BlendToAnimator;
  engine::Log().info("ragdoll {}: gets up {}", gameObject().name(), onBack ? "from its back" : "from its front");
}

void NPCRagdoll::ForceGetUp() {
  ActivateRagdollParts(false);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->SetEnableAnimator(true);
  state = RagdollState::Animator;
  ResetPartsToDefault();
}

void NPCRagdoll::ResetPartsToDefault() {
  for (size_t i = 0; i < rigidbodies.size() && i < listDefaultLocalPos.size(); ++i) {
    Rigidbody* rb = rigidbodies[i].Get();
    if (!rb) continue;
    rb->transform().SetLocalPosition(listDefaultLocalPos[i]);
    rb->transform().SetLocalRotation(listDefaultLocalRot[i]);
  }
}

// Runs after the frame's animation, so the animator's pose of this frame is what is blended.
void NPCRagdoll::LateUpdate() {
  if (state == RagdollState::BlendToAnimator) Blend();
}

void NPCRagdoll::Blend() {
  // After 0.25 s a is 0.25 and the lying pose still weighs 0.75; the clamp holds the weight at 0
  // in a late frame.
  const float a = std::clamp((Now() - _ragdollingEndTime) / ragdollToMecanimBlendTime, 0.f, 1.f);
  const float w = 1.f - a;  // the weight of the lying pose
  if (Rigidbody* hipsBody = _hipsTransformRigid.Get()) {
    engine::Transform& hips = hipsBody->transform();
    const glm::vec3 now = hips.position();
    const glm::vec3 d = now - _storedHipsPositionPrivBlend;
    // Hips still at the place written last frame were not touched by the animator, so the earlier
    // animator position stays the target; taking the current one would blend the blend's own
    // result again.
    if (glm::dot(d, d) >= 1e-10f) _storedHipsPositionPrivAnim = now;
    _storedHipsPositionPrivBlend =
        _storedHipsPositionPrivAnim + (_storedHipsPosition - _storedHipsPositionPrivAnim) * std::clamp(w, 0.f, 1.f);
    hips.SetPosition(_storedHipsPositionPrivBlend);
  }
  for (TransformComponent& tc : _transforms) {
    engine::Transform* bone = tc.Transform.Get();
    if (!bone) continue;
    // Only what the animator changed since the last frame is written: bones it does not drive
    // keep their blended values.
    if (glm::dot(bone->localRotation(), tc.PrivRotation) <= 0.999999f) {
      const glm::quat r = glm::slerp(bone->localRotation(), tc.StoredRotation, w);
      bone->SetLocalRotation(r);
      tc.PrivRotation = bone->localRotation();
    }
    const glm::vec3 dp = bone->localPosition() - tc.PrivPosition;
    if (glm::dot(dp, dp) >= 1e-10f) {
      bone->SetLocalPosition(SlerpVector(bone->localPosition(), tc.StoredPosition, w));
      tc.PrivPosition = bone->localPosition();
    }
  }
  // Resetting the parts gives bones the animator does not drive their rest pose back; the driven
  // ones get theirs from the next animation update.
  if (w <= 0.f) {
    state = RagdollState::Animator;
    ResetPartsToDefault();
    engine::Log().info("ragdoll {}: animated again", gameObject().name());
  }
}

}  // namespace game

// Walking on the navigation mesh: sending a character, its arrival, crossing jump and climb
// links, opening doors on the way, placing it on anchors, its speed and random points.
#include <cmath>

#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/npc.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/props/house/door.hpp"

namespace game {

namespace {
constexpr double kJumpLeadSeconds = 0.4;     // the take-off before the arc
constexpr float kDoorReach = 2.f;            // m around the point above the character
constexpr float kDoorCheckHeight = 0.5f;     // m above the character's position
constexpr int kReplansBeforeGivingUp = 1;    // a short path is planned again once, then given up
constexpr float kStuckMove = 0.1f;           // m of way: less in kStuckSeconds of walking is none
constexpr float kStuckSeconds = 3.f;
constexpr float kArrivalTolerance = 0.01f;  // m beyond the stopping distance still counted as there
}  // namespace

void NPC::SetActiveAgent(bool enable) {
  engine::nav::NavMeshAgent* a = agent();
  if (!a) return;
  a->isStopped = !enable;
  a->updatePosition = enable;
  a->updateRotation = enable;
}

void NPC::MoveTo(glm::vec3 position) {
  targetPos = position;
  SetActiveAgent(true);
  replans_ = 0;
  isMoving = true;
  // No mesh near the destination: the walk is given up at the next arrival test, as a path that
  // ends short is.
  engine::nav::NavMeshAgent* a = agent();
  noPath_ = a && !a->SetDestination(position);
}

void NPC::CheckNavMeshReachTarget(engine::nav::NavMeshAgent* a) {
  if (!isMoving) return;
  if (!a || !a->enabled() || a->pathPending() || a->isStopped) return;
  if (noPath_) {
    GiveUpWalk("no mesh lies near it");
    return;
  }
  // The agent brakes to stand at its stopping distance, give or take float rounding.
  if (a->remainingDistance() > a->stoppingDistance + kArrivalTolerance) return;
  if (a->hasPath() && glm::length(a->velocity()) != 0.f) return;
  // A path that ends short of the destination (a wall, a closed gate) is no arrival: the
  // character would be snapped onto an anchor it never reached. Plan again, then give up.
  if (a->hasPath() && a->pathStatus() == engine::nav::PathStatus::Partial) {
    if (replans_ < kReplansBeforeGivingUp) {
      ++replans_;
      a->SetDestination(targetPos);
      return;
    }
    GiveUpWalk("its path ends short");
    return;
  }
  isMoving = false;
  stuckSeconds_ = 0.f;
  engine::Log().info("arrival {}: {}", gameObject().name(), ActivityName(currentActivity));
  OnReachTarget();
}

void NPC::CheckStuck(engine::nav::NavMeshAgent* a) {
  const bool walking = isMoving && !isJumpingOnNavmesh && a && a->enabled() && !a->isStopped && a->hasPath();
  if (!walking) {
    stuckSeconds_ = 0.f;
    bestRemaining_ = -1.f;
    return;
  }
  // Way made is the remaining distance going down; a body that shivers on the spot makes none.
  const float remaining = a->remainingDistance();
  if (bestRemaining_ < 0.f || remaining < bestRemaining_ - kStuckMove) {
    bestRemaining_ = remaining;
    stuckSeconds_ = 0.f;
    return;
  }
  stuckSeconds_ += DeltaTime();
  if (stuckSeconds_ < kStuckSeconds) return;
  stuckSeconds_ = 0.f;
  bestRemaining_ = -1.f;
  if (replans_ < kReplansBeforeGivingUp) {
    ++replans_;
    a->Warp(transform().position());
    a->SetDestination(targetPos);
    return;
  }
  GiveUpWalk("it makes no way");
}

void NPC::GiveUpWalk(const char* why) {
  const glm::vec3 here = transform().position();
  engine::Log().warn(
      "{} cannot reach ({:.2f}, {:.2f}, {:.2f}) in {}: {}; it gives up the walk at ({:.2f}, {:.2f}, {:.2f})",
      gameObject().name(), targetPos.x, targetPos.y, targetPos.z, ActivityName(currentActivity), why, here.x, here.y,
      here.z);
  isMoving = false;
  noPath_ = false;
  if (engine::nav::NavMeshAgent* a = agent()) a->ResetPath();
  // A pursuer that cannot get all the way to the player stops where it got: its arrival rule
  // turns it to look for the player.
  if (currentActivity == NPCActivity::ChasePlayer) {
    OnReachTarget();
    return;
  }
  OnHasNoPath();
}

void NPC::OnHasNoPath() {}

void NPC::CheckJumpNavmesh(engine::nav::NavMeshAgent* a) {
  if (!a || !a->enabled() || isJumpingOnNavmesh || !a->isOnOffMeshLink()) return;
  isJumpingOnNavmesh = true;
  a->autoTraverseOffMeshLink = false;
  StartRoutine(MoveNavmeshLink(a, 1.f));
}

engine::Routine NPC::MoveNavmeshLink(engine::nav::NavMeshAgent* navAgent, float height) {
  engine::Ref<engine::nav::NavMeshAgent> agentRef(navAgent);
  navAgent->updateRotation = false;
  const engine::nav::OffMeshLinkData data = navAgent->currentOffMeshLinkData();
  const engine::nav::OffMeshLink* owner = data.owner.Get();
  const int area = owner ? owner->area : data.area;
  const glm::vec3 up(0.f, 1.f, 0.f);
  engine::Transform& self = transform();
  float normalizedTime = 0.f;
  if (area == engine::nav::kClimbArea) {
    if (NPCAnimation* anim = npcAnimation.Get()) anim->Climb(true);
    if (owner) {
      const glm::vec3 facing = -owner->transform().right();
      if (glm::length(facing) > 0.f) self.LookAt(self.position() + facing);
    }
    const glm::vec3 startPos = data.startPos + up * navAgent->baseOffset;
    const glm::vec3 endPos = data.endPos;
    const float linkSeconds = glm::distance(startPos, endPos) / climbSpeed;
    while (normalizedTime < 1.f) {
      self.SetPosition(startPos + (endPos - startPos) * std::clamp(normalizedTime, 0.f, 1.f));
      normalizedTime += linkSeconds > 0.f ? DeltaTime() / linkSeconds : 1.f;
      co_await engine::NextFrame{};
    }
    if (NPCAnimation* anim = npcAnimation.Get()) anim->Climb(false);
  } else if (area == engine::nav::kJumpArea) {
    if (NPCAnimation* anim = npcAnimation.Get()) anim->Jump();
    co_await engine::Seconds{kJumpLeadSeconds};
    const glm::vec3 startPos = self.position();
    const glm::vec3 endPos = data.endPos + up * navAgent->baseOffset;
    while (normalizedTime < 1.f) {
      const float t = normalizedTime;
      self.SetPosition(startPos + (endPos - startPos) * std::clamp(t, 0.f, 1.f) + up * (4.f * height * (t - t * t)));
      normalizedTime += DeltaTime() / kJumpSeconds;
      co_await engine::NextFrame{};
    }
  }
  engine::nav::NavMeshAgent* done = agentRef.Get();
  if (!done) co_return;
  done->CompleteOffMeshLink();
  done->autoTraverseOffMeshLink = true;
  isJumpingOnNavmesh = false;
  done->updateRotation = true;
}

void NPC::UpdateInteract() {
  if (!isMoving) return;
  // A door opened last frame carves its leaf out of the mesh now: the walk is planned again
  // round it.
  if (replanAfterDoor_) {
    replanAfterDoor_ = false;
    if (engine::nav::NavMeshAgent* a = agent(); a && a->enabled() && !a->isStopped) a->SetDestination(targetPos);
  }
  currentInteractObjectOffsetTime += DeltaTime();
  if (currentInteractObjectOffsetTime <= triggerDoorOffset) return;
  currentInteractObjectOffsetTime = 0.f;
  engine::physics::PhysicsWorld& physics = engine::physics::PhysicsWorld::Of(gameObject().world());
  const uint32_t mask = Layer::Interactable.mask();
  const glm::vec3 centre = transform().position() + glm::vec3(0.f, kDoorCheckHeight, 0.f);
  for (engine::physics::Collider* c :
       physics.OverlapSphere(centre, kDoorReach, mask, engine::physics::TriggerRule::Collide)) {
    engine::GameObject& go = c->gameObject();
    if (!go.CompareTag(Tag::Door)) continue;
    Door* door = go.GetComponent<Door>();
    if (door && door->canInteractByNPC && !door->isOpening) {
      door->Use();
      replanAfterDoor_ = true;
    }
  }
}

void NPC::SetPos(engine::Transform& anchor, bool smoothRotate) {
  SetActiveAgent(false);
  engine::Transform& self = transform();
  auto& tweens = engine::tween::TweenManager::Of(gameObject().world());
  tweens.Kill(self, true);
  self.SetPosition(anchor.position());
  if (smoothRotate)
    engine::tween::RotateQuaternion(self, anchor.rotation(), 0.2f).SetEase(engine::tween::Ease::Linear);
  else
    self.SetRotation(anchor.rotation());
  if (engine::nav::NavMeshAgent* a = agent()) a->Warp(anchor.position());
}

void NPC::SetPosSmooth(engine::Transform& anchor) {
  SetActiveAgent(false);
  engine::Transform& self = transform();
  auto& tweens = engine::tween::TweenManager::Of(gameObject().world());
  tweens.Kill(self, true);
  const glm::vec3 at = anchor.position();
  engine::Ref<engine::nav::NavMeshAgent> agentRef(agent());
  engine::tween::Sequence seq = tweens.CreateSequence();
  seq.Append(engine::tween::Move(self, at, 0.1f).SetEase(engine::tween::Ease::Linear))
      .Join(engine::tween::RotateQuaternion(self, anchor.rotation(), 0.1f).SetEase(engine::tween::Ease::Linear));
  seq.SetTarget(&self).OnComplete([agentRef, at] {
    if (engine::nav::NavMeshAgent* a = agentRef.Get()) a->Warp(at);
  });
}

void NPC::SetToNavmeshPos() {
  engine::nav::NavMeshAgent* a = agent();
  if (!a) return;
  const glm::vec3 next = a->nextPosition();
  transform().SetPosition(next);
  a->Warp(next);
}

namespace {
// `point` snapped to the mesh within `radius`. A point beyond a fence or a wall snaps to the mesh
// on its far side, which a short step cannot reach: the step ends where the mesh between stops a
// straight walk from `from`.
glm::vec3 StepTarget(glm::vec3 from, glm::vec3 point, float radius) {
  auto hit = engine::nav::SamplePosition(point, radius);
  if (!hit) return point;
  if (auto edge = engine::nav::Raycast(from, hit->position)) return edge->position;
  return hit->position;
}
}  // namespace

glm::vec3 NPC::GetRandomPosAround(glm::vec3 around, float walkRadius) {
  return StepTarget(around, around + random().InsideUnitSphere() * walkRadius, walkRadius);
}

glm::vec3 NPC::GetRandomPos(float walkRadius) { return GetRandomPosAround(transform().position(), walkRadius); }

glm::vec3 NPC::GetRandomPosWithDistanceExaclyEqual(float walkRadius) {
  glm::vec2 d = random().InsideUnitCircle();
  d = glm::length(d) <= 0.00001f ? glm::vec2(0.f) : glm::normalize(d);
  const glm::vec3 from = transform().position();
  return StepTarget(from, from + glm::vec3(d.x, 0.f, d.y) * walkRadius, walkRadius);
}

void NPC::SetSpeed(float value) {
  currentSpeed = value;
  CalculateSpeed();
}

void NPC::SetSpeedFactor(SpeedEffect effect, float value) {
  speedFactors[static_cast<size_t>(effect)] = value;
  currentSpeedMultiple = 1.f;
  for (float factor : speedFactors) currentSpeedMultiple *= factor;
  CalculateSpeed();
}

void NPC::ResetSpeed() {
  currentSpeed = defaultSpeed;
  CalculateSpeed();
}

void NPC::CalculateSpeed() {
  if (engine::nav::NavMeshAgent* a = agent()) a->speed = currentSpeedMultiple * currentSpeed;
}

}  // namespace game

// The effect reactions besides the plain hits and the damage ticks: disco, bubble, balloon, the
// rope hand's grab and the landing after a fall, startle, slow, scale, the wind push, vomit,
// droppings, the electric plier and the shock look; and the skin side of the character (the topic
// "ChangeSkin", the swim skin).
#include <algorithm>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/joint.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/characters/hip_trigger.hpp"
#include "game/characters/npc.hpp"
#include "game/characters/npc_ragdoll.hpp"
#include "game/characters/npc_skin.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"

namespace game {

namespace {
// A bubble left alone takes 4.5 s of floating and then 0.4 + 1.2 + 2.3 s of release, so the anger
// starts after about 8.4 s. One popped after 1 s leads to anger after about 4.9 s.
constexpr double kBubbleFloatSeconds = 4.5;
constexpr double kBubbleDropSeconds = 0.4;
constexpr double kBubbleDownSeconds = 1.2;
constexpr double kBubbleGetUpSeconds = 2.3;
constexpr double kBalloonSeconds = 5.0;  // s of fixed-step time under the balloon
constexpr float kRagdollFloatSpeed = 10.f;
constexpr float kBalloonAboveBody = 0.5f;  // m above a character without a ragdoll
constexpr float kLandingLoss = 18.f;
constexpr float kGrabMassScale = 20.f;
constexpr float kThrowHips = 150.f;  // N·s along the camera, on the ragdoll's hips
constexpr float kThrowBody = 10.f;   // N·s along the camera, on a body without a ragdoll
constexpr double kStartleSeconds = 1.83;
constexpr float kStartleLoss = 10.f;
constexpr double kSlowUndoSeconds = 5.0;
constexpr float kSlowTweenSeconds = 1.f;
constexpr float kScaleUp = 1.5f;
constexpr float kScaleDown = 0.5f;
constexpr float kScaleTweenSeconds = 1.5f;
constexpr float kScaleBackSeconds = 1.f;
constexpr float kScaleHoldSeconds = 15.f;
// Over this window the push adds up to about 5 m/s × 0.2 s = 1 m.
constexpr double kPushSeconds = 0.2;
constexpr float kPushSpeed = 5.f;  // m/s away from the player
constexpr float kVomitLoss = 10.f;
constexpr double kPlierDelaySeconds = 0.2;
constexpr double kPlierShockSeconds = 5.0;
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 0.05f;
// The fixed losses of an invincible character.
constexpr float kInvincibleBalloon = 18.f;
constexpr float kInvincibleStartle = 10.f;
constexpr float kInvincibleVomit = 10.f;
constexpr float kInvincibleShit = 10.f;
constexpr float kInvinciblePlier = 12.f;

// A body let go: gravity on, dynamic, every axis free.
void Loosen(engine::physics::Rigidbody& body) {
  body.isKinematic = false;
  body.useGravity = true;
  body.constraints = engine::physics::RigidbodyConstraints::None;
}

}  // namespace

// Null has two causes, no ragdoll component or a ragdoll whose hips body is unset. Callers treat
// both alike: the character then floats, hangs and falls on its own body.
engine::physics::Rigidbody* NPC::RagdollHips() {
  NPCRagdoll* ragdoll = npcRagdoll.Get();
  return ragdoll ? ragdoll->_hipsTransformRigid.Get() : nullptr;
}

// The hips of a ragdoll built from the model are made at run time, so the scene cannot give them
// their ground trigger: a fall gives them one, for the ground layer.
void NPC::WatchHipsLanding() {
  engine::physics::Rigidbody* hips = RagdollHips();
  // A later fall finds the trigger of the first one and adds no second. Without hips nothing is
  // added, and the landing comes from the body's own contact or the timeout.
  if (!hips || hips->GetComponent<HipTrigger>()) return;
  auto* trigger = hips->gameObject().AddComponent<HipTrigger>();
  trigger->owner = engine::Ref<NPC>(this);
  trigger->groundLayer = {"Ground"};
}

// ---- Disco ----

void NPC::HitByDiscoBall(int dame) {
  // Most reactions here open in this order: an invincible character's loss ends the call before
  // the block check, and a blocked hit returns before health, routines or activity are touched.
  if (InvincibleLoss(static_cast<float>(dame))) return;
  if (IsBlockHit()) return;
  SetToNavmeshPos();
  AddHP(-static_cast<float>(dame));
  // A hit that empties the health starts no dance, so nothing below may run over what AddHP has
  // set going.
  if (_hpPercent <= 0.f) return;
  // The old routines must end before the dance starts; in the other order StopAllRoutines would
  // end the dance too.
  StopAllRoutines();
  ResetState();
  SetActiveAgent(false);
  SetActivity(NPCActivity::DiscoDance);
  engine::Log().info("reaction {}: HitByDiscoBall {}", gameObject().name(), dame);
  StartRoutine(IEDiscoDance());
}

// The voice carries twice as far while the music loops. The factor goes back to 1 afterwards
// because the bubble and shock loops play on the same playerAudio.
engine::Routine NPC::IEDiscoDance() {
  playerAudio->SetMaxDistanceMultiple(2.f);
  playerAudio->PlayAudio(StringConst::SOUND_DISCO, true);
  if (engine::GameObject* disco = discoObject.Get()) disco->SetActive(true);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->DiscoDance();
  co_await engine::Seconds{kDiscoSeconds};
  playerAudio->SetMaxDistanceMultiple(1.f);
  playerAudio->StopAudio();
  if (engine::GameObject* disco = discoObject.Get()) disco->SetActive(false);
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
}

// ---- Bubble ----

void NPC::HitByBubble(int dame) {
  if (InvincibleLoss(static_cast<float>(dame))) return;
  if (IsBlockHit()) return;
  SetToNavmeshPos();
  AddHP(-static_cast<float>(dame));
  if (_hpPercent <= 0.f) return;
  StopAllRoutines();
  ResetState();
  SetActiveAgent(false);
  SetActivity(NPCActivity::FallingBubble);
  engine::Log().info("reaction {}: HitByBubble {}", gameObject().name(), dame);
  // The handle is kept so that ReleaseFromBubble can cut the float short.
  corFallingBubble = StartRoutine(IEFallingBubble());
}

engine::Routine NPC::IEFallingBubble() {
  if (engine::GameObject* bubble = bubbleObject.Get()) bubble->SetActive(true);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Falling();
  playerAudio->PlayAudio(StringConst::SOUND_WATER_BUBBLE, true);
  co_await engine::Seconds{kBubbleFloatSeconds};
  // Leaving FallingBubble before the release starts makes a later ReleaseFromBubble return at its
  // activity check, so one bubble is not released twice.
  SetActivity(NPCActivity::BeHitted);
  StartRoutine(IEReleaseFromBubble());
}

engine::Routine NPC::IEReleaseFromBubble() {
  playerAudio->StopAudio();
  engine::GameObject* bubble = bubbleObject.Get();
  // The burst appears only if the bubble is still shown, so this check has to come before the
  // bubble is hidden.
  if (bubble && bubble->activeSelf()) Spawner::Take(&Spawner::bubbleExplosionPool, bubble->transform().position());
  if (bubble) bubble->SetActive(false);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Release();
  // The waits pace the drop: 0.4 s until the impact sound, 1.2 s lying down, then 2.3 s for the
  // revive animation before the anger takes over.
  co_await engine::Seconds{kBubbleDropSeconds};
  PlayAudio(StringConst::SOUND_GROUND_IMPACT);
  co_await engine::Seconds{kBubbleDownSeconds};
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Revive();
  co_await engine::Seconds{kBubbleGetUpSeconds};
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
}

void NPC::ReleaseFromBubble() {
  if (currentActivity != NPCActivity::FallingBubble) return;
  // Without this stop the float's 4.5 s would still run out and start a second release on top of
  // this one.
  StopRoutine(corFallingBubble);
  SetActivity(NPCActivity::BeHitted);
  StartRoutine(IEReleaseFromBubble());
}

// ---- Balloon ----

void NPC::AddBalloon() {
  if (InvincibleLoss(kInvincibleBalloon)) return;
  if (IsBlockHit()) return;
  ResetState();
  SetActiveAgent(false);
  // Dead is set here while health remains: an ordinary character loses nothing when the balloon is
  // tied on, and pays only on landing.
  SetActivity(NPCActivity::Dead);
  StopAllRoutines();
  // StopAllRoutines has ended any pending fall timeout, so its handle is dropped as well.
  corFallingTimeOut = {};
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(false);
  isFloating = true;
  engine::Log().info("reaction {}: AddBalloon", gameObject().name());
  StartRoutine(IEFloatByBalloon());
}

// Waits one frame after the falling pose, ties a pooled balloon to the hips or the body, rises for
// five seconds, then undoes the tie and hands over to the fall.
engine::Routine NPC::IEFloatByBalloon() {
  if (NPCAnimation* anim = npcAnimation.Get()) anim->ForceFalling();
  co_await engine::NextFrame{};
  SoundManager::TryPlaySoundFxAt(StringConst::SOUND_BALLOON_BLOWN, transform().position());
  ItemPool* taken = Spawner::PoolOf(&Spawner::balloonObjectPool).GetInstance();
  balloon = engine::Ref<ItemPool>(taken);
  engine::physics::Rigidbody* balloonBody = taken ? taken->GetComponent<engine::physics::Rigidbody>() : nullptr;
  if (taken) taken->transform().SetParent(nullptr, true);

  engine::physics::Rigidbody* hips = RagdollHips();
  engine::physics::Rigidbody* tied = hips ? hips : RigidBodyComponent();
  // Only a ragdoll sets this; a character without one rises at whatever floatSpeed already holds.
  // At 10 m/s for 5 s the ragdoll climbs about 50 m.
  if (hips) floatSpeed = kRagdollFloatSpeed;
  engine::physics::HingeJoint* hinge = nullptr;
  if (tied) {
    Loosen(*tied);
    hinge = tied->gameObject().AddComponent<engine::physics::HingeJoint>();
    joint = engine::Ref<engine::Component>(hinge);
  }
  // The balloon is moved into place before the hinge is connected to it, so the joint does not
  // start out pulling two distant bodies together.
  if (taken) {
    taken->transform().SetPosition(hips ? hips->transform().position()
                                        : transform().position() + glm::vec3(0.f, kBalloonAboveBody, 0.f));
    taken->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  }
  if (hinge) {
    hinge->connectedBody = engine::Ref<engine::physics::Rigidbody>(balloonBody);
    hinge->anchor = glm::vec3(0.f);
  }
  if (hips)
    if (NPCRagdoll* ragdoll = npcRagdoll.Get()) ragdoll->RagdollIn();

  // The balloon rises at floatSpeed whatever it carries: it is moved as a kinematic body for the
  // float (a light balloon whose velocity is set each step cannot lift a grown-up through the
  // joint), so each fixed step it goes floatSpeed × the step up and drags the body along.
  const engine::Ref<engine::physics::Rigidbody> balloonRef(balloonBody);
  // The balloon goes back to the pool later, so its own kinematic setting is remembered here and
  // restored once the float is over.
  const bool balloonWasKinematic = balloonBody && balloonBody->isKinematic;
  if (balloonBody) balloonBody->isKinematic = true;
  double lifted = 0;
  // Time is summed from fixed steps, not frames, to match the movement. With a step of 0.02 s the
  // loop runs about 250 times, each lifting the balloon by floatSpeed × 0.02.
  while (lifted < kBalloonSeconds) {
    const float step = static_cast<float>(gameObject().world().time().fixedDeltaTime);
    // The reference is resolved again on every step because the balloon may be destroyed during
    // the wait; the count then simply runs on without movement.
    if (engine::physics::Rigidbody* b = balloonRef.Get())
      b->MovePosition(b->transform().position() + glm::vec3(0.f, floatSpeed * step, 0.f));
    co_await engine::NextFixedStep{};
    lifted += step;
  }
  if (engine::physics::Rigidbody* b = balloonRef.Get()) b->isKinematic = balloonWasKinematic;

  if (ItemPool* b = balloon.Get())
    SoundManager::TryPlaySoundFxAt(StringConst::SOUND_BALLOON_POP, b->transform().position());
  // The hinge has to go before the balloon returns to the pool, or the character would stay tied
  // to a balloon that can be handed out again.
  if (engine::Component* j = joint.Get()) gameObject().world().Destroy(j);
  joint = {};
  if (ItemPool* b = balloon.Get()) b->ReturnToPool();
  balloon = {};
  isFloating = false;
  // This must be set before the timeout starts and before any contact is reported, since
  // OnFallingHitGround does nothing without it.
  isFallingFloat = true;
  engine::Log().info("reaction {}: the balloon pops", gameObject().name());
  corFallingTimeOut = StartRoutine(IEFallingTimeOut());
}

// ---- The rope hand ----

void NPC::BeGrab(bool& isGrabbed, engine::physics::Rigidbody* byRidBody) {
  // Cleared first, so a blocked grab reports false to the caller through the early return.
  isGrabbed = false;
  if (IsBlockHit()) return;
  ResetState();
  if (engine::nav::NavMeshAgent* a = agent()) a->SetEnabled(false);
  SetActiveAgent(false);
  SetActivity(NPCActivity::Dead);
  StopAllRoutines();
  engine::Log().info("reaction {}: BeGrab", gameObject().name());
  // The hand is passed as a Ref, not a raw pointer, because the routine uses it only after a frame
  // has passed.
  StartRoutine(IEBeGrabbed(engine::Ref<engine::physics::Rigidbody>(byRidBody)));
  isGrabbed = true;
}

engine::Routine NPC::IEBeGrabbed(engine::Ref<engine::physics::Rigidbody> byRidBody) {
  if (NPCAnimation* anim = npcAnimation.Get()) anim->ForceFalling();
  co_await engine::NextFrame{};
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(false);
  engine::physics::Rigidbody* hand = byRidBody.Get();
  if (NPCRagdoll* ragdoll = npcRagdoll.Get()) ragdoll->RagdollIn();
  engine::physics::Rigidbody* hips = RagdollHips();
  engine::physics::Rigidbody* held = hips ? hips : RigidBodyComponent();
  if (!held) co_return;
  Loosen(*held);
  // The hips go to the hand before the joint is added, so that the fixed joint holds them there
  // and not at the distance they had when grabbed.
  if (hips && hand) hips->transform().SetPosition(hand->transform().position());
  auto* fixed = held->gameObject().AddComponent<engine::physics::FixedJoint>();
  fixed->connectedBody = byRidBody;
  fixed->anchor = glm::vec3(0.f);
  fixed->massScale = kGrabMassScale;
  fixedJoint = engine::Ref<engine::Component>(fixed);
  // Set only once the joint exists, so it turns true at least a frame after BeGrab has returned.
  isBeingGrabbed = true;
}

// Cuts the joint, gives the agent back and starts the same fall as a popped balloon, so the
// landing code serves both. With force, an impulse is added on top of the fall.
void NPC::ReleaseFromGrab(bool withForce) {
  transform().SetParent(nullptr, true);
  if (engine::Component* j = fixedJoint.Get()) gameObject().world().Destroy(j);
  fixedJoint = {};
  if (engine::nav::NavMeshAgent* a = agent()) a->SetEnabled(true);
  isFallingFloat = true;
  corFallingTimeOut = StartRoutine(IEFallingTimeOut());
  if (withForce) {
    const engine::render::Camera* cam = engine::render::Camera::main();
    // Without a main camera the throw follows the character's own forward direction.
    const glm::vec3 forward = cam ? cam->transform().forward() : transform().forward();
    if (engine::physics::Rigidbody* hips = RagdollHips())
      hips->AddForce(forward * kThrowHips, engine::physics::ForceMode::Impulse);
    else if (engine::physics::Rigidbody* body = RigidBodyComponent())
      body->AddForce(forward * kThrowBody, engine::physics::ForceMode::Impulse);
  }
  isBeingGrabbed = false;
  engine::Log().info("reaction {}: released from the grab", gameObject().name());
}

// ---- The fall and the landing ----

engine::Routine NPC::IEFallingTimeOut() {
  WatchHipsLanding();
  float count = 0.f;
  // This is the fallback for a fall whose ground contact is not reported: after fallingTimeOut
  // seconds of frame time the character lands where it is.
  while (count < fallingTimeOut) {
    co_await engine::NextFrame{};
    count += DeltaTime();
  }
  if (isFallingFloat) OnFallingHitGround();
}

// A character without a ragdoll falls on its own body: its first contact is the landing.
void NPC::OnFallingFloat(const engine::Collision&) { OnFallingHitGround(); }

void NPC::OnFallingHitGround() {
  // Contacts and the timeout can all call this for one fall. The first call clears the flag and
  // later ones return here, so the sound and the loss of 18 come once per fall.
  if (!isFallingFloat) return;
  StopRoutine(corFallingTimeOut);
  corFallingTimeOut = {};
  isFallingFloat = false;
  SoundManager::TryPlaySoundFxAt(StringConst::SOUND_GROUND_IMPACT, transform().position());
  engine::Log().info("reaction {}: lands", gameObject().name());
  if (_hpPercent <= kLandingLoss) ForceRespawn(false);
  AddHP(-kLandingLoss);
  // A landing that leaves no health ends here: the body settings are not put back and no revive
  // follows.
  if (_hpPercent <= 0.f) return;
  if (engine::physics::Rigidbody* hips = RagdollHips()) {
    hips->useGravity = true;
    // Kinematic again, the hips stop answering to forces, which the float or the grab had allowed
    // through Loosen.
    hips->isKinematic = true;
    hips->constraints = engine::physics::RigidbodyConstraints::None;
  } else if (engine::physics::Rigidbody* body = RigidBodyComponent()) {
    // Loosen overwrote these three settings on the character's own body, so they return to the
    // stored defaults.
    body->useGravity = defaultUseGravity;
    body->isKinematic = defaultIsKinematic;
    body->constraints = defaultRigidbodyConstraint;
    // No ragdoll gets the body up: it stands upright where it lies, facing the way it faced.
    glm::vec3 facing = transform().forward();
    facing.y = 0.f;
    // A character facing straight down has forward (0, -1, 0), which flattens to a zero vector.
    // LookAt would then get no direction, so world +z is used.
    if (glm::length(facing) < 0.00001f) facing = glm::vec3(0.f, 0.f, 1.f);
    transform().LookAt(transform().position() + facing);
  }
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Release();
  DoRespawn(false);
}

// Ends a fall without a landing: no sound, no loss and no respawn. Clearing the flag also turns a
// late ground contact into a no-op.
void NPC::CancelFall() {
  StopRoutine(corFallingTimeOut);
  corFallingTimeOut = {};
  isFallingFloat = false;
  // With a ragdoll it was the hips that were loosened, so the character's own body has nothing to
  // restore.
  if (RagdollHips()) return;
  if (engine::physics::Rigidbody* body = RigidBodyComponent()) {
    body->useGravity = defaultUseGravity;
    body->isKinematic = defaultIsKinematic;
    body->constraints = defaultRigidbodyConstraint;
  }
}

// ---- Startle ----

void NPC::Startle() {
  if (InvincibleLoss(kInvincibleStartle)) return;
  if (IsBlockHit()) return;
  OnStartHit();
  engine::Log().info("reaction {}: Startle", gameObject().name());
  StartRoutine(IEStartle());
}

engine::Routine NPC::IEStartle() {
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Startle();
  co_await engine::Seconds{kStartleSeconds};
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
  // The loss is taken after the 1.83 s startle, not when it begins.
  AddHP(-kStartleLoss);
}

// ---- Slow ----

void NPC::SlowDown() {
  // A pending end is cancelled even when the character is already slow. If StopSlowDown ran 3 s
  // ago, this call keeps the slowness until StopSlowDown is called again and its 5 s pass.
  StopRoutine(corStopSlowDown);
  corStopSlowDown = {};
  if (isSlowingDown) return;
  isSlowingDown = true;
  engine::Log().info("reaction {}: SlowDown", gameObject().name());
  SlowDown(true);
}

void NPC::StopSlowDown() {
  // Repeated calls restart the 5 s instead of adding up, so a single end is pending at a time.
  StopRoutine(corStopSlowDown);
  corStopSlowDown = StartRoutine(IEStopSlowDown());
}

engine::Routine NPC::IEStopSlowDown() {
  co_await engine::Seconds{kSlowUndoSeconds};
  corStopSlowDown = {};
  SlowDown(false);
}

void NPC::SlowDown(bool slowDown) {
  for (engine::render::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::render::MeshRenderer>(false))
    for (const auto& m : r->materials())
      if (m) m->SetColor("_MyColor", slowColor);
  // Cleared as the recovery begins, not when it ends, so a new SlowDown during that second is
  // accepted and replaces the tween.
  if (!slowDown) isSlowingDown = false;
  slowTween.Kill();
  engine::Ref<NPC> self(this);
  slowTween = engine::tween::Float(slowDown ? 0.f : 1.f, slowDown ? 1.f : 0.f, kSlowTweenSeconds, [self](float x) {
                NPC* npc = self.Get();
                if (!npc) return;
                // Maps x to a speed share from 1 down to 0.1: x = 0 gives 1, x = 0.5 gives 0.55, x
                // = 1 gives 0.1. The character slows to a tenth but never stops from this alone.
                const float p = 0.9f * (1.f - x) + 0.1f;
                npc->SetSpeedFactor(SpeedEffect::Slow, p);
                if (NPCAnimation* anim = npc->npcAnimation.Get()) anim->SetAnimatorSpeedPercent(p);
                for (auto* r : npc->gameObject().GetComponentsInChildren<engine::render::MeshRenderer>(false))
                  for (const auto& m : r->materials())
                    if (m) m->SetFloat("_Shininess", x);
              }).SetTarget(this);
}

// ---- Scale ----

void NPC::BeScale(bool isScaleUp) {
  PlayAudio(StringConst::SOUND_SCALE_NPC);
  // Movement and animation stand still while the size changes; the tween's completion sets both
  // back to 1.
  SetSpeedFactor(SpeedEffect::Scale, 0.f);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->SetAnimatorSpeedPercent(0.f);
  scaleTween.Kill();
  engine::Ref<NPC> self(this);
  // The target is taken from defaultScale, not the current scale, so two scale-ups in a row still
  // end at 1.5 times the default and not at 2.25.
  scaleTween = engine::tween::Scale(transform(), defaultScale * (isScaleUp ? kScaleUp : kScaleDown), kScaleTweenSeconds)
                   .SetEase(engine::tween::Ease::InBounce)
                   .OnComplete([self] {
                     NPC* npc = self.Get();
                     if (!npc) return;
                     npc->SetSpeedFactor(SpeedEffect::Scale, 1.f);
                     if (NPCAnimation* anim = npc->npcAnimation.Get()) anim->SetAnimatorSpeedPercent(1.f);
                   });
  // Despite its name the flag is set for shrinking too; it means that a changed size is waiting to
  // be undone.
  isScalingUp = true;
  scalingTime = 0.f;
  engine::Log().info("reaction {}: BeScale {}", gameObject().name(), isScaleUp ? "up" : "down");
}

void NPC::UpdateScaleDown() {
  if (!isScalingUp) return;
  scalingTime += DeltaTime();
  // The 15 s count from the BeScale call, so they include the 1.5 s tween, and another BeScale
  // starts them again.
  if (scalingTime < kScaleHoldSeconds) return;
  isScalingUp = false;
  scalingTime = 0.f;
  scaleTween.Kill();
  scaleTween =
      engine::tween::Scale(transform(), defaultScale, kScaleBackSeconds).SetEase(engine::tween::Ease::InBounce);
}

// ---- The wind push ----

void NPC::BePushBack() {
  if (IsBlockHit()) return;
  SetActiveAgent(true);
  // A new gust restarts the window: one that comes 0.1 s into the first gives 0.3 s in all.
  // Without the stop, the older routine would clear the flag early.
  StopRoutine(corPushBack);
  corPushBack = StartRoutine(IEPushBack());
}

engine::Routine NPC::IEPushBack() {
  isBeingPushedBack = true;
  co_await engine::Seconds{kPushSeconds};
  isBeingPushedBack = false;
  corPushBack = {};
}

void NPC::UpdatePushBack() {
  if (!isBeingPushedBack) return;
  Player* p = player.Get();
  engine::nav::NavMeshAgent* a = agent();
  if (!p || !a) return;
  glm::vec3 d = transform().position() - p->transform().position();
  // Standing exactly on the player gives no direction, and normalizing a zero vector would yield
  // invalid numbers, so the push is zero for that frame.
  d = glm::length(d) < 0.00001f ? glm::vec3(0.f) : glm::normalize(d);
  a->Move(d * DeltaTime() * kPushSpeed);
}

// ---- Vomit and droppings ----

void NPC::BeVomit() {
  if (InvincibleLoss(kInvincibleVomit)) return;
  if (IsBlockHit()) return;
  OnStartHit();
  engine::Log().info("reaction {}: BeVomit", gameObject().name());
  StartRoutine(IEBeVomit());
}

engine::Routine NPC::IEBeVomit() {
  PlayEmoji(Emoji::Alert);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Vomit();
  co_await engine::Seconds{kVomitSeconds};
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
  AddHP(-kVomitLoss);
}

void NPC::HitByShit(int dame, int hitTime) {
  if (InvincibleLoss(kInvincibleShit)) return;
  if (IsBlockHit()) return;
  OnStartHit();
  engine::Log().info("reaction {}: HitByShit {}", gameObject().name(), dame);
  StartRoutine(IEHitByShit(dame, hitTime));
}

engine::Routine NPC::IEHitByShit(int dame, int hitTime) {
  SetPos(transform(), true);
  AddHP(-static_cast<float>(dame));
  if (_hpPercent > 0.f)
    if (NPCAnimation* anim = npcAnimation.Get()) anim->Hit();
  co_await engine::Seconds{1.0};
  // At least one round runs even for a hitTime of 0 or less. With hitTime 3 the losses are dame at
  // the start and then 3 × 10, one after each round.
  const int rounds = std::max(1, hitTime);
  for (int i = 0; i < rounds; ++i) {
    PlayEmoji(Emoji::Alert);
    if (NPCAnimation* anim = npcAnimation.Get()) anim->Vomit();
    co_await engine::Seconds{kVomitSeconds};
    // The anger starts only after the last round, so the chase does not overlap the vomiting.
    if (i == rounds - 1) StartRoutine(IEAngry([this] { ChasePlayer(); }));
    AddHP(-kVomitLoss);
  }
}

// ---- The electric plier ----

void NPC::Campuchia(InteractableObject* interactableObject) {
  if (InvincibleLoss(kInvinciblePlier)) return;
  if (IsBlockHit()) return;
  OnStartHit();
  engine::Log().info("reaction {}: Campuchia", gameObject().name());
  StartRoutine(IECampuchia(engine::Ref<InteractableObject>(interactableObject)));
}

engine::Routine NPC::IECampuchia(engine::Ref<InteractableObject> interactableObject) {
  co_await engine::Seconds{kPlierDelaySeconds};
  StartRoutine(IEElectricShockPrank());
  // The plier is looked up again after the 0.2 s wait, as it may have been destroyed meanwhile;
  // the shock runs either way.
  if (InteractableObject* plier = interactableObject.Get()) plier->gameObject().SetActive(true);
}

engine::Routine NPC::IEElectricShockPrank() {
  ElectricShock(true);
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(true);
  playerAudio->PlayAudio(StringConst::SOUND_ELECTRIC_SHOCK_NPC, true);
  StartHitDameByLaser();
  co_await engine::Seconds{kPlierShockSeconds};
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(false);
  playerAudio->StopAudio();
  ElectricShock(false);
  AfterElectricShock();
  StopHitDameByLaser();
}

void NPC::AfterElectricShock() {
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
}

// ---- The shock look ----

// The look swaps the body's materials once: turning it on while it is on keeps the materials
// stored when it went on, so the body's own always come back.
void NPC::ElectricShock(bool electricShock) {
  if (electricShock) {
    if (NPCAnimation* anim = npcAnimation.Get()) anim->SetAnimatorSpeed(0.f);
    SetSpeedFactor(SpeedEffect::Shock, 0.f);
    if (!isElectricShockLook) {
      isElectricShockLook = true;
      const std::shared_ptr<engine::render::Material> shock = engine::render::MaterialLibrary::Get(electricShockMat);
      for (engine::render::MeshRenderer* r :
           gameObject().GetComponentsInChildren<engine::render::MeshRenderer>(false)) {
        // Skeleton parts keep their own materials, since they are what shows during the shock.
        const bool isSkeleton = std::any_of(skeletonObject.begin(), skeletonObject.end(),
                                            [r](const auto& ref) { return ref.Get() == &r->gameObject(); });
        if (isSkeleton) continue;
        std::vector<std::shared_ptr<engine::render::Material>> own = r->sharedMaterials();
        const size_t slots = own.size();
        dictMat.emplace_back(r->Id(), std::move(own));
        // Each slot gets the shock material, so a mesh with three materials gets three copies of
        // the pointer and none of its parts keeps its old look.
        r->SetMaterials(std::vector<std::shared_ptr<engine::render::Material>>(slots, shock));
      }
    }
    for (const auto& ref : skeletonObject)
      if (engine::GameObject* bone = ref.Get()) bone->SetActive(true);
    // A repeated call replaces the running shake, so two shakes do not move the transform at once.
    electricShockTween.Kill();
    DoShake();
    return;
  }
  if (NPCAnimation* anim = npcAnimation.Get()) anim->SetAnimatorSpeed(1.f);
  SetSpeedFactor(SpeedEffect::Shock, 1.f);
  // Cleared before the tween is killed, because DoShake's completion starts another shake only
  // while this flag is set.
  isElectricShockLook = false;
  electricShockTween.Kill();
  // Renderers are stored by id and resolved here, so one destroyed during the shock is skipped. If
  // the look was not on, the list is empty and nothing is swapped.
  for (auto& [id, materials] : dictMat)
    if (auto* r = dynamic_cast<engine::render::MeshRenderer*>(engine::ResolveObject(id))) r->SetMaterials(materials);
  for (const auto& ref : skeletonObject)
    if (engine::GameObject* bone = ref.Get()) bone->SetActive(false);
  dictMat.clear();
}

// Each 0.2 s shake starts the next from its completion, so a 5 s shock is about 25 shakes in a
// row.
void NPC::DoShake() {
  engine::Ref<NPC> self(this);
  electricShockTween = engine::tween::ShakePosition(transform(), kShakeSeconds, glm::vec3(kShakeStrength), 10, 90, true)
                           .OnComplete([self] {
                             NPC* npc = self.Get();
                             if (npc && npc->isElectricShockLook) npc->DoShake();
                           });
}

// Only this character's own shock loop ends: it plays on the character's voice.
void NPC::ForceStopElectricShock() {
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(false);
  ElectricShock(false);
  playerAudio->StopAudio();
}

// ---- Skins ----

void NPC::OnChangeSkin(const std::any& data) {
  const std::string* category = std::any_cast<std::string>(&data);
  // Data that holds no string gives a null pointer here, and a name other than this character's is
  // ignored, so one message changes only characters of that name.
  if (!category || *category != gameObject().name()) return;
  NPCSkin* skin = npcSkin.Get();
  if (!skin) return;
  // The id comes from the saved preferences, not from the message, so it has to be saved before
  // the topic is sent.
  const int id = Prefs::SAVE_SKIN_(gameObject().name());
  skin->SetSkin(id);
  engine::Log().info("{} puts on skin {}", gameObject().name(), id);
}

engine::Routine NPC::IESetSwimSkin() {
  auto thawed = [this] { return !isFreezing; };
  co_await engine::Until{thawed};
  // Checked after the wait, because the character may have stopped swimming while it was frozen.
  if (!_IsSwimming) co_return;
  if (NPCSkin* skin = npcSkin.Get()) skin->SetSkin(swimSkinID);
}

}  // namespace game

/*
 * Moves the player's body once a frame from the joystick, the camera's heading and a vertical
 * velocity that gravity builds up. OnUpdate refreshes the ground state, then lets Climb use up the
 * frame or applies one step of walking or pushed motion plus gravity. Jumps and pushes set the
 * velocity and flags and make a first step themselves; later frames carry the arc until OnUpdate's
 * landing branch clears them. Changing state through the setters also updates the animator,
 * footsteps or hand buttons, while writing the underscored fields directly does not.
 */
#include "game/player/player_movement.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/methods.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerMovement);

namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};

// Gives a unit vector, or zero when the input is vertical, so a ray or push direction never
// becomes NaN.
glm::vec3 Horizontal(glm::vec3 v) {
  v.y = 0.f;
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : glm::vec3(0.f);
}

// The root itself counts as inside, so a collider on the player's own object is recognised as well
// as those on its children.
bool IsInside(const engine::Transform* t, const engine::Transform& root) {
  for (; t; t = t->parent())
    if (t == &root) return true;
  return false;
}

}  // namespace

void PlayerMovement::Describe(engine::Fields<PlayerMovement>& f) {
  f("rotateTransform", &PlayerMovement::rotateTransform)("monkeyModelTransform", &PlayerMovement::monkeyModelTransform)(
      "gorillaModelTransform", &PlayerMovement::gorillaModelTransform)(
      "renderTransform", &PlayerMovement::renderTransform)("normalPlayerAnimation", &PlayerMovement::normalPlayerAnimation)(
      "gorillaPlayerAnimation", &PlayerMovement::gorillaPlayerAnimation)("jumpButton", &PlayerMovement::jumpButton)(
      "groundCheck", &PlayerMovement::groundCheck)("joystick", &PlayerMovement::joystick)(
      "player", &PlayerMovement::player)("speed", &PlayerMovement::speed)("gravityScale", &PlayerMovement::gravityScale)(
      "climbEnterDistance", &PlayerMovement::climbEnterDistance)("climbMoveSpeed", &PlayerMovement::climbMoveSpeed)(
      "releaseLookAngle", &PlayerMovement::releaseLookAngle)(
      "desiredClimbDistance", &PlayerMovement::desiredClimbDistance)(
      "modelRotateSmoothing", &PlayerMovement::modelRotateSmoothing)("wallJumpLockTime", &PlayerMovement::wallJumpLockTime)(
      "wallMask", &PlayerMovement::wallMask)("groundMask", &PlayerMovement::groundMask)(
      "modelTransformRotateLocalPos", &PlayerMovement::modelTransformRotateLocalPos)(
      "modelTransformRenderLocalPos", &PlayerMovement::modelTransformRenderLocalPos);
}

void PlayerMovement::RegisterMethods(engine::MethodBuilder<PlayerMovement>& b) {
  b.Method("Jump", &PlayerMovement::Jump)
      .Method("BounceByTrampoline", &PlayerMovement::BounceByTrampoline)
      .Method("Swim", &PlayerMovement::Swim)
      .Method("SetJumpFactor", &PlayerMovement::SetJumpFactor);
}

void PlayerMovement::Start() {
  Super::Start();
  if (engine::ui::Button* b = jumpButton.Get()) b->onClick.AddListener(this, [this] { Jump(); });
}

bool PlayerMovement::isGorilla() const {
  const Player* p = player.Get();
  return p && p->isGorilla();
}

float PlayerMovement::speedUp() const { return isGorilla() ? kGorillaSpeedUp : 1.f; }

float PlayerMovement::Dt() const { return static_cast<float>(gameObject().world().time().deltaTime); }

// Chosen anew on each call, so a change of form takes effect at once. It is null when that form's
// reference is empty, which is why callers test it.
PlayerAnimation* PlayerMovement::playerAnimation() const {
  return isGorilla() ? gorillaPlayerAnimation.Get() : normalPlayerAnimation.Get();
}

engine::Transform* PlayerMovement::modelTransform() const {
  return isGorilla() ? gorillaModelTransform.Get() : monkeyModelTransform.Get();
}

// Looked up on first use and kept. While none is found, the lookup is repeated on each call.
engine::physics::CharacterController* PlayerMovement::characterController() {
  if (!controller_) controller_ = engine::Ref<engine::physics::CharacterController>(
                        GetComponent<engine::physics::CharacterController>());
  return controller_.Get();
}

// ---- Properties ----

void PlayerMovement::CanMove(bool value) {
  canMove_ = value;
  if (auto* input = engine::input::InputSystem::Find(gameObject().world()))
    if (engine::input::VirtualJoystick* stick = input->FindJoystick(joystick)) stick->SetEnabled(value);
  if (!value) StopMoveAudio();
}

void PlayerMovement::isFalling(bool value) {
  isFalling_ = value;
  if (PlayerAnimation* anim = playerAnimation()) anim->Fall(value);
}

// Footsteps resume on landing only if the player is moving, out of the water and not already heard
// walking. Leaving the ground silences them, except during a climb, where a running loop is left
// alone.
void PlayerMovement::isGrounded(bool value) {
  isGrounded_ = value;
  if (value) {
    if (isMoving && !isSwimming && !isWalkAudioPlaying()) StartMoveAudio();
  } else if (!isClimbing_) {
    StopMoveAudio();
  }
}

// Climbing takes the hands: the attack and throw or drop buttons go away with the climb and are
// asked for again when it ends.
void PlayerMovement::isClimbing(bool value) {
  isClimbing_ = value;
  if (PlayerAnimation* anim = playerAnimation()) anim->SetClimb(value);
  if (Player* p = player.Get()) {
    p->SetActiveAttackButton(!value);
    if (PlayerInteraction* hands = p->playerInteraction()) hands->SetActiveThrowDropButton(!value);
  }
}

// ---- The per-frame step ----

void PlayerMovement::OnUpdate() {
  // A locked player skips the whole step, gravity and ground check included, so velocity and flags
  // stay as they are until movement is allowed again.
  if (!canMove_) return;
  const float dt = Dt();
  glm::vec2 stick(0.f);
  if (auto* input = engine::input::InputSystem::Find(gameObject().world()))
    if (engine::input::VirtualJoystick* j = input->FindJoystick(joystick)) stick = j->Direction();
  PlayerAnimation* anim = playerAnimation();
  if (anim) {
    anim->SetMoveLeft(stick.x < -0.1f);
    anim->SetMoveRight(stick.x > 0.1f);
  }

  // Turned by the camera, then flattened without renormalising: looking down slows the walk.
  glm::quat view(1.f, 0.f, 0.f, 0.f);
  if (engine::render::Camera* cam = engine::render::Camera::main()) {
    view = cam->transform().rotation();
  } else if (engine::Transform* pivot = rotateTransform.Get()) {
    view = pivot->rotation();
  }
  // The stick's up is the view's forward (+Z) and its right the view's right (+X).
  glm::vec3 move = view * glm::vec3(stick.x, 0.f, stick.y);
  // With the view pitched 60 degrees down, a full forward stick keeps a horizontal length of cos
  // 60 = 0.5, so the player walks at half speed.
  move.y = 0.f;

  // This compares the squared length, so the limit is a length of 0.00001. A stick pushed forward
  // while looking straight down also counts as standing still.
  const bool still = glm::dot(move, move) < 1e-10f;
  if (still && isMoving) {
    isMoving = false;
    StopMoveAudio();
    if (anim) anim->Move(false);
  } else if (!still && !isMoving) {
    isMoving = true;
    if (anim) anim->Move(true);
    if (!isSwimming && !isWalkAudioPlaying()) StartMoveAudio();
  }

  GroundCheck();

  if (!isClimbing_ && !isWallJumping) TryEnterClimb(stick);
  // True means Climb has already moved the body. False means the climb has just ended, and the
  // ordinary step below runs in the same frame with whatever velocity the ending left.
  if (isClimbing_ && Climb(stick)) return;

  // A push replaces the stick until landing rather than adding to it, and it is scaled by the same
  // speed, so the length of forceDirection matters.
  glm::vec3 step = (beingPushed ? forceDirection : move) * dt * speed * speedUp();
  if (!isClimbing_) playerVelocity.y += dt * gravityValue * gravityScale * kGravityMultiplier;
  step.y += playerVelocity.y * dt;
  MoveBody(step);

  // Only a downward velocity counts as landing: just after take-off the ground box may still touch
  // the floor, and a rising jump must not be cancelled by that. On level ground this runs each
  // frame and keeps gravity from piling up.
  if (playerVelocity.y < 0.f && isGrounded_) {
    isJumping = false;
    if (isFalling_) {
      isFalling(false);
      RestoreCarryPose();
      PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
      const bool emptyHands = !hands || !hands->targetInteractingObject;
      // Reads the impact speed, so it has to come before the velocity is zeroed below. An object
      // still on its way into the hand also rules out the slam.
      if (isGorilla() && emptyHands && playerVelocity.y < -kSlamSpeed) {
        if (anim) anim->Slam();
        engine::Log().info("player: gorilla slam at {:.1f} m/s", -playerVelocity.y);
      }
    }
    beingPushed = false;
    playerVelocity.y = 0.f;
  }
}

// Without an enabled controller the position is shifted directly by the same motion.
void PlayerMovement::MoveBody(glm::vec3 motion) {
  engine::physics::CharacterController* controller = characterController();
  if (controller && controller->enabled()) {
    controller->Move(motion);
  } else {
    transform().SetPosition(transform().position() + motion);
  }
}

// With no groundCheck set the answer is no ground, which GroundCheck takes as a fall and Climb as
// no floor to step down to.
bool PlayerMovement::GroundBelow(float distance) const {
  const engine::Transform* feet = groundCheck.Get();
  if (!feet) return false;
  return engine::physics::Raycast(feet->position(), -kUp, distance, static_cast<uint32_t>(groundMask),
                                  engine::physics::TriggerRule::Ignore)
      .has_value();
}

void PlayerMovement::GroundCheck() {
  if (isClimbing_) {
    isGrounded_ = false;
    return;
  }
  const engine::Transform* feet = groundCheck.Get();
  const glm::vec3 at = feet ? feet->position() : transform().position();
  const bool grounded =
      engine::physics::CheckBox(at, {0.2f, 0.1f, 0.2f}, glm::quat(1.f, 0.f, 0.f, 0.f),
                                static_cast<uint32_t>(groundMask), engine::physics::TriggerRule::Ignore);
  // Everything below reacts to a change of contact, not to the contact itself, so the setter and
  // its audio run once per landing or departure.
  if (grounded == isGrounded_) return;
  if (grounded) {
    // Brings back the throw or drop button that BounceByTrampoline hid for the flight.
    if (isJumpTrampoline) {
      isJumpTrampoline = false;
      if (Player* p = player.Get())
        if (PlayerInteraction* hands = p->playerInteraction()) hands->SetActiveThrowDropButton(true);
    }
  } else if (!GroundBelow(kFallRay)) {
    isFalling(true);
  }
  isGrounded(grounded);
}

void PlayerMovement::RestoreCarryPose() {
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  // targetInteractingObject is set from the start of a pick-up, so IsCarrying is needed too: an
  // object not yet attached gets no carry pose.
  const InteractableObject* held = hands && hands->IsCarrying ? hands->targetInteractingObject.Get() : nullptr;
  PlayerAnimation* anim = playerAnimation();
  if (!held || !anim) return;
  held->size == InteractableObjectSize::Heavy ? anim->Carry() : anim->PickUp();
}

// ---- Jumps and pushes ----

void PlayerMovement::Jump() {
  // isJumping stays set until landing or a new climb, which rules out a second jump in the air.
  if (isJumping || !canMove_) return;
  if (isGorilla())
    if (PlayerAnimation* anim = playerAnimation()) anim->Jump();
  if (isClimbing_) {
    // A jump on a wall lets go of it; the lock keeps the stick held forward from grabbing the
    // same wall again at once.
    ExitClimb();
    StartWallJumpLock();
    return;
  }
  if (!isGrounded_) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_JUMP);
  engine::Log().info("player: jumps");
  Bounce(isGorilla() ? kGorillaJump : kMonkeyJump);
}

void PlayerMovement::Bounce(float value) {
  isJumping = true;
  // Set even on the way up, because the landing branch restores the carry pose and tests for the
  // slam only while isFalling_ holds.
  isFalling(true);
  isGrounded_ = false;
  StopMoveAudio();
  // Needs a negative gravityValue. OnUpdate's gravity contains the same gravityScale, so it
  // cancels out of the height: the rise is about jumpFactor * value / (2 * kGravityMultiplier). A
  // larger gravityScale makes the jump faster, not higher.
  playerVelocity.y = std::sqrt(jumpFactor * value * gravityScale * -gravityValue);
  MoveBody(playerVelocity * Dt());
}

void PlayerMovement::BounceByTrampoline() {
  isJumpTrampoline = true;
  if (Player* p = player.Get())
    if (PlayerInteraction* hands = p->playerInteraction()) hands->SetActiveThrowDropButton(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_BOUNCE_SPRING);
  engine::Log().info("player: trampoline bounce");
  Bounce(kTrampolineBounce);
}

// The direction is used as given, not normalised: a vector of length 2 pushes twice as fast as one
// of length 1. The fall state is left as it was.
void PlayerMovement::BePushed(glm::vec3 direction, float jumpForce) {
  isJumping = true;
  isGrounded_ = false;
  if (!isClimbing_) StopMoveAudio();
  forceDirection = direction;
  beingPushed = true;
  playerVelocity.y = std::sqrt(-gravityValue * jumpForce);
  MoveBody(playerVelocity * Dt());
}

void PlayerMovement::BeHittedWhileClimb() {
  // Copied first because ExitClimb zeroes climbNormal, which would leave a push with no direction.
  const glm::vec3 away = climbNormal;
  ExitClimb();
  isJumping = true;
  isGrounded_ = false;
  isFalling(true);
  beingPushed = true;
  forceDirection = away;
  playerVelocity.y = std::sqrt(-gravityValue);
  MoveBody(playerVelocity * Dt());
  StartWallJumpLock();
}

void PlayerMovement::JumpLadder(glm::vec3 direction) {
  // Has to come first: ExitClimb zeroes playerVelocity and would wipe out the vault's upward speed
  // set below.
  ExitClimb();
  isJumping = true;
  isGrounded_ = false;
  isFalling(true);
  forceDirection = direction;
  beingPushed = true;
  playerVelocity.y = std::sqrt(-gravityValue * kVaultForce);
  MoveBody(playerVelocity * Dt());
  StartWallJumpLock();
  engine::Log().info("player: vaults over the top of a wall");
}

void PlayerMovement::ResetJumping() {
  isJumping = false;
  playerVelocity = glm::vec3(0.f);
  isFalling(false);
  isGrounded(true);
}

void PlayerMovement::StartWallJumpLock() {
  // A lock already running is stopped first; otherwise its end would clear isWallJumping before
  // the new lock's time is up.
  StopRoutine(wallJumpLock_);
  wallJumpLock_ = StartRoutine(IEWallJumpLock());
}

engine::Routine PlayerMovement::IEWallJumpLock() {
  isWallJumping = true;
  co_await engine::Seconds(wallJumpLockTime);
  playerVelocity.x = 0.f;
  playerVelocity.z = 0.f;
  isWallJumping = false;
}

// ---- Climbing ----

namespace {

// The first non-trigger hit along a ray that is not part of the player's own body.
std::optional<engine::physics::RaycastHit> FirstHit(const engine::Transform& self, glm::vec3 origin, glm::vec3 dir,
                                                   float distance, uint32_t mask) {
  // The ray tests all layers and the mask is applied to the nearest hit alone. A crate 0.3 m away
  // on another layer therefore hides a wall at 0.5 m, and the result is no hit.
  std::optional<engine::physics::RaycastHit> best;
  for (const engine::physics::RaycastHit& hit :
       engine::physics::RaycastAll(origin, dir, distance, engine::physics::kAllLayers,
                                   engine::physics::TriggerRule::Ignore)) {
    if (!hit.collider || IsInside(&hit.collider->transform(), self)) continue;
    if (!best || hit.distance < best->distance) best = hit;
  }
  if (best && !(mask & (1u << static_cast<unsigned>(best->collider->gameObject().layer())))) return std::nullopt;
  return best;
}

}  // namespace

void PlayerMovement::TryEnterClimb(glm::vec2 stick) {
  if (!canMove_ || stick.y <= kStickClimb || !rotateTransform) return;
  // Only a Heavy object in the hands prevents climbing; smaller held objects are carried along.
  if (Player* p = player.Get())
    if (PlayerInteraction* hands = p->playerInteraction(); hands && hands->IsCarrying)
      if (const InteractableObject* held = hands->targetInteractingObject.Get();
          held && held->size == InteractableObjectSize::Heavy)
        return;
  const glm::vec3 facing = Horizontal(rotateTransform->forward());
  const auto hit = FirstHit(transform(), rotateTransform->position() + kUp * 0.01f, facing, climbEnterDistance,
                            static_cast<uint32_t>(wallMask));
  if (!hit) return;
  climbHit = hit;
  climbNormal = hit->normal;
  isClimbing(true);
  isGrounded_ = false;
  isFalling(false);
  isJumping = false;
  playerVelocity = glm::vec3(0.f);
  if (hit->collider) {
    glm::vec3 back = facing;
    if (engine::render::Camera* cam = engine::render::Camera::main()) back = Horizontal(cam->transform().forward());
    // Sets the body back from the wall along the view's heading and keeps its height. Facing +Z at
    // a wall at z = 10 with a distance of 0.5, the body goes to z = 9.5.
    glm::vec3 at = hit->point - back * desiredClimbDistance;
    at.y = transform().position().y;
    engine::physics::CharacterController* controller = characterController();
    if (controller) controller->SetEnabled(false);
    transform().SetPosition(at);
    if (controller) controller->SetEnabled(true);
  }
  engine::Log().info("player: starts climbing");
}

bool PlayerMovement::Climb(glm::vec2 stick) {
  const float dt = Dt();
  const glm::vec3 facing = Horizontal(rotateTransform->forward());
  const glm::vec3 origin = transform().position();
  const uint32_t mask = static_cast<uint32_t>(wallMask);
  // The top and angle tests run only while the stick is moved, so a player hanging still can look
  // around without letting go.
  if (glm::dot(stick, stick) >= 1e-10f) {
    // Two rays tell the endings apart. If the upper one misses and the lower one hits, this is the
    // wall's top edge and the player vaults; if both miss, the wall has run out and the player
    // drops.
    if (!FirstHit(transform(), origin + kUp * kClimbTopRise, facing, climbEnterDistance, mask)) {
      if (FirstHit(transform(), origin, facing, climbEnterDistance, mask)) {
        JumpLadder(facing);
      } else {
        ExitClimb();
        StartWallJumpLock();
      }
      return false;
    }
    // The body pivot only turns about the vertical, so the horizontal facing is its full forward:
    // looking up or down a wall never lets go of it.
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(facing, -climbNormal), -1.f, 1.f)));
    // Facing the wall squarely gives 0 degrees and looking along it gives 90. The clamp above
    // keeps a dot product rounded past 1 from turning acos into NaN.
    if (angle > releaseLookAngle) {
      ExitClimb();
      return false;
    }
  }
  isGrounded_ = false;
  playerVelocity = glm::vec3(0.f);
  isFalling(false);
  if (const auto hit = FirstHit(transform(), rotateTransform->position() + kUp * 0.1f, facing,
                                climbEnterDistance + 0.05f, mask)) {
    // Refreshing the normal each frame lets the climb follow a wall that bends. When this ray
    // misses, the last normal stays in use.
    climbHit = hit;
    climbNormal = hit->normal;
  } else if (!climbHit) {
    ExitClimb();
    return false;
  }
  if (engine::Transform* model = modelTransform(); model && renderTransform) {
    // Moved once per climb from the turning pivot to renderTransform, so the model can keep facing
    // the wall while the view turns.
    if (model->parent() != renderTransform.Get()) {
      model->SetParent(renderTransform.Get(), false);
      model->SetLocalPosition(modelTransformRenderLocalPos);
    }
    const glm::quat into = glm::quatLookAtLH(-climbNormal, kUp);
    // The share of the remaining turn grows with the frame time: 0.02 s at a smoothing of 10
    // covers 0.2 of it. The cap at 1 stops a long frame from overshooting.
    model->SetRotation(glm::slerp(model->rotation(), into, std::min(1.f, dt * modelRotateSmoothing)));
  }
  // For a wall normal of (0, 0, -1) the cross product is (-1, 0, 0), so after the minus sign a
  // stick pushed right moves toward +X, the climber's right.
  glm::vec3 dir = kUp * stick.y - glm::normalize(glm::cross(kUp, climbNormal)) * stick.x;
  if (glm::length(dir) > 1.f) dir = glm::normalize(dir);
  if (stick.y < -0.5f && GroundBelow(kClimbDismountRay)) {
    // The extra 0.1 downward brings the feet closer to the floor before letting go, so the next
    // ground check can find it.
    MoveBody(dir * climbMoveSpeed * dt - kUp * 0.1f);
    ExitClimb();
    return true;
  }
  MoveBody(dir * climbMoveSpeed * dt);
  return true;
}

// Clears the normal and velocity, so callers read the normal before this and set a new velocity
// after it. The player counts as falling until the landing branch runs.
void PlayerMovement::ExitClimb() {
  if (engine::Transform* model = modelTransform(); model && rotateTransform) {
    model->SetParent(rotateTransform.Get(), false);
    model->SetLocalPosition(modelTransformRotateLocalPos);
    model->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  }
  isClimbing(false);
  isFalling(true);
  climbNormal = glm::vec3(0.f);
  playerVelocity = glm::vec3(0.f);
  RestoreCarryPose();
}

// ---- Swimming and footsteps ----

void PlayerMovement::Swim(bool swim) {
  isSwimming = swim;
  if (PlayerAnimation* anim = playerAnimation()) anim->Swim(swim);
  if (swim) {
    StopMoveAudio();
  } else if (isMoving && !isWalkAudioPlaying()) {
    StartMoveAudio();
  }
  engine::Log().info("player: {}", swim ? "swims" : "stops swimming");
}

void PlayerMovement::SetActiveJumpButton(bool active) {
  if (engine::ui::Button* b = jumpButton.Get()) b->gameObject().SetActive(active);
}

// Callers check isWalkAudioPlaying first: a second start would overwrite the handle, and
// StopMoveAudio could no longer stop the first loop.
void PlayerMovement::StartMoveAudio() { corPlayWalkAudio_ = StartRoutine(IEPlayWalkAudio()); }

void PlayerMovement::StopMoveAudio() {
  StopRoutine(corPlayWalkAudio_);
  corPlayWalkAudio_ = engine::RoutineHandle{};
}

engine::Routine PlayerMovement::IEPlayWalkAudio() {
  for (;;) {
    if (PlayerAnimation* anim = playerAnimation()) anim->PlayWalkAudio();
    co_await engine::Seconds(kFirstStepSeconds);
    // The animator is fetched again after the wait, since the player may have changed form in the
    // meantime.
    if (PlayerAnimation* anim = playerAnimation()) anim->PlayWalkAudio();
    co_await engine::Seconds(kSecondStepSeconds);
  }
}

}  // namespace game

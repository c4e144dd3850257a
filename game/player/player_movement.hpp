#pragma once
// The player's locomotion: walking under the "movement" joystick relative to the camera, falling
// under a strong gravity (4 g), jumping, bouncing on trampolines, being pushed by hits, climbing
// walls of the climbable layers (with a vault over the top and a drop at the bottom), swimming
// (animation only) and the footsteps. It has no per-frame step of its own: the player's runs it.
// The body moves through the character controller, or by position while the controller is off.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/collision.hpp"
#include "engine/ui/button.hpp"

namespace game {

class Player;
class PlayerAnimation;

class PlayerMovement : public engine::Component {
  LW_COMPONENT(PlayerMovement, engine::Component)

 public:
  static constexpr float kGravityMultiplier = 4.f;   // the effective gravity is 4 g
  static constexpr float kGorillaSpeedUp = 1.3f;
  static constexpr float kMonkeyJump = 15.f;         // jump strengths (m²/s² ÷ g), about 1.9 m and 3.75 m
  static constexpr float kGorillaJump = 30.f;
  static constexpr float kTrampolineBounce = 15.f;
  static constexpr float kVaultForce = 6.f;          // √(g × 6) = 7.67 m/s up over the top of a wall
  static constexpr float kSlamSpeed = 6.f;           // m/s downward: the gorilla slams when landing faster
  static constexpr float kFallRay = 0.3f;            // m of ground below the feet that is not a fall
  static constexpr float kStickClimb = 0.3f;         // stick forward needed to start a climb
  static constexpr float kClimbTopRise = 1.3f;       // m, height of the top test ray
  static constexpr float kClimbDismountRay = 0.5f;   // m of ground below that lets a climber step off
  static constexpr float kFirstStepSeconds = 0.625f;  // footstep rhythm
  static constexpr float kSecondStepSeconds = 0.5833333f;

  // ---- Editor values ----
  engine::Ref<engine::Transform> rotateTransform;  // the body pivot that turns with the view; forward = facing
  engine::Ref<engine::Transform> monkeyModelTransform, gorillaModelTransform;
  engine::Ref<engine::Transform> renderTransform;  // the model's parent while climbing
  engine::Ref<PlayerAnimation> normalPlayerAnimation, gorillaPlayerAnimation;
  engine::Ref<engine::ui::Button> jumpButton;
  engine::Ref<engine::Transform> groundCheck;  // the point at the feet where the ground is tested
  std::string joystick = "movement";           // the movement joystick's name
  engine::Ref<Player> player;
  float speed = 4.f;                  // m/s walking
  float gravityScale = 1.f;
  float climbEnterDistance = 1.f;     // m, length of the wall rays
  float climbMoveSpeed = 2.f;         // m/s on a wall
  float releaseLookAngle = 65.f;      // degrees: turning further from the wall lets go
  float desiredClimbDistance = 0.5f;  // m kept from the wall when a climb starts
  float modelRotateSmoothing = 10.f;  // per second, the model turning to face the wall
  float wallJumpLockTime = 0.2f;      // s without climbing after leaving a wall
  int wallMask = 0;                   // climbable layers, a bit per layer
  int groundMask = 0;                 // ground layers, a bit per layer
  glm::vec3 modelTransformRotateLocalPos{0.f, -1.5f, 0.f};  // the model under rotateTransform
  glm::vec3 modelTransformRenderLocalPos{0.f, -0.5f, 0.f};  // the model under renderTransform while climbing

  static void Describe(engine::Fields<PlayerMovement>& f);
  static void RegisterMethods(engine::MethodBuilder<PlayerMovement>& b);

  // ---- State ----
  static constexpr float gravityValue = -9.81f;
  bool isMoving = false;
  bool isJumping = false;
  float jumpFactor = 1.f;
  glm::vec3 playerVelocity{0.f};
  std::optional<engine::physics::RaycastHit> climbHit;
  glm::vec3 climbNormal{0.f};  // away from the wall; zero when not climbing
  bool isSwimming = false;
  bool beingPushed = false;
  glm::vec3 forceDirection{0.f};
  bool isWallJumping = false;
  bool isJumpTrampoline = false;

  void Start() override;

  // The per-frame step, run by the player's, only while CanMove.
  virtual void OnUpdate();

  bool CanMove() const { return canMove_; }
  void CanMove(bool value);
  bool isFalling() const { return isFalling_; }
  void isFalling(bool value);
  bool isGrounded() const { return isGrounded_; }
  void isGrounded(bool value);
  bool isClimbing() const { return isClimbing_; }
  void isClimbing(bool value);
  float speedUp() const;

  void Jump();
  void Bounce(float value);
  void BounceByTrampoline();
  void SetJumpFactor(float value) { jumpFactor = value; }
  void BePushed(glm::vec3 direction, float jumpForce);
  void BeHittedWhileClimb();
  void JumpLadder(glm::vec3 direction);
  void ResetJumping();
  void Swim(bool swim);
  void SetActiveJumpButton(bool active);
  void StopMoveAudio();
  bool isWalkAudioPlaying() const { return IsRoutineRunning(corPlayWalkAudio_); }

  PlayerAnimation* playerAnimation() const;
  engine::Transform* modelTransform() const;
  engine::physics::CharacterController* characterController();

 private:
  void MoveBody(glm::vec3 motion);
  void GroundCheck();
  bool GroundBelow(float distance) const;
  void TryEnterClimb(glm::vec2 stick);
  bool Climb(glm::vec2 stick);  // false when the climb ended and the walking step runs
  void ExitClimb();
  void RestoreCarryPose();
  void StartWallJumpLock();
  void StartMoveAudio();
  engine::Routine IEPlayWalkAudio();
  engine::Routine IEWallJumpLock();
  bool isGorilla() const;
  float Dt() const;

  bool canMove_ = true;
  bool isFalling_ = false;
  bool isGrounded_ = true;
  bool isClimbing_ = false;
  engine::Ref<engine::physics::CharacterController> controller_;
  engine::NotCopied<engine::RoutineHandle> corPlayWalkAudio_;
  engine::NotCopied<engine::RoutineHandle> wallJumpLock_;
};

}  // namespace game

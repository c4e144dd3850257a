#pragma once
// The one player in the scene: the monkey, which turns into a gorilla for 30 s when its anger
// meter is full. It holds the references to the player's parts and decides what concerns the
// whole body: which form is active, being hit and pushed, dying and reviving, sitting on a seat
// and standing up, turning the view, switching the player's input, and the worn equipment.
// Its per-frame step (run by the entity manager) is the movement's.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/input/camera_drag_rotate.hpp"
#include "engine/render/pitch_yaw_controller.hpp"

namespace game {

class Equipment;
class PlayerAudio;
class PlayerInteraction;
class PlayerMovement;
class PlayerStat;
class QuestControl;

class Player : public engine::Component {
  LW_COMPONENT(Player, engine::Component)

 public:
  static constexpr float kWindUpSeconds = 1.6f;   // s of game time from the button to the gorilla
  static constexpr float kGorillaSeconds = 30.f;  // s of game time as the gorilla
  static constexpr float kGorillaDamage = 0.2f;   // share of a hit's damage the gorilla takes
  static constexpr float kHitPush = 0.7f;         // jump force of a hit's push
  static constexpr int kHitAnger = 3;
  static constexpr float kReviveHealth = 15.f;      // health after a revive without the ad
  static constexpr double kDeathWaitSeconds = 2.0;  // s of real time before the revive popup

  // ---- Editor values ----
  engine::Ref<engine::input::CameraDragRotate> cameraRotate;  // the view's drag input
  engine::Ref<engine::render::PitchYawController> cameraPitch;
  engine::Ref<engine::GameObject> renderableObject;  // the visible body, hidden by a prank camera cut
  engine::Ref<PlayerMovement> playerMovement;
  engine::Ref<PlayerInteraction> normalPlayerInteraction;   // the monkey's hands
  engine::Ref<PlayerInteraction> gorillaPlayerInteraction;  // the gorilla's hands
  engine::Ref<PlayerStat> playerStat;
  engine::Ref<QuestControl> questControl;
  engine::Ref<PlayerAudio> playerAudio;
  engine::Ref<engine::Transform> respawnPos;  // where a revive without the ad puts the player
  // The forms' first-person cameras at their eyes, each with its hand model and hand anchors; the
  // view (cameraPitch) pitches the one of the form in play.
  engine::Ref<engine::GameObject> camMonkey, camGorilla;
  engine::Ref<engine::GameObject> camDeadMonkey, camDeadGorilla;  // the death cameras

  // ---- State ----
  float defaultPitchMin = 0.f, defaultPitchMax = 0.f;  // the view's limits taken at the first frame
  bool IsPlayerOnTree = false;
  bool IsPlayerOnRooftop = false;
  glm::vec3 positionBeforeSit{0.f}, rotationBeforeSit{0.f};
  float lastPitch = 0.f, lastYaw = 0.f;
  bool IsSitting = false;                                     // seated on a seat
  engine::NotCopied<std::function<void()>> OnForceStandUp;    // stands the player up at once; set while seated
  engine::NotCopied<engine::RoutineHandle> corStopTransform;  // the running 30 s gorilla timer

  static void Describe(engine::Fields<Player>& f);
  static void RegisterMethods(engine::MethodBuilder<Player>& b);

  void Start() override;

  bool isGorilla() const { return isGorilla_; }
  void isGorilla(bool value);
  bool isDead() const { return isDead_; }
  bool isTransforming() const { return IsRoutineRunning(transformRoutine_); }
  // The hands of the form in play: the gorilla's while it is the gorilla, else the monkey's.
  PlayerInteraction* playerInteraction() const;
  engine::GameObject* currentCamera() const;

  // The per-frame step, run by the entity manager: the movement's per-frame step.
  void OnUpdate();
  // The attack button, the anger meter, the movement's joystick and the camera drag, all on or off.
  void SetEnableInput(bool enable);
  void SetActiveAttackButton(bool active);
  void SetCanMove(bool value);
  void SetCanRotate(bool value);
  void ForceEnableInput();
  void ToggleCharacterController(bool enabled);
  void TeleportTo(glm::vec3 position);
  void RotateTo(glm::vec3 direction);
  void DoRotateTo(glm::vec3 direction, float duration);
  void LookAtTransform(engine::Transform* target);
  void LockCameraPitch(bool lock);
  void SetPlayerOnTree(bool value);
  void SetPlayerOnRooftop(bool value);

  // Takes a hit of `dame` pushed along `hitDirection`; `callback` runs once the hit is over.
  void Hit(int dame, std::function<void()> callback, glm::vec3 hitDirection);
  void Dead();
  void Revive(bool withMaxHP);
  void Transform(bool toGorilla);

  void SitDown(engine::Transform* sitPos1, engine::Transform* sitPos2, std::function<void()> OnSit,
               std::function<void()> OnStandUp, bool dropCarryObject, bool forceStandUp);
  void StandUp(engine::Transform* sitPos1, engine::Transform* sitPos2, std::function<void()> OnStandUp,
               bool isForceStandUp);
  bool isStandingUp() const { return standingUp_; }

  // Wears `item`: what was worn is taken off and dropped first, then `item`'s OnEquip runs.
  void Equip(Equipment* item);
  // Takes off the worn item: its OnUnequip, then it is put back at the right hand and dropped
  // along the camera's view, with the landing check.
  void DropEquiped();
  Equipment* equipedObject() const;

 private:
  engine::Routine IEHit(int dame, std::function<void()> callback, glm::vec3 hitDirection);
  engine::Routine IEDead();
  engine::Routine IETransform(bool toGorilla);
  engine::Routine IEStopTransform();
  void SpawnAppearEffect();
  void FinishStandUp();

  bool isGorilla_ = false;
  bool isDead_ = false;
  bool standingUp_ = false;
  engine::Ref<engine::Component> equipedObject_;  // the Equipment worn
  engine::NotCopied<engine::RoutineHandle> transformRoutine_;
};

// The scene's player through the game manager's entity manager; null without either.
Player* ScenePlayer();

}  // namespace game

#pragma once
// The lock of the pig pen, a prank at its place whose target is Grandpa: the player opens it, the
// pen's door swings open, the lock drops and the presentation cuts to Grandpa's pig prank; when
// it ends the animals go home, their droppings vanish and the lock closes again. Whenever no
// prank runs, the lock shuts the pen's door once no character is within 3 m of it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class ChickenGroup;
class Door;
class NPC;
class PlayerAudio;

class ChickenCoopDoor : public InteractableObject {
  LW_COMPONENT(ChickenCoopDoor, InteractableObject)

 public:
  engine::Ref<NPC> targetNPC;                               // scene: Grandpa, the prank's target
  engine::Ref<engine::GameObject> camPrank;                 // scene: the prank camera
  engine::Ref<engine::animation::Animator> animator;        // scene: the pen gate's animator ("Open", "Close")
  engine::Ref<PlayerAudio> playerAudio;                     // scene: the door's voice; may be empty
  engine::Ref<Door> thisDoor;                               // scene: the pen's door
  engine::Ref<ChickenGroup> chickenGroup;                   // scene: the pen animals
  engine::Ref<engine::animation::Animator> lockerAnimator;  // scene: the lock's animator ("Open", "Close")
  engine::Ref<engine::physics::Rigidbody> lockerRigidBody;  // scene: kinematic while locked, dropped when opened
  glm::vec3 lockerDefaultPos{0.f};                          // the lock's position at the first frame
  glm::quat lockerDefaultRot{1.f, 0.f, 0.f, 0.f};           // the lock's rotation at the first frame
  bool isInPrank = false;                                   // from the opening until the prank's end

  static constexpr float kCloseReach = 3.f;  // m round the lock kept free of characters before the door shuts

  static void Describe(engine::Fields<ChickenCoopDoor>& f);
  static void RegisterMethods(engine::MethodBuilder<ChickenCoopDoor>& m);

  void Start() override;
  void Use() override;
  void Update() override;
  // Invoked once by Grandpa when his prank routine ends.
  void OnPrankDone();
  void ResetPrankObject();
  // The gate opens or closes, with the door's sound.
  void SetOpenClose(bool open);
  void ClosePortal() {}

  engine::Routine IEOpen();
  engine::Routine IEClose();

 private:
  void PlayOnVoice(const char* sound);
  // A character (any collider on the layer "NPC", trigger volumes too) within kCloseReach.
  bool AnyCharacterNear();
};

}  // namespace game

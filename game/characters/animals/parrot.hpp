#pragma once
// The house's parrot on its perch in the cage: one of two kinds set on the scene object. An
// idle-action bird plays a random idle animation every 10 s and cannot be used; a waving bird waves
// every 3 to 6 s and talks when the player uses it. In Mother's cage prank the freed bird flies at
// a point, swoops at it three times and flies back to its perch. Its sounds come from animation
// events through ParrotAnimationEvent.
#include "engine/animation/animator.hpp"
#include "engine/core/routine.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

// The bird's voice, played by the animation events of its model.
class ParrotAnimationEvent : public engine::Component {
  LW_COMPONENT(ParrotAnimationEvent, engine::Component)

 public:
  engine::Ref<PlayerAudio> playerAudio;  // scene: the bird's positional voice

  static void Describe(engine::Fields<ParrotAnimationEvent>& f);
  static void RegisterMethods(engine::MethodBuilder<ParrotAnimationEvent>& m);

  // One of the six parrot calls, each as likely.
  void PlayIdleAudio();
  void PlayMessageAudio();
};

class Parrot : public InteractableObject {
  LW_COMPONENT(Parrot, InteractableObject)

 public:
  static constexpr double kIdleActionSeconds = 10.0;
  static constexpr float kTurnSeconds = 0.2f;
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr float kSwoopHalfSeconds = 0.4f;
  static constexpr int kSwoops = 3;
  static constexpr double kTalkSeconds = 1.25;

  engine::Ref<engine::animation::Animator>
      parrotAnimator;  // scene: "IsFlying", "Wave", "IdleAction", "Talk", "IdleActionID"
  engine::Ref<ParrotAnimationEvent> parrotAnimationEvent;  // scene: holds the bird's voice
  engine::Ref<engine::Transform> attackGrannyPos;          // scene: the point attacked in the cage prank
  engine::NotCopied<Action> ReleaseAction;                 // run by Release when set
  bool IsIdleActionBird = false;                           // scene: idle-action bird, else waving bird
  engine::Ref<engine::Transform> flyBackTf;                // scene: no operation reads it
  glm::vec3 defaultPos{0.f};                               // the perch, world position at the first frame
  engine::RoutineHandle corIdleAction2;                    // the running waving loop
  engine::RoutineHandle corIdleAction;                     // the running idle-action loop
  float backPosRange = 0.5f;                               // m: size of the swoop offsets
  int countAttackTime = 0;                                 // swoops made in the current attack

  static void Describe(engine::Fields<Parrot>& f);
  static void RegisterMethods(engine::MethodBuilder<Parrot>& m);

  void Start() override;
  void Use() override;

  void Idling();
  void IdleAction();
  void IdleAction2();
  // The cage is opened: the idle-action loop stops.
  void Release();
  // Flies at attackGrannyPos and swoops at it three times.
  void AttackGranny();
  void MoveAttackGranny();
  // Flies back to the perch and idles there again.
  void ReTurnBackPlace();

  engine::Routine IEIdleAction();
  engine::Routine IEIdleAction2();
  engine::Routine IEUse();

  bool isFlying() const { return flying_; }

 private:
  engine::animation::Animator* Anim() { return parrotAnimator.Get(); }
  void SetFlying(bool flying);
  // Turns to face along `from` → `to` (yaw only) in 0.2 s.
  void TurnAlong(glm::vec3 from, glm::vec3 to);
  bool flying_ = false;
};

}  // namespace game

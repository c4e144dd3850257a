#pragma once
// The animation drivers: each character model and each of the player's two forms carries one.
// A driver turns the game's requests (walk, sit down and read, fall over) into parameters of the
// animator on its object; the controller asset, not the code, picks clips and transitions. Every
// operation sets one named trigger, bool or integer (or plays a named state). The trigger
// "Release" ends an action pose; operations that start an action first clear a "Release" still
// pending, so it cannot cut the new action short.
//
// Operations are also listed by name, so the models' animation events and authored event lists
// can call them.
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/component.hpp"

namespace game {

class PlayerAudio;

class NPCAnimation : public engine::Component {
  LW_COMPONENT(NPCAnimation, engine::Component)

 public:
  engine::Ref<engine::animation::Animator> _animator;  // the model's animator, from this object on first use
  engine::Ref<PlayerAudio> playerAudio;                // the voice its sounds play on
  float currentAnimatorSpeedPercent = 1.f;             // factor the freeze and slow-downs change
  float currentAnimatorSpeed = 1.f;                    // factor the electric shock changes

  static void Describe(engine::Fields<NPCAnimation>& f);
  static void RegisterMethods(engine::MethodBuilder<NPCAnimation>& b);

  void Start() override;

  engine::animation::Animator* animator();

  // Controller speed = speed × percent, whichever of the two changes.
  void SetAnimatorSpeed(float speed);
  void SetAnimatorSpeedPercent(float percent);
  float GetAnimatorSpeed() const { return currentAnimatorSpeed; }
  float GetAnimatorSpeedPercent() const { return currentAnimatorSpeedPercent; }
  void SetEnableAnimator(bool enabled);

  virtual void ForceIdle() {}

  void Move(bool isMoving);
  void Swim(bool swim);
  void ElectricShock(bool active);
  void Chase(bool chase);
  void BeeRun(bool bee);
  void Climb(bool climb);
  void Blink();
  void Attack();
  void Vomit();
  void Talk();
  void Hit();
  void Run();
  void Release();
  void ResetReleaseTrigger();
  void SetAngry();
  void GetUpFaceDown();
  void GetUpFaceUp();
  void Die();
  void ResetDieTrigger();
  void Revive();
  void ReviveUp();
  void Action();
  void Jump();
  void Startle();
  void HaveShit();
  void PlayPiano();
  void TrollPlayer();
  void Falling();
  void ForceFalling();
  void Rage();
  void DiscoDance();
  void PlayAudioByAnim(std::string audio);

 protected:
  // The helpers every operation goes through.
  void Trigger(const char* name);
  void TriggerAfterReset(const char* name);  // "reset first"
  void Bool(const char* name, bool value);
  void Int(const char* name, int value);
  void PlayState(const std::string& state);
  // One uniform integer from [minInclusive, maxExclusive).
  int RandomInt(int minInclusive, int maxExclusive);
  void PlaySound(const char* audio);
};

}  // namespace game

#pragma once
// The brother's animation driver.
#include <functional>

#include "game/characters/animation/npc_animation.hpp"

namespace game {

class BrotherAnimation final : public NPCAnimation {
  LW_COMPONENT(BrotherAnimation, NPCAnimation)

 public:
  std::function<void()> OnKickFootball;  // set by the brother at his first frame

  static void RegisterMethods(engine::MethodBuilder<BrotherAnimation>& b);

  void ForceIdle() override;
  void HaveBreakfast();
  void UsePhone();
  void HoldCoffeeCup();
  void ReadBook();
  void Write();
  void Sleep();
  void Wave();
  void Sit();
  void Swing();
  void Dance();
  void Kick();
  void RunFire();
  void Shock();
  void Reaction();
  void Reaction(int reactionIndex);  // no reset first, unlike Reaction()
  void Cry(bool cry);
  void Fall();
  void KickRock();
  void PlayGame();
  void PlayWakeUpSound();  // animation event
  void KickFootball();     // animation event
};

}  // namespace game

#pragma once
// The father's animation driver.
#include "game/characters/animation/npc_animation.hpp"

namespace game {

class FatherAnimation final : public NPCAnimation {
  LW_COMPONENT(FatherAnimation, NPCAnimation)

 public:
  static void RegisterMethods(engine::MethodBuilder<FatherAnimation>& b);

  void ForceIdle() override;
  void Swing();  // the swing uses the sitting pose
  void Dance();  // one of three dances, by chance
  void SetDanceId(int id);
  void LookAround(bool lookAround);
  void Talking(bool talking);
  void Fall();
  void FireEx();
  void Run1();
  void UsePhone();
  void UseComputer();
  void UseCoffeeMachine();
  void Sleep();
};

}  // namespace game

#pragma once
// The dog's and the cat's animation driver.
#include "game/characters/animation/npc_animation.hpp"

namespace game {

class PetAnimation final : public NPCAnimation {
  LW_COMPONENT(PetAnimation, NPCAnimation)

 public:
  static void RegisterMethods(engine::MethodBuilder<PetAnimation>& b);

  void ForceIdle() override;
  void Run(bool run);
  void Eat();
  void IdleAction();  // one of three plays, by chance
  void IdleActionWithIndex(int index);
  void Pee();
  void TakeShit();
  void Happy();
  void Sleep();
  void Sit();
  void Bark();
};

}  // namespace game

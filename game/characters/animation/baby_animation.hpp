#pragma once
// The driver kept for a baby model; nothing in the game drives it.
#include "game/characters/animation/npc_animation.hpp"

namespace game {

class BabyAnimation final : public NPCAnimation {
  LW_COMPONENT(BabyAnimation, NPCAnimation)

 public:
  static void RegisterMethods(engine::MethodBuilder<BabyAnimation>& b);

  void ForceIdle() override;
  void Sitting(bool sitting);
  void Cry(bool cry);
  void Crawl();
  void DrinkMilk(bool drinkMilk);
  void Draw(bool draw);
  void Happy();
  void ElectricShock();
};

}  // namespace game

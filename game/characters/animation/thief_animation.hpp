#pragma once
// The thief's animation driver.
#include "game/characters/animation/npc_animation.hpp"

namespace game {

class ThiefAnimation final : public NPCAnimation {
  LW_COMPONENT(ThiefAnimation, NPCAnimation)

 public:
  static void RegisterMethods(engine::MethodBuilder<ThiefAnimation>& b);

  void OnIdle() {}  // animation event; nothing to do
  void Punch();     // one of two punches, by chance
  void Climb();
  void Grab(bool isGrab);
};

}  // namespace game

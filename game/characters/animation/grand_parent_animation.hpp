/*
 * Declares a driver shared by two characters, which adds to the common operations a pair of hand
 * props that EatHamburger switches between.
 */
#pragma once
// The grandparents' animation driver (grandpa and granny).
#include "engine/core/game_object.hpp"
#include "game/characters/animation/npc_animation.hpp"

namespace game {

class GrandParentAnimation final : public NPCAnimation {
  LW_COMPONENT(GrandParentAnimation, NPCAnimation)

 public:
  engine::Ref<engine::GameObject> normalHamburgerObject;  // the burger in the hand
  engine::Ref<engine::GameObject> spicyHamburgerObject;   // the spicy one

  static void Describe(engine::Fields<GrandParentAnimation>& f) {
    f("normalHamburgerObject", &GrandParentAnimation::normalHamburgerObject)(
        "spicyHamburgerObject", &GrandParentAnimation::spicyHamburgerObject);
  }
  static void RegisterMethods(engine::MethodBuilder<GrandParentAnimation>& b);

  // The base version does nothing, so this override is what gives a call through NPCAnimation its
  // effect.
  void ForceIdle() override;
  void SetShockAnim();
  void Sitting();
  void ClearPainting();
  void Watering();
  void Fall();
  void SitChair();
  void Drink();
  // Holds until called with false, unlike the triggers around it.
  void Panic(bool panic);
  // Picks which of the two burgers is shown before the eating starts.
  void EatHamburger(bool IsSpicy);
  void Gardening(bool gardening);
  void GardenPrank();
  void Fishing();
  void CatchFish();
};

}  // namespace game

#pragma once
// The mother's animation driver.
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/animation/npc_animation.hpp"

namespace game {

class MotherAnimation final : public NPCAnimation {
  LW_COMPONENT(MotherAnimation, NPCAnimation)

 public:
  engine::Ref<engine::GameObject> stunEffectObject;           // shown while stunned
  engine::Ref<engine::render::ParticleSystem> stunExplosion;  // played when the stun starts
  std::function<void()> OnDropBasketball;                     // set by the mother at her first frame

  static void Describe(engine::Fields<MotherAnimation>& f) {
    f("stunEffectObject", &MotherAnimation::stunEffectObject)("stunExplosion", &MotherAnimation::stunExplosion);
  }
  static void RegisterMethods(engine::MethodBuilder<MotherAnimation>& b);

  void ForceIdle() override;
  void Stun(bool isStun);
  void LookAround(bool lookAround);
  void HoldBasketball();
  void WatchTV();
  void HaveBreakfast();
  void UsePhone();
  void HoldCoffeeCup();
  void ReadBook();
  void Panic();  // a trigger here, a bool for the grandparents
  void Swing();
  void Yoga();
  void Reaction();
  void Talking(bool talking);
  void BirdAttack();
  void CloseCage();
  void Rake();
  void DropBasketball();       // animation event
  void PlayBasketballSound();  // animation event
};

}  // namespace game

#pragma once
// Father's rocking chair, a seat that never marks itself in use: a family member looking at it
// finds it free also while the player rocks in it.
#include "engine/core/game_object.hpp"
#include "game/props/seats/sit_pos.hpp"

namespace game {

class PlayerAudio;

class RockingChairDad : public SitPos {
  LW_COMPONENT(RockingChairDad, SitPos)

 public:
  engine::Ref<engine::GameObject> highlightZone;  // scene: shown while nobody rocks in it

  static void Describe(engine::Fields<RockingChairDad>& f) { f("highlightZone", &RockingChairDad::highlightZone); }

  void Use() override;
};

// The bouncing toy animal, a seat: it bounces every second while the player sits on it.
class BouncyAnimal : public SitPos {
  LW_COMPONENT(BouncyAnimal, SitPos)

 public:
  static constexpr double kBounceGap = 0.5;  // s before and after each bounce
  static constexpr float kBounceImpulse = 4.f;

  engine::Ref<PlayerAudio> playerAudio;  // scene: its voice
  bool isMoving = false;

  static void Describe(engine::Fields<BouncyAnimal>& f);

  void Use() override;
  bool isBouncing() const { return IsRoutineRunning(corPlay_); }

 private:
  engine::Routine IEPlay();
  engine::RoutineHandle corPlay_;
};

}  // namespace game

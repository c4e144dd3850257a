#pragma once
// The lucky wheel. A spin costs 20 money; the prize is drawn when it starts (a fixed table of
// chances), with a stopping angle inside that prize's sector, and the disc slows in the fixed
// step until it settles in a window round that angle. The sector under the final angle pays:
// money, experience, unlimited ammunition, or the skin of Father or Brother (500 money when it is
// already owned).
#include <string_view>

#include "engine/core/transform.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

class LuckySpin : public InteractableObject {
  LW_COMPONENT(LuckySpin, InteractableObject)

 public:
  enum class Prize { Money10, Exp3, Money30, Exp10, FatherSkin, Infinity, BrotherSkin };
  // A drawn prize and the range its target angle is drawn from (before the margin), degrees.
  struct Draw {
    Prize prize;
    float low;
    float high;
  };

  engine::Ref<engine::Transform> rotationTransform;  // the disc, turned about its local z axis
  engine::Ref<PlayerAudio> playerAudio;              // the wheel's voice

  static constexpr int kFee = 20;                 // money per spin
  static constexpr float kAcceleration = -0.5f;   // turns/s²
  static constexpr float kOffSetToTarget = 3.6f;  // degrees: the stop window's half width and the margin
  static constexpr float kSpeedThreshold = 0.5f;  // turns/s: the floor speed
  static constexpr int kOwnedSkinMoney = 500;     // paid instead of a skin already owned
  static constexpr int kFatherSkinId = 2;
  static constexpr int kBrotherSkinId = 1;

  static void Describe(engine::Fields<LuckySpin>& f);

  // ---- State ----
  bool isRotating = false;
  float velocity = 0.f;         // turns/s
  float currentRotation = 0.f;  // degrees, 0 to below 360, kept from spin to spin
  float targetRotation = 0.f;   // degrees
  bool checkAudio = false;      // the half-turn tick of this turn has played

  // The face: the prize of the sector under `angle` (degrees, 0 to below 360); each sector holds
  // its lower bound.
  static Prize PrizeAt(float angle);
  // The prize of the draw `r` (0 to 99) and, for the 10-money prize, which of its three sectors
  // `d` (0 to 2) picks.
  static Draw DrawFor(int r, int d);
  static std::string_view PrizeName(Prize prize);

  void Use() override;
  // Draws the start speed, the prize and its target angle, and starts the spin.
  void Rotate();
  // Pays the prize of the sector under currentRotation.
  void CheckResult();
  void FixedUpdate() override;

 private:
  void PlayTick();
  void GiveSkin(const char* category, int id);
};

}  // namespace game

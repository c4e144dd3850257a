#pragma once
// A billiard ball. Used, it is struck away from the player along the table; balls click when
// they meet at speed. The cue ball is always a plain use target.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

class BilliardBall : public InteractableObject {
  LW_COMPONENT(BilliardBall, InteractableObject)

 public:
  bool IsMainBilliard = false;           // this is the cue ball
  engine::Ref<PlayerAudio> playerAudio;  // the ball's voice

  static constexpr float kStrikeImpulse = 10.f;  // N·s along the table
  static constexpr float kClickSpeed = 0.1f;     // m/s the ball must exceed for a click

  static void Describe(engine::Fields<BilliardBall>& f);
  bool IsRequiredObject() const override;
  void Use() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // One horizontal impulse from `from`'s position towards the ball; none when the two coincide.
  void AddForce(const engine::Transform& from);
};

}  // namespace game

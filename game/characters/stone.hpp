#pragma once
// The stone a pursuer throws at a player it cannot reach: a pooled body that hurts the player by
// 5 on its first touch of it in a flight, standing a seated player up first, and does nothing to
// anything else.
#include <glm/glm.hpp>

#include "engine/core/routine.hpp"
#include "engine/physics/collision.hpp"
#include "game/core/pools/item_pool.hpp"

namespace game {

class Player;

class Stone : public ItemPool {
  LW_COMPONENT(Stone, ItemPool)

 public:
  float initialAngle = 0.f;  // scene: degrees; nothing reads it
  bool isHitted = false;     // it has hit the player in this flight

  static void Describe(engine::Fields<Stone>& f);

  // Adds `force` to the stone's body as an impulse.
  void ThrowTo(glm::vec3 force);
  void ReturnToPool() override;
  engine::Routine IEHitPlayer(engine::Ref<Player> player);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Touch(engine::Collider* other);
};

}  // namespace game

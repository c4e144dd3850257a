/*
 * Sends the coin's reward flying from its own transform, then returns the coin to its pool and
 * hides it.
 */
#include "game/props/economy/money.hpp"

#include "engine/core/log.hpp"
#include "game/props/economy/reward_flight.hpp"

namespace game {

LW_REGISTER_COMPONENT(Money);

void Money::Use() {
  engine::Log().info("coin {} used: {} money on its way", name(), kPay);
  FlyMoneyReward(&transform(), true, capacity, kPay);
  ReturnToPool();
  gameObject().SetActive(false);
}

}  // namespace game

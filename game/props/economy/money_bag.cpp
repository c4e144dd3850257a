/*
 * Starts the reward flight from the bag's transform while it is still active, then hides the bag.
 */
#include "game/props/economy/money_bag.hpp"

#include "engine/core/log.hpp"
#include "game/props/economy/reward_flight.hpp"

namespace game {

LW_REGISTER_COMPONENT(MoneyBag);

void MoneyBag::Use() {
  engine::Log().info("money bag {} used: {} money on its way", name(), kPay);
  FlyMoneyReward(&transform(), true, kPay, kPay);
  gameObject().SetActive(false);
}

}  // namespace game

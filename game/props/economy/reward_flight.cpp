/*
 * Adds a reward to the saved money or experience through a pay callback, which the fly effect
 * receives when there is one and which is otherwise called on the spot.
 */
#include "game/props/economy/reward_flight.hpp"

#include "engine/core/log.hpp"
#include "game/core/prefs.hpp"
#include "game/ui/fly/fly_exp.hpp"
#include "game/ui/fly/fly_money.hpp"

namespace game {

void FlyMoneyReward(engine::Transform* from, bool isWorldTransform, int icons, int amount) {
  auto pay = [amount] {
    // The balance is read when the reward lands, so overlapping flights add up: from 100, rewards
    // of 10 and 5 give 115 in either order.
    Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + amount);
    engine::Log().info("reward: {} money arrived", amount);
  };
  if (FlyMoney* fly = FlyMoney::Instance())
    fly->DoFlyMoney(from, isWorldTransform, icons, pay);
  else
    pay();
}

void FlyExpReward(engine::Transform* from, bool isWorldTransform, int icons, int amount) {
  auto pay = [amount] {
    Prefs::SAVE_XP(Prefs::SAVE_XP() + amount);
    engine::Log().info("reward: {} experience arrived", amount);
  };
  if (FlyExp* fly = FlyExp::Instance())
    fly->DoFlyMoney(from, isWorldTransform, icons, pay);
  else
    pay();
}

}  // namespace game

#pragma once
// Rewards paid on the arrival of their fly effect: coins or stars fly from a scene object to their
// counter, and the saved money or experience rises by `amount` when they land. Without the fly
// effect in the scene the reward is paid at once.
namespace engine {
class Transform;
}

namespace game {

// `icons` is the count handed to the fly effect (it only sets the number of icons).
void FlyMoneyReward(engine::Transform* from, bool isWorldTransform, int icons, int amount);
void FlyExpReward(engine::Transform* from, bool isWorldTransform, int icons, int amount);

}  // namespace game

#include "game/props/fire/flame_oven.hpp"

namespace game {

LW_REGISTER_COMPONENT(FlameOven);

void FlameOven::AddWater(float percent) {
  if (fireness <= 0.f) return;
  fireness -= percent;
  if (fireness > 0.f) return;
  fireness = 1.f;
  ReturnToPool();
  gameObject().SetActive(false);
  if (OnDisappearAction) OnDisappearAction();
}

}  // namespace game

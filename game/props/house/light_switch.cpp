/*
 * Flips a switch and snaps its lever to the matching rotation, with no tween between the two.
 */
#include "game/props/house/light_switch.hpp"

#include "engine/core/log.hpp"

namespace game {

LW_REGISTER_COMPONENT(LightSwitch);

void LightSwitch::Use() {
  // Raised before the flip, so listeners still read the old IsOpening.
  OnInteractAction.Invoke();
  IsOpening = !IsOpening;
  transform().SetLocalEulerAngles(IsOpening ? openRotation : closeRotation);
  engine::Log().info("light switch {}: {}", name(), IsOpening ? "on" : "off");
}

}  // namespace game

/*
 * Keeps a reference to the flame just lit, replacing the one held before.
 */
#include "game/weapons/fire/trigger_fire_object.hpp"

#include "game/props/fire/flame_oven.hpp"

namespace game {

LW_REGISTER_COMPONENT(TriggerFireObject);

void TriggerFireObject::StartFiring(FlameOven* oven) { flameOven = engine::Ref<FlameOven>(oven); }

}  // namespace game

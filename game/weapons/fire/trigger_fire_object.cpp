#include "game/weapons/fire/trigger_fire_object.hpp"

#include "engine/core/assert.hpp"

namespace game {

LW_REGISTER_COMPONENT(TriggerFireObject);

void TriggerFireObject::StartFiring(FlameOven*) { LW_NOT_BUILT("a burnable object keeping the flame set on it"); }

}  // namespace game

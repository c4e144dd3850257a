#pragma once
// The base of every seat: busy while its InUse is set, which the characters read. A seat is a
// burnable object.
#include "game/weapons/fire/trigger_fire_object.hpp"

namespace game {

class SitPos : public TriggerFireObject {
  LW_COMPONENT(SitPos, TriggerFireObject)

 public:
  void Use() override;
};

}  // namespace game

#pragma once
// The base of every seat. The player's tap on a seat (`SitPos`) seats him between its two anchors
// until the close button stands him up; the seat is busy (InUse) meanwhile, and characters read
// InUse to leave it to whoever sits there. A seat is a burnable object.
#include "engine/core/transform.hpp"
#include "game/weapons/fire/trigger_fire_object.hpp"

namespace game {

class SitPos : public TriggerFireObject {
  LW_COMPONENT(SitPos, TriggerFireObject)

 public:
  engine::Ref<engine::Transform> sitPos1;  // the approach anchor: the player passes it sitting down and standing up
  engine::Ref<engine::Transform> sitPos2;  // the seat anchor: the player is attached here while seated

  static void Describe(engine::Fields<SitPos>& f);

  // Refused during a prank presentation, in gorilla form and while the player sits elsewhere;
  // otherwise the seat is taken and the player seated, his carried object dropped; standing up
  // frees the seat.
  void Use() override;
};

}  // namespace game

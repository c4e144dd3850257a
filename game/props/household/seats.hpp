#pragma once
// Seats. The player's tap on a seat (`SitPos`) seats him between its two anchors until the close
// button stands him up; the seat is busy (InUse) meanwhile, and characters read InUse to leave it
// to whoever sits there. The house's single toilet is one of them, shared by every character.
#include "engine/core/transform.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class SitPos : public InteractableObject {
  LW_COMPONENT(SitPos, InteractableObject)

 public:
  engine::Ref<engine::Transform> sitPos1;  // the approach anchor: the player passes it sitting down and standing up
  engine::Ref<engine::Transform> sitPos2;  // the seat anchor: the player is attached here while seated

  static void Describe(engine::Fields<SitPos>& f);

  // Refused during a prank presentation, in gorilla form and while the player sits elsewhere;
  // otherwise the seat is taken and the player seated, his carried object dropped; standing up
  // frees the seat.
  void Use() override;
};

class Toilet : public SitPos {
  LW_COMPONENT(Toilet, SitPos)
};

}  // namespace game

#pragma once
// A pack: an interactable whose direct children are interactables of their own (a box of like
// items). Using it puts its first remaining child into the player's hands; a dispenser refills it.
#include <vector>

#include "game/core/interaction/interactable_object.hpp"

namespace game {

class ParentInteractableObject : public InteractableObject {
  LW_COMPONENT(ParentInteractableObject, InteractableObject)

 public:
  // The interactable of each direct child, in child order, filled at the first frame.
  std::vector<engine::Ref<InteractableObject>> listChildren;

  void Start() override;
  // Hands the player the first child still in the pack, then runs the base use.
  void Use() override;
  // Sends every listed child that is not in use back to its place in the pack.
  void ResetChildren();
};

}  // namespace game

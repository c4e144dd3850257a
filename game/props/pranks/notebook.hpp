#pragma once
// The son's notebook on his desk, a prank prop: it is locked (InUse) while Brother sits at his desk,
// through the callback it hands him at its first frame.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Brother;

class Notebook : public InteractableObject {
  LW_COMPONENT(Notebook, InteractableObject)

 public:
  engine::Ref<Brother> brother;  // scene: the boy whose desk it lies on

  static void Describe(engine::Fields<Notebook>& f);

  void Start() override;
  // The pen handed to it: the base interaction; its doodle prank is not in the game yet.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
};

}  // namespace game

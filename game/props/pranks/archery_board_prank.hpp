#pragma once
// Granny's painting board: clean, or scribbled on by the player; Granny wipes it clean.
#include "engine/core/game_object.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class ArcheryBoardPrank : public InteractableObject {
  LW_COMPONENT(ArcheryBoardPrank, InteractableObject)

 public:
  engine::Ref<engine::GameObject> cleanBoard;      // scene: the painting as Granny left it
  engine::Ref<engine::GameObject> scribbledBoard;  // scene: the player's scribble over it

  static void Describe(engine::Fields<ArcheryBoardPrank>& f);

  // The scribble is gone: the clean board shows again.
  void ResetPrankObject();
  bool IsScribbled() const;
};

}  // namespace game

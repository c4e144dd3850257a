#pragma once
// The "huh" cat toy: each use pops the cat up for half a second with its sound.
#include "engine/core/game_object.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

class HuhCat : public InteractableObject {
  LW_COMPONENT(HuhCat, InteractableObject)

 public:
  engine::Ref<PlayerAudio> playerAudio;
  engine::Ref<engine::GameObject> huhCatObject;  // shown for half a second per use

  static constexpr float kShowSeconds = 0.5f;

  static void Describe(engine::Fields<HuhCat>& f);
  void Use() override;

 private:
  engine::Routine IEShow();
  engine::RoutineHandle show_;
};

}  // namespace game

#pragma once
// The pop cat toy: each use plays its pop animation and sound.
#include "engine/animation/animator.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

class PopCat : public InteractableObject {
  LW_COMPONENT(PopCat, InteractableObject)

 public:
  engine::Ref<PlayerAudio> playerAudio;
  engine::Ref<engine::animation::Animator> popAnimator;

  static void Describe(engine::Fields<PopCat>& f);
  void Use() override;
};

}  // namespace game

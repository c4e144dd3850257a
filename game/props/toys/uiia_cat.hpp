#pragma once
// The spinning cat toy: each use shows the cat and starts its spin.
#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class UIIACat : public InteractableObject {
  LW_COMPONENT(UIIACat, InteractableObject)

 public:
  engine::Ref<engine::GameObject> catObject;
  engine::Ref<engine::animation::Animator> uiaCat;

  static void Describe(engine::Fields<UIIACat>& f);
  void Use() override;
};

}  // namespace game

#pragma once
// The boxing gloves: worn as models on the hands, with a count of punches. Held, they show the
// attack button and their models.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Gloves : public InteractableObject {
  LW_COMPONENT(Gloves, InteractableObject)

 public:
  float numberOfBullet = 0.f;  // punches left

  static void Describe(engine::Fields<Gloves>& f) { f("numberOfBullet", &Gloves::numberOfBullet); }
};

}  // namespace game

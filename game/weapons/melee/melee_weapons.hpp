#pragma once
// The hand-held melee weapons: the boxing gloves (worn as models on the hands, with a count of
// punches), the baseball bat, the knife, the mace and the katana. Held, each shows the attack
// button; the gloves also show their models.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Gloves : public InteractableObject {
  LW_COMPONENT(Gloves, InteractableObject)

 public:
  float numberOfBullet = 0.f;  // punches left

  static void Describe(engine::Fields<Gloves>& f) { f("numberOfBullet", &Gloves::numberOfBullet); }
};

class BaseballBat : public InteractableObject {
  LW_COMPONENT(BaseballBat, InteractableObject)
};

class Knife : public InteractableObject {
  LW_COMPONENT(Knife, InteractableObject)
};

class Mace : public InteractableObject {
  LW_COMPONENT(Mace, InteractableObject)
};

class Katana : public InteractableObject {
  LW_COMPONENT(Katana, InteractableObject)
};

}  // namespace game

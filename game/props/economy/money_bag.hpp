#pragma once
// A money bag: used, it vanishes, six coin icons fly to the money counter and 30 money is added
// when they land.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class MoneyBag : public InteractableObject {
  LW_COMPONENT(MoneyBag, InteractableObject)

 public:
  static constexpr int kPay = 30;  // money added on arrival; also the fly effect's count

  void Use() override;
};

}  // namespace game

#pragma once
// A coin lying about the house or garden. Used, it vanishes at once, coin icons fly to the money
// counter and 5 money is added when they land; `capacity` only sets how many icons fly.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Money : public InteractableObject {
  LW_COMPONENT(Money, InteractableObject)

 public:
  int capacity = 10;  // the count handed to the fly effect (icons only)

  static constexpr int kPay = 5;  // money added on arrival, whatever the capacity

  static void Describe(engine::Fields<Money>& f) { f("capacity", &Money::capacity); }
  void Use() override;
};

}  // namespace game

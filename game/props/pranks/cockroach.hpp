#pragma once
// The cockroach that rides on the wall spider, the carried prank item of the cup of tea: taking it
// stops the spider.
#include "game/core/interaction/prank_object.hpp"

namespace game {

class CupOfTea;
class Spider;

class Cockroach : public PrankInteractWithObject {
  LW_COMPONENT(Cockroach, PrankInteractWithObject)

 public:
  engine::Ref<Spider> spider;      // scene: the wandering spider that carries it
  engine::Ref<CupOfTea> cupOfTea;  // scene: the cup it is meant for

  static void Describe(engine::Fields<Cockroach>& f);

  // Off the spider (or the cup), back to its own size, the spider stopped, then the carried catch.
  void Catch() override;
};

}  // namespace game

#pragma once
// Granny's cup of tea on the dining table, a prank prop: given the cockroach it takes it in and
// sends Granny to drink. It keeps no in-use mark while its presentation waits, and has no reset:
// the cockroach stays in the cup until the player takes it again.
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class Cockroach;
class Granny;

class CupOfTea : public PlaceToPut {
  LW_COMPONENT(CupOfTea, PlaceToPut)

 public:
  engine::Ref<Granny> granny;        // targetNPC as Granny, taken at the first frame
  engine::Ref<Cockroach> cockroach;  // the item last put in

  void Start() override;
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void OnPrankDone() override;
};

}  // namespace game

#pragma once
// The cassette player on the living-room shelf, a prank prop: given the horror cassette it takes
// it in, closes its lid and sends Mother to watch it; the reset opens the lid and sends the cassette
// home.
#include "engine/animation/animator.hpp"
#include "engine/core/routine.hpp"
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class DiskMachine : public PrankNeighbourPos {
  LW_COMPONENT(DiskMachine, PrankNeighbourPos)

 public:
  static constexpr double kLidSeconds = 0.5;  // s from the lid's closing to the presentation

  engine::Ref<engine::animation::Animator> animator;  // scene: triggers "Close" and "Open"
  engine::Ref<engine::GameObject> cassette;           // scene: the cassette it is meant for

  static void Describe(engine::Fields<DiskMachine>& f);

  void OnEnable() override;
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  // Puts the cassette in and makes it a child of the slot.
  void PlaceObject(InteractableObject* interactableObject) override;
  void OnPrankDone() override;
  void ResetPrankObject() override;

 private:
  engine::Routine IEStart();
};

}  // namespace game

#pragma once
// Grandpa's hamburger on the dining table, a prank prop: given the chilli sauce it takes its spicy
// look and sends Grandpa to eat it.
#include "game/core/interaction/prank_object.hpp"

namespace game {

class Grandpa;

class Hamburger : public PrankAtPlaceObject {
  LW_COMPONENT(Hamburger, PrankAtPlaceObject)

 public:
  engine::Ref<engine::GameObject> normalMesh;  // scene: the plain look
  engine::Ref<engine::GameObject> spicyMesh;   // scene: the sauced look
  engine::Ref<Grandpa> grandpa;                // targetNPC as Grandpa, taken at the first frame

  static void Describe(engine::Fields<Hamburger>& f);

  void Start() override;
  // The sauce given: the spicy look, the sauce back at its place, then Grandpa's prank.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void OnPrankDone() override;
  void ResetPrankObject() override;
  std::string PrankName() const override { return "Hamburger"; }

  bool IsSpicy() const;

 private:
  void SetSpicy(bool spicy);
};

}  // namespace game

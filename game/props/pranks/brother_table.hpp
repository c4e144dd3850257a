#pragma once
// The study table that starts its prank when it catches fire: Brother cries beside it while Father
// runs over with the extinguisher, which puts the table's flame out and ends the prank.
#include "game/core/interaction/prank_object.hpp"
#include "game/props/fire/flame_oven.hpp"

namespace game {

class BrotherTable : public PrankObject {
  LW_COMPONENT(BrotherTable, PrankObject)

 public:
  engine::Ref<NPC> targetNPC2;  // scene: Brother
  HeldFlame flameOven;          // the flame burning on it, set by the fire source

  static void Describe(engine::Fields<BrotherTable>& f);

  std::string PrankName() const override;
  // The fire source has put a flame on the table.
  void TriggerPrank();
  // Puts the table's flame out at once (Father's extinguisher at the end of the prank).
  void RemoveFlameOven();
  void OnPrankDone() override;

 private:
  void OpenTablePrank();
  void HandOverToFather();
};

}  // namespace game

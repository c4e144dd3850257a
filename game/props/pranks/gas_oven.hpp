#pragma once
// One burner of the gas stove. Two burners name each other as their pair; the one lit second
// starts the kitchen prank: Mother panics while Father puts both flames out.
#include "game/core/interaction/prank_object.hpp"
#include "game/props/fire/flame_oven.hpp"

namespace game {

class GasOven : public PrankObject {
  LW_COMPONENT(GasOven, PrankObject)

 public:
  engine::Ref<GasOven> pair;    // scene: the other burner
  engine::Ref<NPC> targetNPC2;  // scene: Mother
  HeldFlame flameOven;          // the flame burning on it, set by the fire source

  static void Describe(engine::Fields<GasOven>& f);

  std::string PrankName() const override;
  // The fire source has put a flame on this burner: with the pair burning too, the prank starts.
  void TriggerPrank();
  // Puts this burner's flame out at once, then its pair's.
  void RemoveFlameOven();
  void OnPrankDone() override;

 private:
  void OpenKitchenPrank();
  void HandOverToFather();
  void PutOwnFlameOut();
};

}  // namespace game

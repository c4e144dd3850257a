#pragma once
// The house repair popup: sells upgrades of the monkey house's roof, wall and floor, each row with
// its rank as pips and the price of the next rank. A purchase charges, saves the new rank, and
// half a second later closes the popup and hands over to the house's upgrade show, which opens
// the popup again. While the roof is at rank 1 the popup is a tutorial: a hint points at the free
// roof upgrade and the popup cannot be closed until it is bought.
#include <array>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/popups/base_panel.hpp"

namespace game {

class MonkeyHouse;

class PopupRepair : public BasePanel {
  LW_COMPONENT(PopupRepair, BasePanel)

 public:
  engine::Ref<engine::ui::Text> roofRankText, wallRankText, floorRankText;
  engine::Ref<engine::ui::Text> roofCostText, wallCostText, floorCostText;
  engine::Ref<engine::GameObject> roofCostObject, wallCostObject, floorCostObject;  // the price badges
  engine::Ref<engine::ui::Button> upgradeRoofButton, upgradeWallButton, upgradeFloorButton;
  std::vector<engine::Ref<engine::GameObject>> roofProcess, wallProcess, floorProcess;                 // the pips
  std::vector<engine::Ref<engine::GameObject>> roofRequirements, wallRequirements, floorRequirements;  // always hidden
  std::vector<int> roofCost{0, 300};          // money, by current rank - 1
  std::vector<int> wallCost{150, 300};        // money, by current rank - 1
  std::vector<int> floorCost{100, 300};       // money, by current rank - 1
  engine::Ref<engine::GameObject> tutObject;  // the hint on the roof upgrade
  engine::Ref<MonkeyHouse> monkeyHouse;

  static constexpr float kUpgradeDelaySeconds = 0.5f;  // s of game time from a purchase to the show

  static void Describe(engine::Fields<PopupRepair>& f);

  // The price of the next rank of a part at `rank`, or -1 when there is none: the top rank, or a
  // rank below 1 (the house is still a ruin).
  static int PriceFor(const std::vector<int>& prices, int rank);

  void Start() override;
  void OnEnable() override;
  void OnUpgradeRoofButton();
  void OnUpgradeWallButton();
  void OnUpgradeFloorButton();

 private:
  struct Row;
  Row RowOf(int part);
  void SetRow(int part, int rank);
  void Buy(int part);
  engine::Routine IEUpgrade(int part, int fromRank, int newRank);
  void SetButtonsInteractable(bool value);
};

}  // namespace game

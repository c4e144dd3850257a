/*
 * Sells rank upgrades for three house parts along one shared path. RowOf turns a part number into
 * a Row of widgets, prices and save functions, so SetRow can draw and Buy can charge without
 * knowing the part. OnEnable redraws the rows from the saved ranks. A click runs Buy, which
 * charges and saves at once, then starts IEUpgrade to wait, call the house and close the popup.
 */
#include "game/ui/popups/popup_repair.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/props/economy/monkey_house.hpp"
#include "game/services/firebase_log.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupRepair);

// One part's widgets, saved rank and prices.
struct PopupRepair::Row {
  // Used in the log lines and in the analytics event name.
  const char* name;
  engine::ui::Text* rankText;
  engine::ui::Text* costText;
  engine::GameObject* costObject;
  engine::ui::Button* button;
  // These point into the popup's own vectors, so a Row must not outlive the popup; callers build
  // one, use it and drop it.
  const std::vector<engine::Ref<engine::GameObject>>* process;
  const std::vector<engine::Ref<engine::GameObject>>* requirements;
  const std::vector<int>* prices;
  // Plain function pointers: the lambdas given in RowOf must capture nothing, or they would not
  // convert.
  int (*rank)();
  void (*saveRank)(int);
  std::string (*questText)(int);
};

void PopupRepair::Describe(engine::Fields<PopupRepair>& f) {
  f("roofRankText", &PopupRepair::roofRankText)("wallRankText", &PopupRepair::wallRankText)(
      "floorRankText", &PopupRepair::floorRankText);
  f("roofCostText", &PopupRepair::roofCostText)("wallCostText", &PopupRepair::wallCostText)(
      "floorCostText", &PopupRepair::floorCostText);
  f("roofCostObject", &PopupRepair::roofCostObject)("wallCostObject", &PopupRepair::wallCostObject)(
      "floorCostObject", &PopupRepair::floorCostObject);
  f("upgradeRoofButton", &PopupRepair::upgradeRoofButton)("upgradeWallButton", &PopupRepair::upgradeWallButton)(
      "upgradeFloorButton", &PopupRepair::upgradeFloorButton);
  f("roofProcess", &PopupRepair::roofProcess)("wallProcess", &PopupRepair::wallProcess)("floorProcess",
                                                                                        &PopupRepair::floorProcess);
  f("roofRequirements", &PopupRepair::roofRequirements)("wallRequirements", &PopupRepair::wallRequirements)(
      "floorRequirements", &PopupRepair::floorRequirements);
  f("roofCost", &PopupRepair::roofCost)("wallCost", &PopupRepair::wallCost)("floorCost", &PopupRepair::floorCost);
  f("tutObject", &PopupRepair::tutObject)("monkeyHouse", &PopupRepair::monkeyHouse);
}

// With prices {0, 300}, rank 1 reads index 0 and is free, rank 2 costs 300 and rank 3 gives -1.
// Since 0 is a real price, callers must test for a negative value, not for zero. The range check
// comes before the cast, where rank 0 would wrap to a huge index.
int PopupRepair::PriceFor(const std::vector<int>& prices, int rank) {
  if (rank < 1 || rank > static_cast<int>(prices.size())) return -1;
  return prices[static_cast<size_t>(rank - 1)];
}

PopupRepair::Row PopupRepair::RowOf(int part) {
  switch (static_cast<UpgradeHouseType>(part)) {
    case UpgradeHouseType::Roof:
      return {"Roof",
              roofRankText.Get(),
              roofCostText.Get(),
              roofCostObject.Get(),
              upgradeRoofButton.Get(),
              &roofProcess,
              &roofRequirements,
              &roofCost,
              [] { return Prefs::SAVE_ROOF_LEVEL(); },
              [](int v) { Prefs::SAVE_ROOF_LEVEL(v); },
              &QuestText::UpgradeRoof};
    case UpgradeHouseType::Wall:
      return {"Wall",
              wallRankText.Get(),
              wallCostText.Get(),
              wallCostObject.Get(),
              upgradeWallButton.Get(),
              &wallProcess,
              &wallRequirements,
              &wallCost,
              [] { return Prefs::SAVE_WALL_LEVEL(); },
              [](int v) { Prefs::SAVE_WALL_LEVEL(v); },
              &QuestText::UpgradeWall};
    // Floor leaves the switch for the return below, so a part number that matches no case also
    // gets the floor row.
    case UpgradeHouseType::Floor: break;
  }
  return {"Floor",
          floorRankText.Get(),
          floorCostText.Get(),
          floorCostObject.Get(),
          upgradeFloorButton.Get(),
          &floorProcess,
          &floorRequirements,
          &floorCost,
          [] { return Prefs::SAVE_FLOOR_LEVEL(); },
          [](int v) { Prefs::SAVE_FLOOR_LEVEL(v); },
          &QuestText::UpgradeFloor};
}

void PopupRepair::Start() {
  Super::Start();
  if (engine::ui::Button* b = upgradeRoofButton.Get()) b->onClick.AddListener(this, [this] { OnUpgradeRoofButton(); });
  if (engine::ui::Button* b = upgradeWallButton.Get()) b->onClick.AddListener(this, [this] { OnUpgradeWallButton(); });
  if (engine::ui::Button* b = upgradeFloorButton.Get())
    b->onClick.AddListener(this, [this] { OnUpgradeFloorButton(); });
}

void PopupRepair::OnEnable() {
  Super::OnEnable();
  // Passes 0, 1 and 2 as part numbers, so the enum values must stay in that range for every row to
  // be drawn.
  for (int part = 0; part < 3; ++part) SetRow(part, RowOf(part).rank());
  const bool tutorial = Prefs::SAVE_ROOF_LEVEL() < 2;
  if (engine::GameObject* tut = tutObject.Get()) tut->SetActive(tutorial);
  // Written in both cases, so a close button left disabled by an earlier showing works again once
  // the roof has reached rank 2.
  if (engine::ui::Button* close = closeButton.Get()) close->interactable = !tutorial;
  engine::Log().info("repair popup: roof {}, wall {}, floor {}{}", Prefs::SAVE_ROOF_LEVEL(), Prefs::SAVE_WALL_LEVEL(),
                     Prefs::SAVE_FLOOR_LEVEL(), tutorial ? ", tutorial" : "");
}

void PopupRepair::SetRow(int part, int rank) {
  const Row row = RowOf(part);
  if (row.rankText) row.rankText->text = std::to_string(rank);
  // Rank 2 lights pips 0 and 1 and turns the rest off.
  for (size_t i = 0; i < row.process->size(); ++i)
    if (engine::GameObject* pip = (*row.process)[i].Get()) pip->SetActive(static_cast<int>(i) < rank);
  for (const auto& marker : *row.requirements)
    if (engine::GameObject* m = marker.Get()) m->SetActive(false);
  // A free upgrade keeps its badge and button and shows 0. With nothing left to sell both are
  // hidden, and the old cost text stays unseen.
  const int price = PriceFor(*row.prices, rank);
  if (row.costObject) row.costObject->SetActive(price >= 0);
  if (row.button) row.button->gameObject().SetActive(price >= 0);
  if (price >= 0 && row.costText) row.costText->text = std::to_string(price);
}

void PopupRepair::OnUpgradeRoofButton() { Buy(static_cast<int>(UpgradeHouseType::Roof)); }
void PopupRepair::OnUpgradeWallButton() { Buy(static_cast<int>(UpgradeHouseType::Wall)); }
void PopupRepair::OnUpgradeFloorButton() { Buy(static_cast<int>(UpgradeHouseType::Floor)); }

void PopupRepair::Buy(int part) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  const Row row = RowOf(part);
  // A roof press while the hint shows removes it and enables closing ahead of the price checks, so
  // an early return below still leaves a way out.
  if (part == static_cast<int>(UpgradeHouseType::Roof))
    if (engine::GameObject* tut = tutObject.Get(); tut && tut->activeSelf()) {
      tut->SetActive(false);
      if (engine::ui::Button* close = closeButton.Get()) close->interactable = true;
    }
  const int rank = row.rank();
  const int price = PriceFor(*row.prices, rank);
  // SetRow hides the button at such a rank, so an ordinary click does not get here; nothing is
  // charged.
  if (price < 0) {
    engine::Log().error("repair popup: {} at rank {} has no upgrade to sell", row.name, rank);
    return;
  }
  // Exactly the price is enough: 300 money buys a 300 upgrade and leaves 0. With less, the
  // shortage is announced and the popup stays as it is.
  if (Prefs::SAVE_MONEY() < price) {
    if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::NotEnoughMoney);
    return;
  }
  // Money and rank are both saved before the delay, so an interrupted wait costs the show but not
  // the purchase. Wall at rank 2 with 450 money ends at rank 3 with 150.
  Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() - price);
  row.saveRank(rank + 1);
  SetRow(part, rank + 1);
  engine::Log().info("repair popup: {} upgraded to rank {} for {} money", row.name, rank + 1, price);
  // Both ranks are passed along because the saved one has already moved on.
  StartRoutine(IEUpgrade(part, rank, rank + 1));
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_UPGRADE_HOUSE_(row.name, rank + 1));
}

// Covers the close button too, so the popup cannot be closed by it while an upgrade is pending.
void PopupRepair::SetButtonsInteractable(bool value) {
  for (engine::ui::Button* b :
       {upgradeRoofButton.Get(), upgradeWallButton.Get(), upgradeFloorButton.Get(), closeButton.Get()})
    if (b) b->interactable = value;
}

// Keeps the buttons locked through the wait, so no second purchase or close can slip in. The house
// receives the rank before the purchase, while the mission text is built from the new one.
engine::Routine PopupRepair::IEUpgrade(int part, int fromRank, int newRank) {
  SetButtonsInteractable(false);
  co_await engine::Seconds{kUpgradeDelaySeconds};
  if (MonkeyHouse* house = monkeyHouse.Get())
    house->Upgrade(static_cast<UpgradeHouseType>(part), fromRank);
  else
    engine::Log().error("repair popup: no monkey house to upgrade");
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::Repair, false);
  InteractableObject::SendMissionMessage(RowOf(part).questText(newRank));
  // Released only after the popup was told to close, so the buttons are usable at the next
  // showing.
  SetButtonsInteractable(true);
}

}  // namespace game

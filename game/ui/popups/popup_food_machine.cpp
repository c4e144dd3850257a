/*
 * Sells snacks from the vending machine: a row button moves the selection, and the buy button
 * checks the row, the money and whether the row is in use before it charges and presses it. The
 * selected index is shared by the highlights and the machine's rows, so both lists must keep the
 * same order. Closing goes through the machine, and the popup manager is asked directly only when
 * there is no machine.
 */
#include "game/ui/popups/popup_food_machine.hpp"

#include "engine/core/log.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/props/kitchen/vending.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupFoodMachine);

void PopupFoodMachine::Describe(engine::Fields<PopupFoodMachine>& f) {
  f("foodButtons", &PopupFoodMachine::foodButtons)("foodHighlights", &PopupFoodMachine::foodHighlights)(
      "vendingButtons", &PopupFoodMachine::vendingButtons)("buyButton", &PopupFoodMachine::buyButton)(
      "vending", &PopupFoodMachine::vending);
}

void PopupFoodMachine::Start() {
  BasePanel::Start();
  // The index is captured by value, so each button keeps its own row; an empty entry is skipped
  // without shifting the rows after it.
  for (size_t i = 0; i < foodButtons.size(); ++i)
    if (engine::ui::Button* b = foodButtons[i].Get())
      b->onClick.AddListener(this, [this, i] { Select(static_cast<int>(i)); });
  if (engine::ui::Button* b = buyButton.Get()) b->onClick.AddListener(this, [this] { OnBuyButton(); });
}

void PopupFoodMachine::Select(int id) {
  auto shown = [this](int row, bool on) {
    if (row >= 0 && static_cast<size_t>(row) < foodHighlights.size())
      if (engine::GameObject* h = foodHighlights[static_cast<size_t>(row)].Get()) h->SetActive(on);
  };
  // Hiding comes first: in the other order, selecting the same row again would leave its highlight
  // off.
  shown(selectedID, false);
  selectedID = id;
  shown(selectedID, true);
}

void PopupFoodMachine::OnBuyButton() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  if (selectedID < 0 || static_cast<size_t>(selectedID) >= vendingButtons.size()) {
    engine::Log().error("food-machine popup: row {} has no vending row", selectedID);
    return;
  }
  VendingButton* row = vendingButtons[static_cast<size_t>(selectedID)].Get();
  if (!row) {
    engine::Log().error("food-machine popup: row {} has no vending row", selectedID);
    return;
  }
  const int money = Prefs::SAVE_MONEY();
  // A cost equal to the savings passes: with 50 saved, a cost of 50 leaves 0, while 51 raises the
  // event.
  if (money < row->cost) {
    engine::Log().info("food-machine popup: {} costs {}, {} coins saved", row->name(), row->cost, money);
    if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::NotEnoughMoney);
    return;
  }
  // Tested after the money, so a row in use that costs too much still reports the lack of money.
  if (row->InUse) return;
  Prefs::SAVE_MONEY(money - row->cost);
  engine::Log().info("food-machine popup: bought from {} for {}", row->name(), row->cost);
  row->Use();
}

void PopupFoodMachine::OnCloseButtonClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  ReleaseVending();
}

void PopupFoodMachine::ReleaseVending() {
  if (Vending* machine = vending.Get()) {
    machine->UnUse();
    return;
  }
  engine::Log().error("food-machine popup: no vending machine to release; the popup closes by itself");
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::FoodMachine, false);
}

}  // namespace game

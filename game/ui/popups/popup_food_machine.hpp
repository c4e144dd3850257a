#pragma once
// The vending machine's shop: one button and one highlight per row of snacks, a buy button that
// sells one snack of the selected row when the saved money covers its cost, and a close button
// that leaves the machine.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "game/ui/popups/base_panel.hpp"

namespace game {

class Vending;
class VendingButton;

class PopupFoodMachine : public BasePanel {
  LW_COMPONENT(PopupFoodMachine, BasePanel)

 public:
  std::vector<engine::Ref<engine::ui::Button>> foodButtons;     // scene: one per row, in row order
  std::vector<engine::Ref<engine::GameObject>> foodHighlights;  // scene: one per row, in row order
  std::vector<engine::Ref<VendingButton>> vendingButtons;       // scene: the machine's rows, in order
  engine::Ref<engine::ui::Button> buyButton;                    // scene
  engine::Ref<Vending> vending;                                 // scene: the machine this popup sells for
  int selectedID = 0;                                           // the selected row

  static void Describe(engine::Fields<PopupFoodMachine>& f);

  void Start() override;
  // Row `id` selected: the old row's highlight hidden, the new one's shown.
  void Select(int id);
  // The click; too little money raises "NotEnoughMoney"; a free row is paid and pressed; a row
  // still pressed is neither charged nor pressed.
  void OnBuyButton();
  // The click, then the machine is left; never the plain close.
  void OnCloseButtonClick() override;
  // The machine's UnUse, which closes this popup and gives the player the view back. A popup
  // with no machine closes by itself, with an error line.
  void ReleaseVending();
};

}  // namespace game

#include "game/ui/popups/popups.hpp"

#include "engine/core/log.hpp"
#include "game/core/sound_manager.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupSetting);
LW_REGISTER_COMPONENT(PopupPiano);
LW_REGISTER_COMPONENT(PopupRate);
LW_REGISTER_COMPONENT(PopupFishing);
LW_REGISTER_COMPONENT(PopupBoxing);
LW_REGISTER_COMPONENT(PopupRepair);
LW_REGISTER_COMPONENT(PopupFoodMachine);
LW_REGISTER_COMPONENT(PopupLetter);

void PopupFoodMachine::OnCloseButtonClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  ReleaseVending();
}

void PopupFoodMachine::ReleaseVending() {
  engine::Component* machine = vending.Get();
  if (machine && machine->SendMessage("UnUse")) return;
  engine::Log().error("food-machine popup: {} to release; the popup closes by itself",
                      machine ? machine->gameObject().name() + " lists no UnUse" : std::string("no vending machine"));
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::FoodMachine, false);
}

}  // namespace game

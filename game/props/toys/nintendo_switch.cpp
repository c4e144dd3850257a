/*
 * Catching the console opens the tic-tac-toe popup and takes input away from the player, and
 * dropping it undoes both. The playing_ flag links the two halves, so Drop restores only what a
 * Catch has set up.
 */
#include "game/props/toys/nintendo_switch.hpp"

#include "engine/core/log.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(NintendoSwitch);

void NintendoSwitch::Catch() {
  InteractableObject::Catch();
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  if (!hands) return;
  // Set only once the hands are found, so a catch without a player leaves Drop nothing to undo.
  playing_ = true;
  if (UIManager* ui = UIManager::Instance()) ui->ToggleGamePlayUI(false);
  engine::Ref<PlayerInteraction> handsRef(hands);
  hands->OnHandManualAction = [handsRef] {
    if (PlayerInteraction* h = handsRef.Get()) {
      h->DropItem(false);
      h->Release();
      // Kept last: replacing the stored function destroys the closure it held, so nothing captured
      // may be needed afterwards.
      h->OnHandManualAction = std::function<void()>{};
    }
  };
  hands->SetActiveCloseButton(true);
  hands->inputEnable = false;
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::TicTacToe, true);
  engine::Log().info("handheld console: tic-tac-toe opens");
}

void NintendoSwitch::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
  // A drop with no game open, or a second drop in a row, must not switch the display and input
  // back on.
  if (!playing_) return;
  playing_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->ToggleGamePlayUI(true);
  Player* player = ScenePlayer();
  if (PlayerInteraction* hands = player ? player->playerInteraction() : nullptr) {
    hands->inputEnable = true;
    hands->SetActiveCloseButton(false);
  }
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::TicTacToe, false);
  engine::Log().info("handheld console: tic-tac-toe closes");
}

}  // namespace game

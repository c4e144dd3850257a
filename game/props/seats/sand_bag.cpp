/*
 * Takes the player through a boxing session: Use makes sure he has gloves, locks his throw and
 * drop button and hides the outline, then training_ seats him. PlayBoxing opens the training
 * separately. OnStandUp ends the game and reverts those locks, so whatever Use changes on the
 * player or the bag needs its counterpart there.
 */
#include "game/props/seats/sand_bag.hpp"

#include "engine/core/log.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/cooldown_object.hpp"
#include "game/minigames/boxing/popup_boxing.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/economy/gloves.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(SandBag);

namespace {
PlayerInteraction* SandBagHands() {
  Player* player = ScenePlayer();
  return player ? player->playerInteraction() : nullptr;
}
}  // namespace

void SandBag::Describe(engine::Fields<SandBag>& f) {
  f("bubbleMindObject", &SandBag::bubbleMindObject).Required("gloves", &SandBag::gloves);
}

void SandBag::Use() {
  if (GameManager* manager = GameManager::InstanceIfAlive(); manager && manager->IsInPrank) return;
  Player* player = ScenePlayer();
  if (!player || player->isGorilla() || player->IsSitting || InUse) return;
  InUse = true;
  PlayerInteraction* hands = player->playerInteraction();
  InteractableObject* held = hands ? hands->targetInteractingObject.Get() : nullptr;
  // The cast gives null for empty hands as well as for another object, so both cases draw a pair
  // from the dispenser; gloves that are targeted but not OnHand count as not held.
  if (!dynamic_cast<Gloves*>(held) || !held->OnHand) {
    gloves->DoUse();
    gloves->CheckCooldown();
  }
  if (hands) hands->SetActiveThrowDropButton(false);
  SetHighlight(false);
  // From here SetHighlight turns every request into false, so looking at the bag cannot bring the
  // outline back before OnStandUp clears the flag.
  outlineSuppressed_ = true;
  engine::Ref<SandBag> self(this);
  training_.Seat(
      *sitPos1, *sitPos2,
      [self] {
        if (SandBag* bag = self.Get()) bag->OnSit();
      },
      [self] {
        if (SandBag* bag = self.Get()) bag->OnStandUp();
      },
      false, false);
  engine::Log().info("seat {}: taken by the player", name());
}

void SandBag::SetHighlight(bool highlighted) { SitPos::SetHighlight(highlighted && !outlineSuppressed_); }

void SandBag::OnSit() {
  if (engine::GameObject* bubble = bubbleMindObject.Get()) bubble->SetActive(false);
}

void SandBag::PlayBoxing() { training_.Open(); }

// The game is stopped before the training closes. The punch count is read last: a count below
// kPunches logs the exit, a count equal to it does not, and without a popup nothing is logged.
void SandBag::OnStandUp() {
  if (engine::GameObject* bubble = bubbleMindObject.Get()) bubble->SetActive(true);
  UIManager* ui = UIManager::Instance();
  PopupBoxing* popup = ui ? ui->popupBoxing.Get() : nullptr;
  if (popup) popup->StopGame(false);
  training_.Close();
  outlineSuppressed_ = false;
  if (PlayerInteraction* hands = SandBagHands()) hands->SetActiveThrowDropButton(true);
  InUse = false;
  if (popup && popup->currentBoxingCount < PopupBoxing::kPunches) training_.Log(TrainingLog::Exit);
}

}  // namespace game

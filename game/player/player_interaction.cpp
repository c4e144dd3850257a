#include "game/player/player_interaction.hpp"

#include "engine/core/assert.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/player/player.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerInteraction);

void PlayerInteraction::Describe(engine::Fields<PlayerInteraction>& f) {
  f("player", &PlayerInteraction::player)("carrySmallPos", &PlayerInteraction::carrySmallPos)(
      "carrySmallPosLeft", &PlayerInteraction::carrySmallPosLeft)("attackButton", &PlayerInteraction::attackButton)(
      "closeButton", &PlayerInteraction::closeButton)("throwButton", &PlayerInteraction::throwButton)(
      "dropButton", &PlayerInteraction::dropButton);
}

void PlayerInteraction::OnEnable() {
  Super::OnEnable();
  // Both forms' hands may share one heads-up button: only the enabled one listens.
  if (engine::ui::Button* b = closeButton.Get()) closeListener_ = b->onClick.AddListener(this, [this] { OnCloseButton(); });
}

void PlayerInteraction::OnDisable() {
  if (engine::ui::Button* b = closeButton.Get()) b->onClick.RemoveListener(closeListener_);
  Super::OnDisable();
}

void PlayerInteraction::OnCloseButton() {
  if (OnHandManualAction.get()) (*OnHandManualAction)();
}

void PlayerInteraction::SetActiveCloseButton(bool active) {
  if (engine::ui::Button* b = closeButton.Get()) b->gameObject().SetActive(active);
}

void PlayerInteraction::DisableInputFromAnim() {
  if (Player* p = player.Get()) p->SetEnableInput(false);
  inputEnable = false;
}

void PlayerInteraction::EnableInputFromAnim() {
  if (Player* p = player.Get()) p->SetEnableInput(true);
  inputEnable = true;
}

void PlayerInteraction::SetActiveThrowDropButton(bool active) {
  const InteractableObject* held = IsCarrying ? targetInteractingObject.Get() : nullptr;
  const bool place = held && held->dropType == DropType::JustPlace;
  if (engine::ui::Button* b = throwButton.Get()) b->gameObject().SetActive(active && held && !place);
  if (engine::ui::Button* b = dropButton.Get()) b->gameObject().SetActive(active && held && place);
}

void PlayerInteraction::PlayCarryAnim(InteractableObject*) {
  LW_NOT_BUILT("putting an object into the player's hands: the pick-up animation on the player's animator and the "
               "carry step it triggers");
}

void PlayerInteraction::DropItem(bool) {
  if (!targetInteractingObject.Get()) return;  // nothing held: nothing to let go
  LW_NOT_BUILT("letting go of the held object: the throw sound, the heads-up buttons and the quest counter");
}

}  // namespace game

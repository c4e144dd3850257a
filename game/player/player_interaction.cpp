#include "game/player/player_interaction.hpp"

#include "engine/core/assert.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/player/player.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerInteraction);

void PlayerInteraction::Describe(engine::Fields<PlayerInteraction>& f) {
  f("player", &PlayerInteraction::player)("carrySmallPos", &PlayerInteraction::carrySmallPos)(
      "carrySmallPosLeft", &PlayerInteraction::carrySmallPosLeft);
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

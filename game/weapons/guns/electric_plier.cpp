/*
 * Makes a hand tool of the magazine gun: catching it shows the sparks and lengthens the player's
 * carry range, and dropping it reverses both. The count and its display stay with the base
 * classes.
 */
#include "game/weapons/guns/electric_plier.hpp"

#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"

namespace game {

LW_REGISTER_COMPONENT(ElectricPlier);

void ElectricPlier::Describe(engine::Fields<ElectricPlier>& f) { f("electricEffect", &ElectricPlier::electricEffect); }

std::string_view ElectricPlier::AnalyticsName() const { return "ElectricPlier"; }

void ElectricPlier::Catch() {
  // The magazine gun's catch logs the pick-up by this name.
  BubbleGun::Catch();
  ShowSparks(true);
  SetCarryRange(kHeldCarryRange);
}

void ElectricPlier::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  FrostGun::Drop(direction, forcePlace, shouldDropChecking);
  ShowSparks(false);
  // Goes back to the default constant, not to the range that was set before the catch.
  SetCarryRange(PlayerInteraction::kDefaultCarryRange);
}

void ElectricPlier::Respawn() {
  InteractableObject::Respawn();
  ShowSparks(false);
}

void ElectricPlier::SetCarryRange(float range) const {
  // With no player or no hands, the range is left alone.
  Player* player = ScenePlayer();
  if (PlayerInteraction* hands = player ? player->playerInteraction() : nullptr) hands->carryRange = range;
}

void ElectricPlier::ShowSparks(bool shown) const {
  if (engine::GameObject* sparks = electricEffect.Get()) sparks->SetActive(shown);
}

}  // namespace game

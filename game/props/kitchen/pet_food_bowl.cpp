/*
 * Fills a pet's bowl when the player interacts with it: plays the feeding sound, shows the food,
 * notifies the pet and then runs the base interaction.
 */
#include "game/props/kitchen/pet_food_bowl.hpp"

#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(PetFoodBowl);

void PetFoodBowl::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                               Action releaseAndDespawn) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_PET_FEED);
  SetActiveFoodObject(true);
  // The callback is optional, and it runs after the food is shown, so the pet is told about a bowl
  // that is already filled.
  if (OnFillFoodAction.get()) OnFillFoodAction.get()();
  InteractableObject::InteractWith(interactableObject, std::move(releaseAfterDone), std::move(despawnAfter),
                                   std::move(releaseAndDespawn));
}

void PetFoodBowl::RegisterMethods(engine::MethodBuilder<PetFoodBowl>& m) {
  m.Method("SetActiveFoodObject", &PetFoodBowl::SetActiveFoodObject);
}

void PetFoodBowl::SetActiveFoodObject(bool active) {
  if (engine::GameObject* shown = foodObject.Get()) shown->SetActive(active);
}

}  // namespace game

/*
 * Answers any interaction by playing the squeeze sound and showing the sauce object; the item and
 * the three callbacks are left unused.
 */
#include "game/props/kitchen/pancake_dish.hpp"

#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(PancakeDish);

void PancakeDish::InteractWith(InteractableObject*, Action, Action, Action) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_SAUCE_SQUEEZE);
  if (engine::GameObject* sauce = sotca.Get()) sauce->SetActive(true);
}

}  // namespace game

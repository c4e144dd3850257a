#include "game/props/pranks/microwave_oven.hpp"

#include "engine/core/assert.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(MicrowaveOven);

void MicrowaveOven::Describe(engine::Fields<MicrowaveOven>& f) {
  f("doorAnimator", &MicrowaveOven::doorAnimator)("explosionEffect", &MicrowaveOven::explosionEffect);
}

void MicrowaveOven::OpenDoor() {
  doorOpened_ = true;
  if (engine::animation::Animator* a = doorAnimator.Get()) a->SetTrigger("Open");
}

void MicrowaveOven::Explode() {
  if (engine::GameObject* egg = placedObject.Get()) egg->SetActive(false);
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_EGG_EXPLODE, false);
  if (engine::render::ParticleSystem* fx = explosionEffect.Get()) fx->Play();
}

void MicrowaveOven::InteractWith(InteractableObject*, Action, Action, Action) {
  LW_NOT_BUILT("the microwave prank: the egg placed and the oven run");
}

}  // namespace game

/*
 * Each use runs the base interaction, then triggers the animation and the sound; either reference
 * may be unset without stopping the other.
 */
#include "game/props/toys/pop_cat.hpp"

#include "engine/core/log.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopCat);

void PopCat::Describe(engine::Fields<PopCat>& f) {
  f("playerAudio", &PopCat::playerAudio)("popAnimator", &PopCat::popAnimator);
}

void PopCat::Use() {
  InteractableObject::Use();
  if (engine::animation::Animator* animator = popAnimator.Get()) animator->SetTrigger("Pop");
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_POPCAT);
  engine::Log().info("pop cat: pop");
}

}  // namespace game

/*
 * Supplies the two methods that the cat's animation clip calls by name: one starts the song, the
 * other stops it and hides the cat.
 */
#include "game/props/toys/uia_cat_anim_event.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(UIACatAnimEvent);

void UIACatAnimEvent::Describe(engine::Fields<UIACatAnimEvent>& f) { f("playerAudio", &UIACatAnimEvent::playerAudio); }

void UIACatAnimEvent::RegisterMethods(engine::MethodBuilder<UIACatAnimEvent>& m) {
  // The strings are the names the methods are called by, so changing one breaks the clips that use
  // it.
  m.Method("PlayAudio", &UIACatAnimEvent::PlayAudio).Method("OnAnimDone", &UIACatAnimEvent::OnAnimDone);
}

void UIACatAnimEvent::PlayAudio() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_UIIA, true);
}

void UIACatAnimEvent::OnAnimDone() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->StopAudio();
  // The parent is switched off, which takes this animated child with it.
  if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

}  // namespace game

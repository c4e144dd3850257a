/*
 * Each use restarts one routine that shows the cat, plays its sound and hides it after a delay.
 */
#include "game/props/toys/huh_cat.hpp"

#include "engine/core/log.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(HuhCat);

void HuhCat::Describe(engine::Fields<HuhCat>& f) {
  f("playerAudio", &HuhCat::playerAudio).Required("huhCatObject", &HuhCat::huhCatObject);
}

void HuhCat::Use() {
  OnInteractAction.Invoke();
  // A use during an earlier showing cancels that showing's pending hide, which would otherwise cut
  // the new one short.
  StopRoutine(show_);
  show_ = StartRoutine(IEShow());
}

engine::Routine HuhCat::IEShow() {
  if (engine::GameObject* cat = huhCatObject.Get()) cat->SetActive(true);
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_HUHCAT);
  engine::Log().info("huh cat: huh");
  co_await engine::Seconds{kShowSeconds};
  // Looked up again, since the object may have gone during the wait.
  if (engine::GameObject* cat = huhCatObject.Get()) cat->SetActive(false);
}

}  // namespace game

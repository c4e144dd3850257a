#include "game/props/pranks/firework_box.hpp"

#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(FireworkBox);

void FireworkBox::Describe(engine::Fields<FireworkBox>& f) { f("fireworkEffects", &FireworkBox::fireworkEffects); }

void FireworkBox::PlayFireworkEffect(bool play) {
  playing_ = play;
  for (const auto& ref : fireworkEffects) {
    engine::render::ParticleSystem* effect = ref.Get();
    if (!effect) continue;
    if (play)
      effect->Play();
    else
      effect->Stop();
  }
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  const char* shoot = StringConst::SOUND_FIREWORK_SHOOT[0];
  const char* burst = StringConst::SOUND_FIREWORK_EXPLOSION[0];
  if (play) {
    sound->PlaySoundFx(shoot, true);
    sound->PlaySoundFx(burst, true);
  } else {
    sound->StopLoopSoundFx(shoot);
    sound->StopLoopSoundFx(burst);
  }
}

}  // namespace game

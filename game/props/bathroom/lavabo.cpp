/*
 * Runs the two water fixtures as timed routines: sound and particles start, the routine waits,
 * then both stop. The basin first has the player brought into position and starts its routine from
 * that callback, while the shower starts at once and leaves the player where he is. Each reference
 * is fetched again after the wait, since the scene can change while the routine is suspended.
 */
#include "game/props/bathroom/lavabo.hpp"

#include "game/characters/animation/player_animation.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"

namespace game {

LW_REGISTER_COMPONENT(Lavabo);
LW_REGISTER_COMPONENT(LotusShower);

void Lavabo::Describe(engine::Fields<Lavabo>& f) {
  f("waterFlow", &Lavabo::waterFlow)("playerAudio", &Lavabo::playerAudio);
  f.Required("waterFlow", &Lavabo::waterFlow).Required("playerAudio", &Lavabo::playerAudio);
}

void Lavabo::Use() {
  InteractableObject::Use();
  // The callback may run after the basin is gone, so it holds a reference that is checked rather
  // than a bare this.
  engine::Ref<Lavabo> self(this);
  SetPlayerToPos([self] {
    if (Lavabo* l = self.Get()) l->StartRoutine(l->IEWashHand());
  });
}

engine::Routine Lavabo::IEWashHand() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_WATER_SHOWER, true);
  if (engine::render::ParticleSystem* fx = waterFlow.Get()) fx->Play();
  // The animation is reached through player, hands and animator; if one of them is absent the
  // water still runs and the routine goes on.
  if (Player* player = ScenePlayer())
    if (PlayerInteraction* hands = player->playerInteraction())
      if (PlayerAnimation* anim = hands->playerAnimation()) anim->WashHand();
  co_await engine::Seconds{kWashSeconds};
  if (engine::render::ParticleSystem* fx = waterFlow.Get()) fx->Stop();
  // Pairs with SetPlayerToPos in Use.
  ResetPlayerPos();
  if (PlayerAudio* voice = playerAudio.Get()) voice->StopAudio();
}

void LotusShower::Describe(engine::Fields<LotusShower>& f) {
  f("ShowerWaterEffect", &LotusShower::ShowerWaterEffect)("playerAudio", &LotusShower::playerAudio);
  f.Required("ShowerWaterEffect", &LotusShower::ShowerWaterEffect).Required("playerAudio", &LotusShower::playerAudio);
}

void LotusShower::Use() {
  // The routine is only started here; the base use step follows without waiting for the 2 s of
  // water to end.
  StartRoutine(IEShower());
  InteractableObject::Use();
}

engine::Routine LotusShower::IEShower() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_WATER_SHOWER, true);
  if (engine::render::ParticleSystem* fx = ShowerWaterEffect.Get()) fx->Play();
  co_await engine::Seconds{kShowerSeconds};
  if (engine::render::ParticleSystem* fx = ShowerWaterEffect.Get()) fx->Stop();
  if (PlayerAudio* voice = playerAudio.Get()) voice->StopAudio();
}

}  // namespace game

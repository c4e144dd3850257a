/*
 * Switches the suction particles, looping voice and suction volume together with IsSucking. Each
 * reference may be empty, and its step is then skipped.
 */
#include "game/weapons/energy/vacuum.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(Vacuum);

void Vacuum::Describe(engine::Fields<Vacuum>& f) {
  f("playerAudio", &Vacuum::playerAudio)("trigger", &Vacuum::trigger)("suckEffect", &Vacuum::suckEffect);
}

void Vacuum::StartSuck() {
  IsSucking = true;
  if (engine::render::ParticleSystem* effect = suckEffect.Get()) effect->Play();
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_VACUUM_LOOP, true);
  if (engine::physics::Collider* volume = trigger.Get()) volume->SetEnabled(true);
}

void Vacuum::StopSuck() {
  IsSucking = false;
  if (PlayerAudio* voice = playerAudio.Get()) {
    // The loop ends first, because the stop sound goes out on the same voice.
    voice->StopAudio();
    voice->PlayAudio(StringConst::SOUND_VACUUM_STOP);
  }
  if (engine::render::ParticleSystem* effect = suckEffect.Get()) effect->Stop();
  if (engine::physics::Collider* volume = trigger.Get()) volume->SetEnabled(false);
}

void Vacuum::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
  // StopSuck does not test IsSucking, so this also runs for an idle vacuum and plays the stop
  // sound then too.
  StopSuck();
}

}  // namespace game

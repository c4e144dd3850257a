/*
 * Reports a listener's enabling and disabling to the world's AudioSystem, which decides who hears.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine::audio {

LW_REGISTER_COMPONENT(AudioListener);

void AudioListener::OnEnable() { AudioSystem::Of(gameObject().world()).ListenerEnabled(*this); }

// Looks the system up with Find, so a world without one is simply left alone.
void AudioListener::OnDisable() {
  if (AudioSystem* system = AudioSystem::Find(gameObject().world())) system->ListenerDisabled(*this);
}

bool AudioListener::isActive() const {
  AudioSystem* system = AudioSystem::Find(gameObject().world());
  return system && system->activeListener() == this;
}

}  // namespace engine::audio

/*
 * Resolves clip names through the sound manager and plays them on this object's own audio source.
 * The source is found on demand, and without one the calls do nothing. Both PlayAudio forms
 * reapply the mute before playing, and the observer set up in Start keeps it current in between.
 */
#include "game/player/player_audio.hpp"

#include "game/core/observer.hpp"
#include "game/core/sound_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerAudio);

using engine::audio::AudioSource;

AudioSource* PlayerAudio::source() {
  if (!audioSource_) audioSource_ = GetComponent<AudioSource>();
  return audioSource_.Get();
}

void PlayerAudio::Start() {
  if (AudioSource* s = source()) defaultMaxDistance = s->maxDistance;
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::SetSoundFXMute, this, &PlayerAudio::OnSetSoundFXMute);
    listening_ = true;
  }
}

void PlayerAudio::OnDestroy() {
  // Start may never have registered, for want of a bus or because it did not run, and then there
  // is nothing to remove.
  if (!listening_) return;
  if (Observer* bus = Observer::InstanceIfAlive())
    bus->RemoveObserver(ObserverKey::SetSoundFXMute, this, &PlayerAudio::OnSetSoundFXMute);
}

void PlayerAudio::OnSetSoundFXMute() {
  if (AudioSource* s = source()) s->SetMute(SoundManager::IsFxMuted());
}

namespace {
SoundManager::Clip Lookup(std::string_view audio) {
  SoundManager* manager = SoundManager::Instance();
  return manager ? manager->GetAudio(audio) : nullptr;
}
}  // namespace

void PlayerAudio::PlayAudio(std::string_view audio) {
  AudioSource* s = source();
  if (!s) return;
  const auto clip = Lookup(audio);
  s->SetMute(SoundManager::IsFxMuted());
  s->PlayOneShot(clip, SoundManager::soundFXVolume());
}

void PlayerAudio::PlayAudio(std::string_view audio, bool loop) {
  AudioSource* s = source();
  if (!s) return;
  const auto clip = Lookup(audio);
  s->SetMute(SoundManager::IsFxMuted());
  s->SetLoop(loop);
  s->SetClip(clip);
  s->Play();  // a name without a clip leaves the source silent, its old clip stopped
}

void PlayerAudio::PlayAudioOneTimeAndStopAnother(std::string_view audio) { PlayAudio(audio, false); }

void PlayerAudio::StopAudio() {
  if (AudioSource* s = source()) s->Stop();
}

void PlayerAudio::SetPlayerAudioExp(float exp) {
  if (AudioSource* s = source()) s->SetVolume(SoundManager::soundFXVolume() * exp);
}

// Scales the distance read in Start, not the current one, so calls do not pile up: from 10 m, a
// multiple of 2 gives 20 m and a later 1 gives 10 m again.
void PlayerAudio::SetMaxDistanceMultiple(float multiple) {
  if (AudioSource* s = source()) s->SetMaxDistance(defaultMaxDistance * multiple);
}

}  // namespace game

/*
 * Plays a source's clip and its one-shots on voices borrowed from the world's AudioSystem. Play
 * and PlayOneShot acquire a voice, start it on the backend and list it in `voices_`; StopVoice
 * gives it back. Once per frame the system calls Sync to pass on settings and RetireFinished to
 * free the voices that ended.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace engine::audio {

LW_REGISTER_COMPONENT(AudioSource);

namespace {
AudioSystem& SystemOf(const Component& c) { return AudioSystem::Of(c.gameObject().world()); }
}  // namespace

// The name is looked up once, and a miss is remembered as well; a later change to `clipName` alone
// has no effect after that.
std::shared_ptr<const AudioClip> AudioSource::clip() const {
  if (!clipResolved_) {
    clipResolved_ = true;
    if (!clipName.empty()) clip_ = SystemOf(*this).Clip(clipName);
  }
  return clip_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  clipName = clip_ ? clip_->name : std::string();
  clipResolved_ = true;
}

VoiceParams AudioSource::ParamsFor(const Voice& v) const {
  VoiceParams p;
  // One-shots multiply both gains: volume 0.5 with scale 0.5 plays at 0.25.
  p.gain = mute ? 0.f : volume * (v.oneShot ? v.scale : 1.f);
  p.pitch = pitch;
  p.loop = !v.oneShot && loop;
  p.spatial = spatial;
  if (spatial) p.position = transform().position();
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  p.rolloff = rolloff;
  return p;
}

// Stopped before it is released, since a released id may go to another source. The entry stays
// with id -1 until the caller erases it.
void AudioSource::StopVoice(Voice& v) {
  if (v.id < 0) return;
  if (AudioSystem* system = AudioSystem::Find(gameObject().world())) {
    system->backend().Stop(v.id);
    system->ReleaseVoice(v.id);
  }
  v.id = -1;
}

// The earlier sound stops before any check, so Play on a source without a clip still silences it.
void AudioSource::Play() {
  for (Voice& v : *voices_)
    if (!v.oneShot) StopVoice(v);
  std::erase_if(*voices_, [](const Voice& v) { return v.id < 0; });
  auto c = clip();
  // A source that is off cannot play, as with an object that is not there.
  if (!c || c->frames() == 0 || !isActiveAndEnabled()) return;
  AudioSystem& system = SystemOf(*this);
  const int id = system.AcquireVoice(*this);
  if (id < 0) return;
  Voice v{id, false, 1.f, c};
  system.backend().Start(id, *c, ParamsFor(v));
  voices_->push_back(std::move(v));
  // Told last, when the voice is already started and listed.
  system.NotifyPlay({c->name, music, spatial, false});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || clip->frames() == 0 || !isActiveAndEnabled()) return;
  AudioSystem& system = SystemOf(*this);
  const auto shots = std::count_if(voices_->begin(), voices_->end(), [](const Voice& v) { return v.oneShot; });
  int id = -1;
  // New voices go to the back, so the first one-shot found is the oldest.
  if (static_cast<size_t>(shots) >= kMaxOneShots) {
    // Full: the oldest one-shot gives its voice to the new one.
    auto oldest = std::find_if(voices_->begin(), voices_->end(), [](const Voice& v) { return v.oneShot; });
    // The id passes straight to the new sound without going through the pool, so this path cannot
    // run out of voices.
    id = oldest->id;
    voices_->erase(oldest);
  } else {
    id = system.AcquireVoice(*this);
    if (id < 0) return;
  }
  Voice v{id, true, volumeScale, clip};
  system.backend().Start(id, *clip, ParamsFor(v));
  voices_->push_back(std::move(v));
  system.NotifyPlay({clip->name, music, spatial, true});
}

void AudioSource::Stop() {
  for (Voice& v : *voices_) StopVoice(v);
  voices_->clear();
}

bool AudioSource::isPlaying() const {
  AudioSystem* system = AudioSystem::Find(gameObject().world());
  if (!system) return false;
  return std::any_of(voices_->begin(), voices_->end(),
                     [&](const Voice& v) { return v.id >= 0 && system->backend().IsPlaying(v.id); });
}

// One-shots are not counted, so this can be 0 while isPlaying() is true.
double AudioSource::time() const {
  AudioSystem* system = AudioSystem::Find(gameObject().world());
  if (!system) return 0;
  for (const Voice& v : *voices_)
    if (!v.oneShot && v.id >= 0 && system->backend().IsPlaying(v.id)) return system->backend().Offset(v.id);
  return 0;
}

void AudioSource::SetVolume(float v) {
  volume = v;
  Sync();
}
void AudioSource::SetPitch(float p) {
  pitch = p;
  Sync();
}
void AudioSource::SetMute(bool m) {
  mute = m;
  Sync();
}
void AudioSource::SetLoop(bool l) {
  loop = l;
  Sync();
}
void AudioSource::SetMaxDistance(float d) {
  maxDistance = d;
  Sync();
}

void AudioSource::Sync() {
  if (voices_->empty()) return;
  if (AudioSystem* system = AudioSystem::Find(gameObject().world())) Sync(*system);
}

// Works out the parameters afresh for each voice, as one-shots differ from the clip in gain and
// looping.
void AudioSource::Sync(AudioSystem& system) {
  for (const Voice& v : *voices_)
    if (v.id >= 0) system.backend().Apply(v.id, ParamsFor(v));
}

bool AudioSource::RetireFinished() {
  AudioSystem* system = AudioSystem::Find(gameObject().world());
  return system && RetireFinished(*system);
}

// StopVoice only marks the ended voices; they are erased after the loop, which would otherwise
// lose its place.
bool AudioSource::RetireFinished(AudioSystem& system) {
  for (Voice& v : *voices_)
    if (v.id >= 0 && !system.backend().IsPlaying(v.id)) StopVoice(v);
  std::erase_if(*voices_, [](const Voice& v) { return v.id < 0; });
  return !voices_->empty();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }
// After OnDisable there are no voices left, and this does nothing.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine::audio

#pragma once
// A sound emitter on an object. `Play` plays the source's own clip (looping or not); one-shots
// layer over it and over each other on a few extra voices. Settings may be changed at any time;
// playing sounds pick them up at the next frame (or at once through the setters).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/backend.hpp"
#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"

namespace engine::audio {

class AudioSystem;

class AudioSource final : public Component {
  LW_COMPONENT(AudioSource, Component)

 public:
  // One-shots a source layers at once; the next one replaces the oldest.
  static constexpr size_t kMaxOneShots = 8;

  std::string clipName;        // the clip by sound name; set on the scene object
  bool playOnAwake = false;    // play the clip whenever the source is enabled
  bool loop = false;           // the clip started by Play repeats
  float volume = 1;            // gain 0..1; one-shots are scaled by it too
  float pitch = 1;             // playback rate, 1 as recorded
  bool mute = false;           // silent, but time goes on
  bool spatial = false;        // 3D: placed at the object and fading with distance; else 2D
  float minDistance = 1;       // m: full volume up to here
  float maxDistance = 500;     // m: the fall-off stops (logarithmic) or reaches silence (linear)
  Rolloff rolloff = Rolloff::Logarithmic;
  bool music = false;          // the game's music source, not an effect (as play listeners are told)

  static void Describe(Fields<AudioSource>& f) {
    f("clip", &AudioSource::clipName)("playOnAwake", &AudioSource::playOnAwake)("loop", &AudioSource::loop)(
        "volume", &AudioSource::volume)("pitch", &AudioSource::pitch)("mute", &AudioSource::mute)(
        "spatial", &AudioSource::spatial)("minDistance", &AudioSource::minDistance)(
        "maxDistance", &AudioSource::maxDistance)("rolloff", &AudioSource::rolloff)("music", &AudioSource::music);
  }

  // The clip `Play` plays (null: none).
  std::shared_ptr<const AudioClip> clip() const;
  void SetClip(std::shared_ptr<const AudioClip> clip);

  // The clip from its start, replacing what an earlier Play started; one-shots go on.
  void Play();
  // Silences everything the source plays, one-shots included.
  void Stop();
  // `clip` once, over whatever plays, at volume × `volumeScale`. A null clip plays nothing.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

  // The clip or any one-shot is sounding.
  bool isPlaying() const;
  double time() const;  // s into the clip started by Play; 0 when it is not playing
  size_t voiceCount() const { return voices_->size(); }

  void SetVolume(float v);
  void SetPitch(float p);
  void SetMute(bool m);
  void SetLoop(bool l);
  void SetMaxDistance(float d);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- For the audio system ----
  void Sync();             // settings and position to every voice
  bool RetireFinished();   // frees voices that went quiet; false when none is left
  // The same with the system at hand, as its frame step runs them.
  void Sync(AudioSystem& system);
  bool RetireFinished(AudioSystem& system);

 private:
  struct Voice {
    int id = -1;
    bool oneShot = false;
    float scale = 1;  // one-shot volume scale
    std::shared_ptr<const AudioClip> clip;
  };
  VoiceParams ParamsFor(const Voice& v) const;
  void StopVoice(Voice& v);

  mutable std::shared_ptr<const AudioClip> clip_;
  mutable bool clipResolved_ = false;  // clipName looked up
  // The clip's voice (at most one) and the one-shots, oldest first. Voices belong to one source:
  // a copy of the source starts silent.
  NotCopied<std::vector<Voice>> voices_;
};

}  // namespace engine::audio

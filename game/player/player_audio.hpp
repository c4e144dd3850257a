#pragma once
// A voice in the world: plays named clips on the positional audio source of its object, so the
// sound comes from where the object is and fades with distance. It follows the effects mute and
// the effects volume of the sound manager.
#include <string_view>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"

namespace game {

class PlayerAudio final : public engine::Component {
  LW_COMPONENT(PlayerAudio, engine::Component)

 public:
  float defaultMaxDistance = 0;  // m: the source's audible distance at the first frame

  // The audio source of this object, looked up on first use and kept.
  engine::audio::AudioSource* source();

  void Start() override;
  void OnDestroy() override;

  // The clip once, layered over what the source plays, at the effects volume.
  void PlayAudio(std::string_view audio);
  // The clip as the source's own, looping or not, replacing what it played, at its own volume.
  void PlayAudio(std::string_view audio, bool loop);
  void PlayAudioOneTimeAndStopAnother(std::string_view audio);
  void StopAudio();
  void SetPlayerAudioExp(float exp);                // volume = effects volume × exp
  void SetMaxDistanceMultiple(float multiple);      // audible distance = the first frame's × multiple

  void OnSetSoundFXMute();

 private:
  engine::Ref<engine::audio::AudioSource> audioSource_;
  bool listening_ = false;
};

}  // namespace game

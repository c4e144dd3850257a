#pragma once
// The game's one sound service: clips by name, non-positional effects (one-shots layered on a
// shared source, loops on a growing set of looping sources), positional one-shots on pooled
// voices, the music, the button click and the vibration presets. It also owns the saved sound
// and vibration switches. It survives the change from the loading scene to the game scene.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/transform.hpp"
#include "engine/haptics/haptics.hpp"
#include "game/core/game_singleton.hpp"

namespace game {

class PlayerAudio;

class SoundManager final : public GameSingleton<SoundManager> {
  LW_COMPONENT(SoundManager, GameSingleton<SoundManager>)

 public:
  using Clip = std::shared_ptr<const engine::audio::AudioClip>;

  // ---- Shared by every instance, read directly by other classes ----
  static constexpr float defaultVolumeValue = 1;
  // Each property is a pair: NAME() reads, NAME(value) stores and saves at once.
  static float soundFXVolume();
  static void soundFXVolume(float value);
  static float musicVolume();
  static void musicVolume(float value);
  static float videoVolume();
  static void videoVolume(float value);
  static bool IsMusicMute();
  static void IsMusicMute(bool value);
  static bool IsFxMuted();
  static void IsFxMuted(bool value);  // also raises "SetSoundFXMute", after storing
  static bool IsHapticDisabled();
  static void IsHapticDisabled(bool value);
  // Back to the defaults of a fresh process (tests).
  static void ResetShared();

  // ---- Set on the scene object ----
  // Clip names in lookup order; an empty entry ends the list. A new manager lists every sound
  // the game plays.
  std::vector<std::string> audioClips;
  engine::Ref<engine::audio::AudioSource> default_audio_source_fx;     // one-shot effects, non-positional
  engine::Ref<engine::audio::AudioSource> default_audio_source_music;  // the music; its loop setting is its own
  engine::Ref<engine::Transform> loopAudioSourceTf;                    // looping sources are added to this object
  engine::Ref<PlayerAudio> playerAudioPrefab;                          // the positional-voice template

  static void Describe(engine::Fields<SoundManager>& f);

  SoundManager();

  // ---- State (never shrinks) ----
  std::map<std::string, Clip, std::less<>> dictAudios;
  std::vector<engine::Ref<engine::audio::AudioSource>> listLoopAudioSource;
  std::vector<engine::Ref<PlayerAudio>> listPlayerAudio;

  void Awake() override;

  // ---- Playing ----
  void PlaySoundFx(std::string_view soundfx, bool isLoop = false);
  void Click();
  // These through the scene's manager; nothing when the scene has none.
  static void TryPlaySoundFx(std::string_view soundfx);
  static void TryClick();
  static void TryPlaySoundFxAt(std::string_view soundFX, glm::vec3 position);
  void PlaySoundFXAt(std::string_view soundFX, glm::vec3 position);
  void PlayMusic(std::string_view sound);
  void PlayMusic();
  void StopMusic();
  // Every looping effect when `sound` is empty (as every caller in the game passes), else the
  // loops of that clip.
  void StopLoopSoundFx(std::string_view sound = {});
  void StopSoundFxNotLoop();
  void StopAllSoundFx();
  void PlaySoundFxInControl(std::string_view soundfx, bool isLoop);
  void PlaySoundFxWithGivenAudioSource(engine::audio::AudioSource& source);
  void StopGivenAudioSource(engine::audio::AudioSource& source);
  Clip GetAudio(std::string_view audio_name);

  // ---- Switches ----
  void SetSoundMute(bool isMuted);
  void SetMusicMute(bool isMuted);
  void SetSoundMuteWithOutSave(bool isMuted);
  void SetSoundFxVolume(float volume);
  void SetMusicVolme(float volume);

  // ---- Vibration ----
  void PlayHaptic(engine::haptics::Preset preset);

 private:
  void MakeMissingParts();
  engine::audio::AudioSource* TakeLoopSource(std::string_view name);
  template <class Fn>
  void ForEachEffectSource(Fn fn);
};

}  // namespace game

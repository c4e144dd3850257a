/*
 * Plays the game's music, effects and vibration and keeps their volumes and switches. The settings
 * live in one process-wide block that is mirrored to the store, while the sources belong to the
 * manager in the scene. Awake makes absent parts, loads the settings and caches the clips; later
 * requests look a clip up by name and pass it to a source. Effects use three kinds of source: one
 * shared source for one-shots, a reusable list for loops, and pooled voices for sounds at a
 * position.
 */
#include "game/core/sound_manager.hpp"

#include <algorithm>

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/core/observer.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

void SoundManager::Describe(engine::Fields<SoundManager>& f) {
  f("audioClips", &SoundManager::audioClips)("default_audio_source_fx", &SoundManager::default_audio_source_fx)(
      "default_audio_source_music", &SoundManager::default_audio_source_music)(
      "loopAudioSourceTf", &SoundManager::loopAudioSourceTf)("playerAudioPrefab", &SoundManager::playerAudioPrefab);
}

LW_REGISTER_COMPONENT(SoundManager);

using engine::audio::AudioSource;

namespace {

// Held outside the component so that the static getters work without a manager; until one has
// loaded the saved settings they return these defaults.
struct Shared {
  float soundFXVolume = SoundManager::defaultVolumeValue;
  float musicVolume = SoundManager::defaultVolumeValue;
  float videoVolume = SoundManager::defaultVolumeValue;
  bool is_music_muted = false;
  bool is_fx_muted = false;
  bool is_haptic_disabled = false;
};

Shared& Values() {
  static Shared shared;
  return shared;
}

// A key that is missing or holds anything but 1 reads as false.
bool ReadBool(const char* key) { return engine::store::Current().GetInt(key, 0) == 1; }
void SaveBool(const char* key, bool value) { engine::store::Current().SetInt(key, value ? 1 : 0); }

// The project's own settings for the parts a scene object may leave unset.
constexpr float kVoiceMaxDistance = 30.f;  // m: how far a positional one-shot carries

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared values

float SoundManager::soundFXVolume() { return Values().soundFXVolume; }
void SoundManager::soundFXVolume(float value) {
  Values().soundFXVolume = value;
  engine::store::Current().SetFloat(StringConst::SAVE_SOUND_EFFECT_VOLUME, value);
}
float SoundManager::musicVolume() { return Values().musicVolume; }
void SoundManager::musicVolume(float value) {
  Values().musicVolume = value;
  engine::store::Current().SetFloat(StringConst::SAVE_MUSIC_VOLUME, value);
}
float SoundManager::videoVolume() { return Values().videoVolume; }
void SoundManager::videoVolume(float value) {
  Values().videoVolume = value;
  engine::store::Current().SetFloat(StringConst::SAVE_VIDEO_VOLUME, value);
}
bool SoundManager::IsMusicMute() { return Values().is_music_muted; }
void SoundManager::IsMusicMute(bool value) {
  SaveBool(StringConst::SAVE_MUTE_MUSIC, value);
  Values().is_music_muted = value;
}
bool SoundManager::IsFxMuted() { return Values().is_fx_muted; }
void SoundManager::IsFxMuted(bool value) {
  SaveBool(StringConst::SAVE_MUTE_SOUND_EFFECT, value);
  Values().is_fx_muted = value;
  // Sent after both the stored and the shared flag have changed, so a listener that asks
  // IsFxMuted() gets the new answer.
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::SetSoundFXMute);
}
bool SoundManager::IsHapticDisabled() { return Values().is_haptic_disabled; }
void SoundManager::IsHapticDisabled(bool value) {
  SaveBool(StringConst::SAVE_DISABLE_HAPTIC, value);
  Values().is_haptic_disabled = value;
}
// Only the values in memory go back to their defaults; the saved ones stay and are read again when
// a manager next loads its settings.
void SoundManager::ResetShared() { Values() = Shared{}; }

// ---------------------------------------------------------------------------------------------
// Creation

SoundManager::SoundManager() {
  // Starts with every known sound name, so a manager made from code has a clip list without a
  // scene supplying one.
  for (std::string_view name : StringConst::AllSoundNames()) audioClips.emplace_back(name);
}

void SoundManager::Awake() {
  dontDestroyOnLoad = true;
  GameSingleton::Awake();
  if (InstanceIfAlive() != this) return;  // a second manager is on its way out
  // Has to come before the mute calls below, which pass the flags on to the sources and would skip
  // any that do not exist yet.
  MakeMissingParts();

  // The setters write back what was just read, so the first run also saves the default volumes.
  soundFXVolume(engine::store::Current().GetFloat(StringConst::SAVE_SOUND_EFFECT_VOLUME, defaultVolumeValue));
  musicVolume(engine::store::Current().GetFloat(StringConst::SAVE_MUSIC_VOLUME, defaultVolumeValue));
  videoVolume(engine::store::Current().GetFloat(StringConst::SAVE_VIDEO_VOLUME, defaultVolumeValue));
  const bool musicMuted = ReadBool(StringConst::SAVE_MUTE_MUSIC);
  const bool fxMuted = ReadBool(StringConst::SAVE_MUTE_SOUND_EFFECT);
  Values().is_haptic_disabled = ReadBool(StringConst::SAVE_DISABLE_HAPTIC);
  // These two go through the full switches rather than the shared flags, so the sources are muted
  // as well; the effects switch also notifies its listeners.
  SetMusicMute(musicMuted);
  SetSoundMute(fxMuted);

  auto& audio = engine::audio::AudioSystem::Of(gameObject().world());
  // The clips up to the first empty entry, read side by side, then taken in order.
  const auto listed = std::find(audioClips.begin(), audioClips.end(), std::string());
  audio.OpenClips(std::vector<std::string>(audioClips.begin(), listed));
  for (const std::string& name : audioClips) {
    Clip clip = name.empty() ? nullptr : audio.Clip(name);
    // A name that yields no clip ends the list too: with "tap", an unknown name and "win", only
    // "tap" is cached here.
    if (!clip) break;  // an empty entry ends the list
    dictAudios.emplace(name, std::move(clip));
  }
}

// The scene object normally brings its sources and the voice template; a manager made from code
// makes its own so that the game is still heard.
void SoundManager::MakeMissingParts() {
  engine::World& world = gameObject().world();
  auto child = [&](const char* name) { return world.CreateGameObject(name, &transform()); };
  // Each part is made only if its reference is unset, so a scene that wires some of them keeps
  // those.
  if (!default_audio_source_fx) default_audio_source_fx = child("SFX")->AddComponent<AudioSource>();
  if (!default_audio_source_music) {
    auto* music = child("Music")->AddComponent<AudioSource>();
    music->loop = true;
    music->music = true;
    default_audio_source_music = music;
  }
  if (!loopAudioSourceTf) loopAudioSourceTf = &child("Loop SFX")->transform();
  if (!playerAudioPrefab) {
    engine::GameObject* voice = child("PlayerAudio");
    voice->SetActive(false);  // a template: only its copies play
    auto* source = voice->AddComponent<AudioSource>();
    source->spatial = true;
    source->maxDistance = kVoiceMaxDistance;
    playerAudioPrefab = voice->AddComponent<PlayerAudio>();
  }
}

// ---------------------------------------------------------------------------------------------
// Clips

SoundManager::Clip SoundManager::GetAudio(std::string_view audio_name) {
  if (audio_name.empty()) return nullptr;
  if (auto it = dictAudios.find(audio_name); it != dictAudios.end()) return it->second;
  auto& audio = engine::audio::AudioSystem::Of(gameObject().world());
  // Reached when the cache has no such entry, for instance for a name added to the list after
  // Awake. This pass compares the clip's own name, not the list entry, and it also ends at the
  // first entry without a clip.
  for (const std::string& name : audioClips) {
    Clip clip = name.empty() ? nullptr : audio.Clip(name);
    if (!clip) return nullptr;
    if (clip->name == audio_name) {
      dictAudios.emplace(name, clip);
      return clip;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Playing

template <class Fn>
void SoundManager::ForEachEffectSource(Fn fn) {
  // Covers the one-shot source and the looping ones; the positional voices in listPlayerAudio are
  // not visited.
  if (AudioSource* fx = default_audio_source_fx.Get()) fn(*fx);
  for (auto& ref : listLoopAudioSource)
    if (AudioSource* s = ref.Get()) fn(*s);
}

// Walks every looping source: those playing another name are left alone; every other one (idle,
// or playing this name) becomes the candidate, stopped first if it plays this name. The last
// candidate wins, so one name never loops twice and idle sources are reused.
AudioSource* SoundManager::TakeLoopSource(std::string_view name) {
  AudioSource* candidate = nullptr;
  for (auto& ref : listLoopAudioSource) {
    AudioSource* s = ref.Get();
    if (!s) continue;
    const Clip clip = s->clip();
    const bool playing = s->isPlaying();
    // Suppose the sources are playing "rain", idle, and playing "fire", and "fire" is requested:
    // the first is skipped, the second becomes the candidate, and the third is stopped and
    // replaces it as the one returned.
    if (playing && clip && clip->name != name) continue;
    if (playing) s->Stop();
    candidate = s;
  }
  if (candidate) return candidate;
  // Every live source is busy with another name, so one more is added, on the loop holder or,
  // without one, on the manager's own object.
  engine::Transform* holder = loopAudioSourceTf.Get();
  auto* made = (holder ? holder->gameObject() : gameObject()).AddComponent<AudioSource>();
  listLoopAudioSource.emplace_back(made);
  return made;
}

void SoundManager::PlaySoundFx(std::string_view soundfx, bool isLoop) {
  const Clip clip = GetAudio(soundfx);
  AudioSource* fx = default_audio_source_fx.Get();
  // Checked before any source is touched, so an unknown name does not interrupt a sound that is
  // already looping.
  if (!fx || !clip) return;
  if (isLoop) {
    AudioSource* loop = TakeLoopSource(soundfx);
    // Set at each start, because the source may be new or may still carry the mute state of an
    // earlier use.
    loop->SetMute(IsFxMuted());
    loop->SetLoop(true);
    loop->SetClip(clip);
    loop->Play();  // at the looping source's own volume, not the effects volume
    return;
  }
  fx->SetMute(IsFxMuted());
  fx->SetLoop(false);
  fx->SetClip(clip);
  fx->PlayOneShot(clip, soundFXVolume());
}

void SoundManager::Click() { PlaySoundFx(StringConst::SOUND_BUTTON_TAP, false); }

void SoundManager::TryPlaySoundFx(std::string_view soundfx) {
  // Lets callers request a sound without checking for a manager; when there is none, the call does
  // nothing.
  if (SoundManager* sound = Instance()) sound->PlaySoundFx(soundfx);
}

void SoundManager::TryClick() {
  if (SoundManager* sound = Instance()) sound->Click();
}

void SoundManager::TryPlaySoundFxAt(std::string_view soundFX, glm::vec3 position) {
  if (SoundManager* sound = Instance()) sound->PlaySoundFXAt(soundFX, position);
}

void SoundManager::PlaySoundFXAt(std::string_view soundFX, glm::vec3 position) {
  PlayerAudio* voice = nullptr;
  // Takes the first voice that has finished. Voices destroyed in the meantime give null and are
  // passed over.
  for (auto& ref : listPlayerAudio) {
    PlayerAudio* candidate = ref.Get();
    AudioSource* source = candidate ? candidate->source() : nullptr;
    if (source && !source->isPlaying()) {
      voice = candidate;
      break;
    }
  }
  // All voices are busy, so the template is copied and the copy is kept for reuse. The list
  // therefore grows only when more sounds overlap than it has free voices.
  if (!voice) {
    PlayerAudio* prefab = playerAudioPrefab.Get();
    if (!prefab) return;
    engine::GameObject* copy = gameObject().world().Instantiate(prefab->gameObject(), &transform());
    // The template made in code is switched off, so its copy has to be switched on before it can
    // play.
    copy->SetActive(true);
    voice = copy->GetComponent<PlayerAudio>();
    if (!voice) return;
    listPlayerAudio.emplace_back(voice);
  }
  // Moved first, so that a reused voice does not start at the place of its previous sound.
  voice->transform().SetPosition(position);
  voice->PlayAudio(soundFX);
}

void SoundManager::PlayMusic(std::string_view sound) {
  AudioSource* music = default_audio_source_music.Get();
  if (!music) return;
  music->SetClip(GetAudio(sound));
  music->Play();
}

void SoundManager::PlayMusic() {
  // Plays whatever clip the source already holds, so after StopMusic it starts the last chosen
  // track again.
  if (AudioSource* music = default_audio_source_music.Get()) music->Play();
}

void SoundManager::StopMusic() {
  if (AudioSource* music = default_audio_source_music.Get()) music->Stop();
}

void SoundManager::StopLoopSoundFx(std::string_view sound) {
  for (auto& ref : listLoopAudioSource) {
    AudioSource* s = ref.Get();
    if (!s) continue;
    const Clip clip = s->clip();
    // An empty name matches every looping source, including one without a clip.
    if (sound.empty() || (clip && clip->name == sound)) s->Stop();
  }
}

void SoundManager::StopSoundFxNotLoop() {
  if (AudioSource* fx = default_audio_source_fx.Get()) fx->Stop();
}

void SoundManager::StopAllSoundFx() {
  StopLoopSoundFx();
  StopSoundFxNotLoop();
}

void SoundManager::PlaySoundFxInControl(std::string_view soundfx, bool isLoop) {
  const Clip clip = GetAudio(soundfx);
  AudioSource* fx = default_audio_source_fx.Get();
  if (!fx || !clip) return;
  if (isLoop) {
    // Loops take the ordinary path and with it the rule that one name does not loop twice.
    PlaySoundFx(soundfx, true);
    return;
  }
  fx->SetMute(IsFxMuted());
  fx->SetLoop(false);
  fx->SetClip(clip);
  // Play rather than PlayOneShot: the sound runs as the source's own clip, at the source's volume
  // instead of one passed with the call.
  fx->Play();
}

void SoundManager::PlaySoundFxWithGivenAudioSource(AudioSource& source) {
  // The source keeps its own clip, loop setting and volume; only its mute state is brought in line
  // with the effects switch.
  source.SetMute(IsFxMuted());
  source.Play();
}

void SoundManager::StopGivenAudioSource(AudioSource& source) { source.Stop(); }

// ---------------------------------------------------------------------------------------------
// Switches

void SoundManager::SetSoundMute(bool isMuted) {
  // Saves the flag and notifies listeners first; the sources themselves change only afterwards.
  IsFxMuted(isMuted);
  ForEachEffectSource([&](AudioSource& s) { s.SetMute(isMuted); });
}

void SoundManager::SetMusicMute(bool isMuted) {
  IsMusicMute(isMuted);
  if (AudioSource* music = default_audio_source_music.Get()) music->SetMute(isMuted);
}

// Leaves the saved and shared flags alone, so the next PlaySoundFx on a source sets its mute from
// IsFxMuted() again.
void SoundManager::SetSoundMuteWithOutSave(bool isMuted) {
  ForEachEffectSource([&](AudioSource& s) { s.SetMute(isMuted); });
}

void SoundManager::SetSoundFxVolume(float volume) {
  soundFXVolume(volume);
  ForEachEffectSource([&](AudioSource& s) { s.SetVolume(volume); });
}

void SoundManager::SetMusicVolme(float volume) {
  musicVolume(volume);
  if (AudioSource* music = default_audio_source_music.Get()) music->SetVolume(volume);
}

// ---------------------------------------------------------------------------------------------
// Vibration

void SoundManager::PlayHaptic(engine::haptics::Preset preset) {
  // The switch is checked here, at the moment of playing, so a change applies from the next
  // request without any further call.
  if (IsHapticDisabled()) return;
  engine::haptics::Haptics::Of(gameObject().world()).Play(preset);
}

}  // namespace game

#pragma once
// The world's sound: the output, the clips by name, the voices the sources play on, and the
// active listener. Installed once per world at start-up:
//
//   engine::audio::Install(world, headless ? Output::Null : Output::Device);
//
// A world that never installed one gets the null output at first use.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/object.hpp"

namespace engine {
class World;
}

namespace engine::audio {

class AudioListener;
class AudioSource;
class Backend;

// A source started a clip on a voice.
struct PlayEvent {
  std::string_view clip;  // the clip's sound name
  bool music = false;     // from the game's music source; else an effect
  bool spatial = false;   // 3D; else 2D
  bool oneShot = false;   // layered over the source's own clip by PlayOneShot
};
using PlayListener = std::function<void(const PlayEvent&)>;

enum class Output {
  Device,    // the default output device; without one, the loopback device (one log line)
  Loopback,  // mixed in memory only as the frames pass, readable back (tests)
  Null,      // nothing mixed; sources still keep time (headless runs)
};

class AudioSystem {
 public:
  static AudioSystem& Of(const World& world);  // the installed one (asserts without one)
  static AudioSystem* Find(const World& world);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // What is really in use (Device may have fallen back to Loopback).
  Output output() const { return output_; }

  // The clip named `name`: assets/sounds/<name>.wav, else .ogg; null for a name without a
  // clip. Loaded once; a missing name is remembered as missing. Only the format and length are
  // read here: with an output that mixes, the samples are decoded on a background thread (a
  // clip played before that waits for its decode); the null output never decodes them.
  std::shared_ptr<const AudioClip> Clip(std::string_view name);
  // Opens, side by side, the clips of `names` that Clip has not looked for yet, as Clip would
  // one by one; a file Clip would refuse is left for Clip to report.
  void OpenClips(const std::vector<std::string>& names);
  // A clip made in memory, found by its name from now on.
  void AddClip(std::shared_ptr<const AudioClip> clip);
  // Where clips are looked for instead of the asset folders (tools and tests).
  void SetClipFolder(std::filesystem::path folder);

  AudioListener* activeListener() const;

  // Listeners of every clip a source of this world starts, by id. A listener may remove itself
  // while it is told.
  int AddPlayListener(PlayListener listener);
  void RemovePlayListener(int id);

  // Loopback only: keep what is mixed from now on, and hand it over (interleaved stereo floats,
  // `sampleRate()` frames per second).
  void SetCapture(bool on);
  std::vector<float> TakeMixed();
  int sampleRate() const;

  size_t voicesMade() const { return voices_.size(); }
  size_t voicesInUse() const;

  // One frame: listener and source positions to the output, real time passed to it, finished
  // voices back to the pool. Run by the world's Render hook.
  void Update();

  // ---- For AudioSource and AudioListener ----
  Backend& backend() { return *backend_; }
  int AcquireVoice(const AudioSource& owner);  // -1 when the output has no voice left
  void ReleaseVoice(int voice);
  void ListenerEnabled(AudioListener& listener);
  void ListenerDisabled(AudioListener& listener);
  void NotifyPlay(const PlayEvent& event);

 private:
  // Where the clip `name` with extension `ext` is looked for.
  std::filesystem::path ClipPath(std::string_view name, const char* ext) const;
  friend AudioSystem& Install(World& world, Output output);
  AudioSystem(World& world, std::unique_ptr<Backend> backend, Output output);

  World& world_;
  std::unique_ptr<Backend> backend_;
  class Decoder;
  std::unique_ptr<Decoder> decoder_;  // decodes opened clips in the background; null for Null
  Output output_;
  int hook_ = 0;  // the world's frame step that runs Update
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;  // null: known missing
  std::filesystem::path clipFolder_;
  struct VoiceSlot {
    bool busy = false;
    ObjectId owner;  // the source playing on it
  };
  std::vector<VoiceSlot> voices_;
  std::vector<ObjectId> ownersScratch_;  // Update's list of the sources with voices
  std::vector<int> freeVoices_;
  std::vector<ObjectId> listeners_;  // enabled listeners; the last one hears
  bool warnedNoVoices_ = false;
  std::vector<std::pair<int, PlayListener>> playListeners_;
  int nextPlayListener_ = 1;
};

// Installs the world's audio with `output` (and its frame hook); a second call returns the
// system already there.
AudioSystem& Install(World& world, Output output);

}  // namespace engine::audio

/*
 * Runs the sound of one world: it picks the output backend, finds and caches clips by name, lends
 * voices to sources and tracks the listeners. Clips opened from files go to a decoder thread, so
 * that their samples tend to be ready before they are played. Once per frame Update moves the
 * listener, passes on the sources' settings, advances the backend and takes back the voices that
 * ended.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/backend.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/paths.hpp"

namespace engine::audio {
namespace {

constexpr const char* kExtensions[] = {".wav", ".ogg"};

}  // namespace

// A world has one system, so a second call returns the first and ignores `output`. Device falls
// back to loopback and then to the null backend, and `used` records what was really obtained.
AudioSystem& Install(World& world, Output output) {
  if (AudioSystem* existing = AudioSystem::Find(world)) return *existing;
  std::unique_ptr<Backend> backend;
  Output used = output;
  std::string error;
  if (output == Output::Device) {
    backend = MakeOpenAlBackend(false, &error);
    if (!backend) {
      std::string loopbackError;
      backend = MakeOpenAlBackend(true, &loopbackError);
      if (backend) {
        used = Output::Loopback;
        Log().warn("audio: {}; mixing to the silent loopback device instead", error);
      } else {
        used = Output::Null;
        Log().warn("audio: {} and {}; sound is off for this run", error, loopbackError);
      }
    }
  } else if (output == Output::Loopback) {
    backend = MakeOpenAlBackend(true, &error);
    if (!backend) {
      used = Output::Null;
      Log().warn("audio: {}; sound is off for this run", error);
    }
  }
  if (!backend) backend = MakeNullBackend();
  // The world owns the system and tears it down after its objects, when every source has been
  // destroyed and let go of its voices.
  AudioSystem& system = world.InstallModule(std::shared_ptr<AudioSystem>(new AudioSystem(world, std::move(backend), used)));
  AudioSystem* s = &system;
  // The hook holds a plain pointer to the system, which the destructor makes good by removing the
  // hook.
  system.hook_ = world.AddPhaseHook(FramePhase::Render, [s] { s->Update(); });
  return system;
}

AudioSystem& AudioSystem::Of(const World& world) { return world.GetModule<AudioSystem>(); }

AudioSystem* AudioSystem::Find(const World& world) { return world.FindModule<AudioSystem>(); }

// One thread that decodes the clips handed to it, in order; a clip asked for meanwhile is
// decoded by whoever asks first, and the other waits (AudioClip::Samples).
class AudioSystem::Decoder {
 public:
  Decoder() : thread_([this] { Run(); }) {}
  // Clips still queued are dropped, but a decode under way is finished first, as join waits for
  // it.
  ~Decoder() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void Add(std::shared_ptr<const AudioClip> clip) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(clip));
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::shared_ptr<const AudioClip> clip;
      {
        std::unique_lock lock(mutex_);
        // The condition is checked before sleeping, so a clip added before the thread got here is
        // not missed.
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        clip = std::move(queue_.front());
        queue_.pop_front();
      }
      // Decoded with the lock released, so Add does not wait for it. The local pointer keeps the
      // clip alive meanwhile.
      clip->Samples();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<const AudioClip>> queue_;
  bool stop_ = false;
  // Declared last, because members are built in order and the thread uses all the others as soon
  // as it starts.
  std::thread thread_;
};

AudioSystem::AudioSystem(World& world, std::unique_ptr<Backend> backend, Output output)
    : world_(world), backend_(std::move(backend)), output_(output) {
  // Without output no decoder runs, and a clip is decoded only if someone asks for its samples.
  if (output_ != Output::Null) decoder_ = std::make_unique<Decoder>();
}

AudioSystem::~AudioSystem() { world_.RemovePhaseHook(hook_); }

// ---------------------------------------------------------------------------------------------
// Clips

std::filesystem::path AudioSystem::ClipPath(std::string_view name, const char* ext) const {
  const std::string file = std::string(name) + ext;
  return clipFolder_.empty() ? platform::AssetPath("sounds/" + file) : clipFolder_ / file;
}

// Opens many clips in one go to fill the cache ahead of use. Names already cached, a remembered
// miss included, and repeats within the list are skipped.
void AudioSystem::OpenClips(const std::vector<std::string>& names) {
  std::vector<ClipFile> files;
  for (const std::string& name : names) {
    if (name.empty() || clips_.contains(name) ||
        std::any_of(files.begin(), files.end(), [&](const ClipFile& f) { return f.name == name; }))
      continue;
    // The first file Clip would try; a name whose first try is refused is left to Clip.
    for (const char* ext : kExtensions) {
      std::filesystem::path path = ClipPath(name, ext);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      files.push_back({std::move(path), name});
      break;
    }
  }
  const std::vector<std::shared_ptr<AudioClip>> opened = OpenClipFiles(files);
  for (size_t i = 0; i < files.size(); ++i) {
    // Not cached, so that Clip tries the name later and logs the reason.
    if (!opened[i]) continue;
    if (decoder_) decoder_->Add(opened[i]);
    clips_.emplace(files[i].name, opened[i]);
  }
}

// Tries .wav before .ogg, and goes on to the next when a file exists but is refused.
std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view name) {
  if (name.empty()) return nullptr;
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<const AudioClip> found;
  for (const char* ext : kExtensions) {
    const std::filesystem::path path = ClipPath(name, ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    std::string error;
    found = OpenClipFile(path, std::string(name), &error);
    if (found) {
      if (decoder_) decoder_->Add(found);
      break;
    }
    Log().warn("audio: {} is not a usable sound ({})", path.string(), error);
  }
  // A miss is stored as null too, so an unknown name searches the disk, and logs, only once.
  clips_.emplace(std::string(name), found);
  return found;
}

// Replaces whatever the name stood for, a remembered miss included. Sources that have already
// looked the name up keep their clip.
void AudioSystem::AddClip(std::shared_ptr<const AudioClip> clip) {
  if (!clip || clip->name.empty()) return;
  clips_[clip->name] = std::move(clip);
}

int AudioSystem::AddPlayListener(PlayListener listener) {
  playListeners_.emplace_back(nextPlayListener_, std::move(listener));
  return nextPlayListener_++;
}

void AudioSystem::RemovePlayListener(int id) {
  std::erase_if(playListeners_, [id](const auto& l) { return l.first == id; });
}

void AudioSystem::NotifyPlay(const PlayEvent& event) {
  // Working on a copy also means that a listener removed during the event is still called for it
  // if its turn had not come.
  const auto listeners = playListeners_;  // a listener may remove itself
  for (const auto& [id, fn] : listeners) fn(event);
}

void AudioSystem::SetClipFolder(std::filesystem::path folder) {
  clipFolder_ = std::move(folder);
  // Only misses are forgotten; clips found in the earlier folder stay cached.
  std::erase_if(clips_, [](const auto& entry) { return entry.second == nullptr; });  // look again
}

// ---------------------------------------------------------------------------------------------
// Voices and listeners

int AudioSystem::AcquireVoice(const AudioSource& owner) {
  int voice = -1;
  if (!freeVoices_.empty()) {
    voice = freeVoices_.back();
    freeVoices_.pop_back();
  } else {
    voice = backend_->CreateVoice();
    if (voice < 0) {
      // Said once per system, not for each dropped sound.
      if (!warnedNoVoices_) Log().warn("audio: every voice is in use; new sounds are dropped until one ends");
      warnedNoVoices_ = true;
      return -1;
    }
    if (static_cast<size_t>(voice) >= voices_.size()) voices_.resize(static_cast<size_t>(voice) + 1);
  }
  voices_[static_cast<size_t>(voice)] = VoiceSlot{true, owner.Id()};
  return voice;
}

void AudioSystem::ReleaseVoice(int voice) {
  if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return;
  VoiceSlot& slot = voices_[static_cast<size_t>(voice)];
  // A second release must do nothing, or the id would be in the pool twice and two sources would
  // share a voice.
  if (!slot.busy) return;
  slot = VoiceSlot{};
  freeVoices_.push_back(voice);
}

size_t AudioSystem::voicesInUse() const {
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const VoiceSlot& v) { return v.busy; }));
}

// Any earlier entry goes first, so each listener is listed once and the newest is at the back.
void AudioSystem::ListenerEnabled(AudioListener& listener) {
  std::erase(listeners_, listener.Id());
  listeners_.push_back(listener.Id());
}

void AudioSystem::ListenerDisabled(AudioListener& listener) { std::erase(listeners_, listener.Id()); }

// Searches from the newest back. Ids are kept instead of pointers, so a listener that no longer
// resolves is passed over.
AudioListener* AudioSystem::activeListener() const {
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (auto* l = ObjectCast<AudioListener>::From(world_.Resolve(*it))) return l;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Output

void AudioSystem::SetCapture(bool on) { backend_->SetCapture(on); }
std::vector<float> AudioSystem::TakeMixed() { return backend_->TakeMixed(); }
int AudioSystem::sampleRate() const { return backend_->sampleRate(); }

// The order matters: settings go out before the backend advances, so this step already has them,
// and ended voices are collected after it.
void AudioSystem::Update() {
  if (AudioListener* listener = activeListener()) {
    const Transform& t = listener->transform();
    backend_->SetListener(t.position(), t.forward(), t.up());
  } else {
    // With no listener, the ears are at the origin, facing +Z with +Y up.
    backend_->SetListener(glm::vec3(0.f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  }

  // Each owner is gathered once, however many voices it holds, since Sync covers all of them.
  // Taking over the scratch vector reuses its memory.
  std::vector<ObjectId> owners = std::move(ownersScratch_);
  owners.clear();
  for (const VoiceSlot& v : voices_)
    if (v.busy && std::find(owners.begin(), owners.end(), v.owner) == owners.end()) owners.push_back(v.owner);
  // Sources are looked up by id each time, so one that has gone gives null and not a dangling
  // pointer.
  auto sourceOf = [this](ObjectId id) { return ObjectCast<AudioSource>::From(world_.Resolve(id)); };
  for (ObjectId id : owners) {
    if (AudioSource* source = sourceOf(id)) {
      source->Sync(*this);
      continue;
    }
    // The source is gone without having stopped: its voices go quiet and back to the pool.
    for (size_t i = 0; i < voices_.size(); ++i) {
      // ReleaseVoice clears the slot in place and does not resize `voices_`, so the loop over it
      // stays valid.
      if (voices_[i].busy && voices_[i].owner == id) {
        backend_->Stop(static_cast<int>(i));
        ReleaseVoice(static_cast<int>(i));
      }
    }
  }

  // Runs on unscaled time, so scaling the game's time does not change the backend's step.
  backend_->Advance(world_.time().unscaledDeltaTime);

  for (ObjectId id : owners)
    if (AudioSource* source = sourceOf(id)) source->RetireFinished(*this);
  ownersScratch_ = std::move(owners);  // its room serves the next frame
}

}  // namespace engine::audio

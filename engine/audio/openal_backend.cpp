// OpenAL Soft output: a real device, or the loopback device that mixes only when asked to, so
// tests and machines without a sound card get the same mixing, deterministically.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/audio/backend.hpp"

namespace engine::audio {
namespace {

// Open passes this rate in the context attributes and also stores it in rate_, so Advance and
// sampleRate() count in the rate the context was asked for.
constexpr int kLoopbackRate = 44100;  // frames per second mixed by the loopback device

// Opening the default device with no sound card makes the sound libraries underneath write
// several lines of their own to stderr; the caller reports the failure in one line instead.
class QuietStderr {
 public:
  // Keeps a duplicate of the real stderr and points descriptor 2 at /dev/null. If either
  // descriptor can't be had, stderr stays as it was.
  QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
    // Flushed before the switch, so text already buffered still reaches the real stderr.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && devnull >= 0) dup2(devnull, STDERR_FILENO);
    // After dup2, descriptor 2 holds its own reference to /dev/null, so this one is no longer
    // needed.
    if (devnull >= 0) close(devnull);
#endif
  }
  ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
    // Flushed while still redirected, so whatever was buffered in the quiet span goes to /dev/null
    // as well.
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
#endif
  }
  // A copy would restore and close the same saved descriptor a second time.
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// The engine's axes have +Z forward; OpenAL looks down -Z. Flipping Z keeps +X on the right.
ALfloat Al(float v) { return static_cast<ALfloat>(v); }
// For example, (1, 2, 3) becomes (1, 2, -3). Positions and directions must all pass through here,
// or left and right would swap between the listener and the sources.
void ToAl(glm::vec3 v, ALfloat out[3]) {
  out[0] = Al(v.x);
  out[1] = Al(v.y);
  out[2] = Al(-v.z);
}

// One device with one context. A voice number is an index into sources_, which only grows until
// destruction, so a number once handed out stays valid.
class OpenAlBackend final : public Backend {
 public:
  // Returns null after writing the reason to `error`, which must point to a string. An early
  // return may leave the device or context unset; the destructor checks each, so a half-opened
  // backend still cleans up.
  static std::unique_ptr<Backend> Open(bool loopback, std::string* error) {
    std::unique_ptr<OpenAlBackend> b(new OpenAlBackend());
    b->loopback_ = loopback;
    if (loopback) {
      if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        *error = "OpenAL has no loopback device";
        return nullptr;
      }
      auto openLoopback =
          reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
      b->render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
      b->device_ = openLoopback ? openLoopback(nullptr) : nullptr;
      if (!b->device_ || !b->render_) {
        *error = "the loopback device did not open";
        return nullptr;
      }
      // Stereo float must match what Advance allots: two floats for each frame. The list ends with
      // a zero.
      const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                              ALC_FREQUENCY, kLoopbackRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
      b->context_ = alcCreateContext(b->device_, attrs);
      b->rate_ = kLoopbackRate;
    } else {
      {
        // The inner block ends the redirect as soon as the device call returns, so stderr works
        // again for the caller's own report.
        QuietStderr quiet;
        b->device_ = alcOpenDevice(nullptr);
      }
      if (!b->device_) {
        *error = "no audio output device";
        return nullptr;
      }
      b->context_ = alcCreateContext(b->device_, nullptr);
      ALCint rate = 0;
      alcGetIntegerv(b->device_, ALC_FREQUENCY, 1, &rate);
      b->rate_ = rate;
    }
    if (!b->context_) {
      *error = "OpenAL could not make a context";
      return nullptr;
    }
    b->Use();
    // Without this extension the model set on the context below applies to every source, and a
    // voice asking for Linear falls off as Logarithmic does.
    b->perSourceModel_ = alIsExtensionPresent("AL_EXT_source_distance_model");
    if (b->perSourceModel_) alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return b;
  }

  // The order matters: sources go before buffers, because OpenAL refuses to delete a buffer still
  // attached to a source, and the context goes before its device.
  ~OpenAlBackend() override {
    if (context_) {
      Use();
      for (ALuint s : sources_) alSourceStop(s);
      if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
      for (auto& [serial, buffers] : buffers_) {
        if (buffers.clip) alDeleteBuffers(1, &buffers.clip);
        if (buffers.mono) alDeleteBuffers(1, &buffers.mono);
      }
      // A context must not be current when it is destroyed. One that belongs to another backend is
      // left current.
      if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
  }

  std::string_view name() const override { return loopback_ ? "loopback" : "device"; }

  int CreateVoice() override {
    Use();
    // Clears any older error, so the check below reports only on alGenSources.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return -1;
    sources_.push_back(s);
    return static_cast<int>(sources_.size()) - 1;
  }

  // The mono or stereo buffer is chosen here from params.spatial. Apply never swaps it, so the
  // choice holds until the next Start.
  void Start(int voice, const AudioClip& clip, const VoiceParams& params) override {
    Use();
    const ALuint s = sources_[static_cast<size_t>(voice)];
    // OpenAL refuses a new buffer on a source that is playing or paused.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(BufferFor(clip, params.spatial)));
    // Set before alSourcePlay, so the first mixed samples already have the right gain, pitch and
    // position.
    Apply(voice, params);
    alSourceRewind(s);
    alSourcePlay(s);
  }

  void Stop(int voice) override {
    Use();
    alSourceStop(sources_[static_cast<size_t>(voice)]);
  }

  void Apply(int voice, const VoiceParams& p) override {
    Use();
    const ALuint s = sources_[static_cast<size_t>(voice)];
    // OpenAL rejects a negative gain and a pitch of zero or less, so both are brought into range:
    // a pitch of 0 plays at 0.01.
    alSourcef(s, AL_GAIN, Al(std::max(0.f, p.gain)));
    alSourcef(s, AL_PITCH, Al(std::clamp(p.pitch, 0.01f, 4.f)));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (p.spatial) {
      ALfloat pos[3];
      ToAl(p.position, pos);
      alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
      alSourcefv(s, AL_POSITION, pos);
      alSourcef(s, AL_REFERENCE_DISTANCE, Al(std::max(0.01f, p.minDistance)));
      // Keeps the far limit from falling below the near one: a minimum of 10 with a maximum of 5
      // gives 10.
      alSourcef(s, AL_MAX_DISTANCE, Al(std::max(p.minDistance, p.maxDistance)));
      // With factor 1 the inverse model comes to min/distance: a minimum of 2 heard from 8 away
      // gives a gain of 0.25.
      alSourcef(s, AL_ROLLOFF_FACTOR, 1.f);
      if (perSourceModel_)
        alSourcei(s, AL_DISTANCE_MODEL,
                  p.rolloff == Rolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
    } else {
      // Pinned to the listener: no panning and no fall-off.
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
      alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
    }
  }

  bool IsPlaying(int voice) const override {
    Use();
    // Starts as stopped, so a query that fails reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  double Offset(int voice) const override {
    Use();
    ALfloat seconds = 0;
    alGetSourcef(sources_[static_cast<size_t>(voice)], AL_SEC_OFFSET, &seconds);
    return seconds;
  }

  void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) override {
    Use();
    // OpenAL takes the orientation as six floats, forward first and then up.
    ALfloat pos[3], orientation[6];
    ToAl(position, pos);
    ToAl(forward, orientation);
    ToAl(up, orientation + 3);
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orientation);
  }

  // Only whole frames can be rendered, so the fraction waits in pending_ for the next call. At
  // 44100, 1/64 s is 689.0625 frames: 689 are mixed and 0.0625 is kept, which adds one extra frame
  // after 16 such calls. Without the carry the mix would slowly fall behind game time.
  void Advance(double seconds) override {
    if (!loopback_ || seconds <= 0) return;
    Use();
    pending_ += seconds * rate_;
    auto frames = static_cast<size_t>(pending_);
    pending_ -= static_cast<double>(frames);
    while (frames > 0) {
      // Bounds the scratch buffer however long the step was: 10000 frames go as 4096, 4096 and
      // 1808.
      const size_t chunk = std::min<size_t>(frames, 4096);
      scratch_.resize(chunk * 2);
      render_(device_, scratch_.data(), static_cast<ALCsizei>(chunk));
      if (capture_) mixed_.insert(mixed_.end(), scratch_.begin(), scratch_.end());
      frames -= chunk;
    }
  }

  // Switching off drops whatever was not yet taken, so call TakeMixed first.
  void SetCapture(bool on) override {
    capture_ = on;
    if (!on) mixed_.clear();
  }
  // Leaves mixed_ empty while capturing goes on, so successive calls return successive stretches.
  std::vector<float> TakeMixed() override { return std::exchange(mixed_, {}); }
  int sampleRate() const override { return rate_; }

 private:
  OpenAlBackend() = default;

  // OpenAL has one current context per process; several worlds (tests) may each have one.
  void Use() const {
    // The al* calls act on whichever context is current, so methods that make them call Use first;
    // otherwise they could change another world's sources.
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  struct Buffers {
    ALuint clip = 0;
    ALuint mono = 0;  // the stereo clip folded to one channel: OpenAL places only mono sounds
  };

  // Each clip is uploaded at most once per form and kept until the backend goes. A stereo clip
  // played both in 2D and in 3D ends up with two buffers; a mono clip uses the same one for both.
  ALuint BufferFor(const AudioClip& clip, bool spatial) {
    Buffers& b = buffers_[clip.serial];
    const bool fold = spatial && clip.channels == 2;
    // A reference into the map entry, so the id generated below is remembered there. Zero means
    // not made yet.
    ALuint& id = fold ? b.mono : b.clip;
    if (id) return id;
    alGenBuffers(1, &id);
    const std::vector<int16_t>& samples = clip.Samples();  // waits for a decode under way
    if (fold) {
      std::vector<int16_t> mono(samples.size() / 2);
      // The sum is made in int because it can exceed 16 bits: 30000 and 20000 add to 50000 and
      // average to 25000.
      for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = static_cast<int16_t>((static_cast<int>(samples[2 * i]) + samples[2 * i + 1]) / 2);
      // alBufferData copies the samples, so the local vector may go afterwards.
      alBufferData(id, AL_FORMAT_MONO16, mono.data(), static_cast<ALsizei>(mono.size() * sizeof(int16_t)),
                   clip.sampleRate);
    } else {
      alBufferData(id, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                   static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.sampleRate);
    }
    return id;
  }

  bool loopback_ = false;
  bool perSourceModel_ = false;
  bool capture_ = false;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  LPALCRENDERSAMPLESSOFT render_ = nullptr;
  int rate_ = 0;
  double pending_ = 0;  // frames of time owed to the loopback mixer
  std::vector<ALuint> sources_;
  std::unordered_map<uint64_t, Buffers> buffers_;
  std::vector<float> scratch_;
  std::vector<float> mixed_;
};

}  // namespace

std::unique_ptr<Backend> MakeOpenAlBackend(bool loopback, std::string* error) {
  return OpenAlBackend::Open(loopback, error);
}

}  // namespace engine::audio

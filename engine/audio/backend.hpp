#pragma once
// What the audio system asks of an output: voices that play one clip each, a listener, and
// a clock. Only the OpenAL backend sees OpenAL; the null one keeps time without a device.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"

namespace engine::audio {

enum class Rolloff {
  Logarithmic,  // gain min/distance beyond the min distance, held from the max distance on
  Linear,       // gain falls evenly to silence at the max distance
};

struct VoiceParams {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  bool spatial = false;       // false: heard the same whatever the positions
  glm::vec3 position{0.f};    // world position (engine axes) when spatial
  float minDistance = 1;
  float maxDistance = 500;
  Rolloff rolloff = Rolloff::Logarithmic;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::string_view name() const = 0;
  // A new voice, or -1 when the output has none left.
  virtual int CreateVoice() = 0;
  // Plays `clip` on the voice from its start, replacing what it played.
  virtual void Start(int voice, const AudioClip& clip, const VoiceParams& params) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Apply(int voice, const VoiceParams& params) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual double Offset(int voice) const = 0;  // s into the voice's clip
  virtual void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) = 0;
  // Lets `seconds` of real time pass: a device plays on by itself, the loopback renders that
  // much, the null backend counts it.
  virtual void Advance(double seconds) = 0;
  // The loopback device keeps what it mixed while capturing: interleaved stereo floats.
  virtual void SetCapture(bool) {}
  virtual std::vector<float> TakeMixed() { return {}; }
  virtual int sampleRate() const { return 0; }
};

std::unique_ptr<Backend> MakeNullBackend();
// The default output device, or the loopback device; null with a reason when it cannot open.
std::unique_ptr<Backend> MakeOpenAlBackend(bool loopback, std::string* error);

}  // namespace engine::audio

// The output for headless runs: nothing is heard, but every voice keeps its clock, so what the
// game asks of a source (is it playing, how far in) has the same answer as with a device.
#include <cmath>

#include "engine/audio/backend.hpp"

namespace engine::audio {
namespace {

class NullBackend final : public Backend {
 public:
  std::string_view name() const override { return "null"; }
  int CreateVoice() override {
    voices_.emplace_back();
    return static_cast<int>(voices_.size()) - 1;
  }
  void Start(int voice, const AudioClip& clip, const VoiceParams& params) override {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.length = clip.length();
    v.offset = 0;
    v.playing = v.length > 0;
    Apply(voice, params);
  }
  void Stop(int voice) override {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.playing = false;
    v.offset = 0;
  }
  void Apply(int voice, const VoiceParams& params) override {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.loop = params.loop;
    v.pitch = params.pitch > 0 ? params.pitch : 1.f;
  }
  bool IsPlaying(int voice) const override { return voices_[static_cast<size_t>(voice)].playing; }
  double Offset(int voice) const override { return voices_[static_cast<size_t>(voice)].offset; }
  void SetListener(glm::vec3, glm::vec3, glm::vec3) override {}
  void Advance(double seconds) override {
    for (Voice& v : voices_) {
      if (!v.playing) continue;
      v.offset += seconds * v.pitch;
      if (v.offset < v.length) continue;
      if (v.loop) {
        v.offset = std::fmod(v.offset, v.length);
      } else {
        v.playing = false;
        v.offset = 0;
      }
    }
  }

 private:
  struct Voice {
    bool playing = false;
    bool loop = false;
    float pitch = 1;
    double length = 0;
    double offset = 0;
  };
  std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<Backend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine::audio

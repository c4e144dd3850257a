#pragma once
// Decoded sound: 16-bit samples in memory, named after the sound it is.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

struct AudioClip {
  AudioClip();
  std::string name;
  int channels = 1;            // 1 mono, 2 stereo (interleaved)
  int sampleRate = 44100;      // frames per second
  std::vector<int16_t> samples;
  uint64_t serial = 0;         // unique per clip made in this run; backends key their buffers on it

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

// RIFF WAVE with 8-, 16-, 24- or 32-bit integer PCM or 32-bit float, mono or stereo. Null with a
// reason in `error` for anything else.
std::shared_ptr<AudioClip> DecodeWav(std::string name, std::span<const uint8_t> bytes, std::string* error);
// Ogg Vorbis, mono or stereo.
std::shared_ptr<AudioClip> DecodeOgg(std::string name, std::span<const uint8_t> bytes, std::string* error);
// By the file's extension (.wav or .ogg).
std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& file, std::string name, std::string* error);

}  // namespace engine::audio

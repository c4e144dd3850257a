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
  std::vector<int16_t> samples;  // a clip made in memory or decoded when read
  uint64_t serial = 0;         // unique per clip made in this run; backends key their buffers on it

  // The encoded sound of a clip opened without decoding (OpenClipFile).
  struct Encoded;
  std::shared_ptr<Encoded> encoded;

  size_t frames() const;
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
  // The samples: `samples`, or those of the encoded sound, decoded by the first call. Calls from
  // other threads meanwhile wait for that decode and get the same samples.
  const std::vector<int16_t>& Samples() const;
  // Samples() returns at once.
  bool decoded() const;
};

// RIFF WAVE with 8-, 16-, 24- or 32-bit integer PCM or 32-bit float, mono or stereo. Null with a
// reason in `error` for anything else.
std::shared_ptr<AudioClip> DecodeWav(std::string name, std::span<const uint8_t> bytes, std::string* error);
// Ogg Vorbis, mono or stereo.
std::shared_ptr<AudioClip> DecodeOgg(std::string name, std::span<const uint8_t> bytes, std::string* error);
// By the file's extension (.wav or .ogg).
std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& file, std::string name, std::string* error);
// As LoadClipFile, but reads only the format and the length: the samples are decoded when first
// asked for. Null, with the reason, for a file LoadClipFile would refuse for its header.
std::shared_ptr<AudioClip> OpenClipFile(const std::filesystem::path& file, std::string name, std::string* error);

struct ClipFile {
  std::filesystem::path file;
  std::string name;
};
// Each file as OpenClipFile opens it, the files read side by side; null where OpenClipFile would
// refuse the file (it says why).
std::vector<std::shared_ptr<AudioClip>> OpenClipFiles(const std::vector<ClipFile>& files);

}  // namespace engine::audio

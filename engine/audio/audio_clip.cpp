#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio {
namespace {

std::atomic<uint64_t> g_nextSerial{1};

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

int16_t ToSample(const uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return static_cast<int16_t>(std::clamp(f, -1.f, 1.f) * 32767.f);
  }
  switch (bits) {
    case 8: return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
    case 16: return static_cast<int16_t>(U16(p));
    case 24: return static_cast<int16_t>(U16(p + 1));
    default: return static_cast<int16_t>(U16(p + 2));
  }
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

AudioClip::AudioClip() : serial(g_nextSerial++) {}

std::shared_ptr<AudioClip> DecodeWav(std::string name, std::span<const uint8_t> bytes, std::string* error) {
  const uint8_t* data = bytes.data();
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    Fail(error, "not a RIFF WAVE file");
    return nullptr;
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* pcm = nullptr;
  size_t pcmSize = 0;
  // Chunks in any order; unknown ones (LIST, fact, cue ...) are skipped.
  for (size_t at = 12; at + 8 <= size;) {
    const uint8_t* chunk = data + at;
    const size_t length = U32(chunk + 4);
    const size_t body = at + 8;
    const size_t available = std::min(length, size - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      if (format == 0xFFFE && available >= 26) format = U16(chunk + 8 + 24);  // extensible: the sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = data + body;
      pcmSize = available;  // a truncated file keeps what it has
    }
    at = body + length + (length & 1);
  }
  const bool isFloat = format == 3 && bits == 32;
  if (!(format == 1 || isFloat) || !(bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
    Fail(error, "unsupported WAVE encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)");
    return nullptr;
  }
  if (channels < 1 || channels > 2 || rate <= 0) {
    Fail(error, "unsupported channel count or rate");
    return nullptr;
  }
  if (!pcm) {
    Fail(error, "no data chunk");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = channels;
  clip->sampleRate = rate;
  const size_t step = static_cast<size_t>(bits / 8);
  const size_t count = pcmSize / step / static_cast<size_t>(channels) * static_cast<size_t>(channels);
  clip->samples.resize(count);
  for (size_t i = 0; i < count; ++i) clip->samples[i] = ToSample(pcm + i * step, bits, isFloat);
  return clip;
}

std::shared_ptr<AudioClip> DecodeOgg(std::string name, std::span<const uint8_t> bytes, std::string* error) {
  int channels = 0, rate = 0;
  short* out = nullptr;
  const int frames =
      stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &out);
  if (frames < 0 || !out) {
    Fail(error, "not a readable Ogg Vorbis stream");
    return nullptr;
  }
  std::shared_ptr<short> owned(out, [](short* p) { std::free(p); });
  if (channels < 1 || channels > 2) {
    Fail(error, "unsupported channel count " + std::to_string(channels));
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = channels;
  clip->sampleRate = rate;
  clip->samples.assign(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  return clip;
}

std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& file, std::string name, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Fail(error, "cannot open " + file.string());
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".ogg") return DecodeOgg(std::move(name), bytes, error);
  return DecodeWav(std::move(name), bytes, error);
}

}  // namespace engine::audio

/*
 * Turns WAVE and Ogg Vorbis data into interleaved 16-bit samples, either at once or in two steps.
 * DecodeWav, DecodeOgg and LoadClipFile decode straight into the clip's `samples`. OpenClipFile
 * and OpenClipFiles read only the format and length into an Encoded, and the first Samples() call
 * decodes it under a once flag, on whichever thread asks. A clip's sound therefore lies in one of
 * two places, and frames() and Samples() pick the right one.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/work_threads.hpp"

namespace engine::audio {
namespace {

// Atomic because Samples() builds a temporary clip on the decoding thread, and that one takes a
// serial too. Serials are therefore unique but not consecutive; 0 is not handed out.
std::atomic<uint64_t> g_nextSerial{1};

// Put together byte by byte, lowest first, so neither the alignment of `p` nor the byte order of
// the host matters: 44 AC 00 00 gives 0xAC44, which is 44100.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Reduces one stored sample to 16 bits. Wider integers keep their top two bytes: the 24-bit bytes
// 56 34 12 give 0x1234. `bits` must be one of the sizes ParseWav lets through, as the default case
// takes the rest for 32.
int16_t ToSample(const uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, sizeof f);
    // Clamped before scaling, since a float beyond the range of int16_t would make the cast
    // undefined; 1.5 becomes 32767 and -1 becomes -32767.
    return static_cast<int16_t>(std::clamp(f, -1.f, 1.f) * 32767.f);
  }
  switch (bits) {
    // Silence at 128 maps to 0, the lowest byte 0 to -32768 and the highest, 255, to 32512.
    case 8: return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
    case 16: return static_cast<int16_t>(U16(p));
    case 24: return static_cast<int16_t>(U16(p + 1));
    default: return static_cast<int16_t>(U16(p + 2));
  }
}

// Returns false so that a reader can store its reason and leave in one statement; with a null
// `error` the reason is dropped.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

AudioClip::AudioClip() : serial(g_nextSerial++) {}

namespace {

// Where a WAVE file's samples lie and how they are stored.
struct WavLayout {
  int channels = 0, rate = 0, bits = 0;
  bool isFloat = false;
  size_t pcm = 0;    // byte offset of the samples in the file
  size_t count = 0;  // samples, whole frames only
};

// Reads the layout of a WAVE file of `size` bytes from `head`, the whole file or its start.
// False with `*needMore` set when a chunk header or the format lies beyond `head`.
bool ParseWav(std::span<const uint8_t> head, size_t size, WavLayout& out, std::string* error,
              bool* needMore = nullptr) {
  const uint8_t* data = head.data();
  if (size < 12 || head.size() < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF WAVE file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  bool hasData = false;
  size_t pcm = 0, pcmSize = 0;
  // Tells "read more and try again" apart from "refused". The flag is only ever set here, so the
  // caller starts it at false.
  auto beyondHead = [&] {
    if (needMore) *needMore = true;
    return Fail(error, "the header reaches past the part read");
  };
  // Chunks in any order; unknown ones (LIST, fact, cue ...) are skipped.
  for (size_t at = 12; at + 8 <= size;) {
    // Cannot happen when `head` is the whole file, because the loop condition already covers it.
    if (at + 8 > head.size()) return beyondHead();
    const uint8_t* chunk = data + at;
    const size_t length = U32(chunk + 4);
    const size_t body = at + 8;
    // A length that claims more than the file holds is cut to what is left; the loop condition
    // keeps `size - body` from going below zero.
    const size_t available = std::min(length, size - body);
    // A format chunk under 16 bytes is passed over, which leaves format 0 and ends in the refusal
    // below.
    const bool isFormat = std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16;
    // 26 bytes reach just past the sub-format at offset 24, the last field read from this chunk.
    if (isFormat && body + std::min<size_t>(available, 26) > head.size()) return beyondHead();
    if (isFormat) {
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      if (format == 0xFFFE && available >= 26) format = U16(chunk + 8 + 24);  // extensible: the sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Only the place and length are noted, so the samples themselves may lie beyond `head`. This
      // is what lets the start of a long file be enough.
      hasData = true;
      pcm = body;
      pcmSize = available;  // a truncated file keeps what it has
    }
    // Chunks are padded to an even length: one of 5 bytes takes up 6.
    at = body + length + (length & 1);
  }
  const bool isFloat = format == 3 && bits == 32;
  if (!(format == 1 || isFloat) || !(bits == 8 || bits == 16 || bits == 24 || bits == 32))
    return Fail(error,
                "unsupported WAVE encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)");
  // A rate too large for int has turned negative by now and is refused here too. The channel check
  // also keeps the division below from dividing by zero.
  if (channels < 1 || channels > 2 || rate <= 0) return Fail(error, "unsupported channel count or rate");
  if (!hasData) return Fail(error, "no data chunk");
  out.channels = channels;
  out.rate = rate;
  out.bits = bits;
  out.isFloat = isFloat;
  out.pcm = pcm;
  const size_t step = static_cast<size_t>(bits / 8);
  // The divisions round down, first to whole samples and then to whole frames: 1003 bytes of
  // 16-bit stereo give 501 samples, then 250 frames, so 500 samples.
  out.count = pcmSize / step / static_cast<size_t>(channels) * static_cast<size_t>(channels);
  return true;
}

// `file` must be the whole file that `w` was parsed from; nothing is checked against its end here.
std::vector<int16_t> WavSamples(std::span<const uint8_t> file, const WavLayout& w) {
  const size_t step = static_cast<size_t>(w.bits / 8);
  const uint8_t* pcm = file.data() + w.pcm;
  std::vector<int16_t> samples(w.count);
  for (size_t i = 0; i < w.count; ++i) samples[i] = ToSample(pcm + i * step, w.bits, w.isFloat);
  return samples;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(std::string name, std::span<const uint8_t> bytes, std::string* error) {
  WavLayout w;
  if (!ParseWav(bytes, bytes.size(), w, error)) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = w.channels;
  clip->sampleRate = w.rate;
  clip->samples = WavSamples(bytes, w);
  return clip;
}

std::shared_ptr<AudioClip> DecodeOgg(std::string name, std::span<const uint8_t> bytes, std::string* error) {
  int channels = 0, rate = 0;
  short* out = nullptr;
  const int frames =
      stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &out);
  // On success the count is in frames, that is samples per channel; a failure is negative.
  if (frames < 0 || !out) {
    Fail(error, "not a readable Ogg Vorbis stream");
    return nullptr;
  }
  // The library allocates the buffer with malloc. This owner frees it on each way out, after the
  // samples have been copied.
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

namespace {

// The file's first `limit` bytes (all of a shorter file) and its size.
bool ReadStart(const std::filesystem::path& file, size_t limit, std::vector<uint8_t>& bytes, size_t& size,
               std::string* error) {
  // Opened at the end, so that the first position read is the file's size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return Fail(error, "cannot open " + file.string());
  const std::streamoff end = in.tellg();
  if (end < 0) return Fail(error, "cannot read " + file.string());
  size = static_cast<size_t>(end);
  bytes.resize(std::min(size, limit));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return Fail(error, "cannot read " + file.string());
  return true;
}

bool ReadWhole(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string* error) {
  size_t size = 0;
  return ReadStart(file, std::numeric_limits<size_t>::max(), bytes, size, error);
}

// As much of a WAVE file as its header needs, as a rule.
constexpr size_t kWavHeadBytes = 64 * 1024;

// Any other extension, or none, counts as WAVE. Case does not matter.
bool IsOgg(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // Taken as unsigned char because tolower is undefined for the negative values a plain char can
  // have.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".ogg";
}

}  // namespace

// Copies of a clip share one Encoded, and so one decode and one set of samples.
struct AudioClip::Encoded {
  std::filesystem::path file;
  std::vector<uint8_t> bytes;  // the whole file; empty: read it again to decode
  bool ogg = false;
  // Set when the file is opened, so the length is known before any decode.
  size_t frames = 0;
  std::once_flag once;
  std::atomic<bool> ready{false};
  std::vector<int16_t> samples;
};

// Does not start a decode.
size_t AudioClip::frames() const {
  if (encoded) return encoded->frames;
  return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
}

const std::vector<int16_t>& AudioClip::Samples() const {
  if (!encoded) return samples;
  Encoded& e = *encoded;
  // If the file can no longer be read or decoded, the samples stay empty and later calls return
  // them so without another try.
  std::call_once(e.once, [&e, this] {
    std::string error;
    if (e.bytes.empty()) ReadWhole(e.file, e.bytes, &error);
    std::shared_ptr<AudioClip> clip = e.ogg ? DecodeOgg(name, e.bytes, &error) : DecodeWav(name, e.bytes, &error);
    if (clip) e.samples = std::move(clip->samples);
    e.bytes = {};
    // Set last, so that decoded() turns true only once the samples are in place.
    e.ready = true;
  });
  return e.samples;
}

bool AudioClip::decoded() const { return !encoded || encoded->ready; }

std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& file, std::string name, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWhole(file, bytes, error)) return nullptr;
  if (IsOgg(file)) return DecodeOgg(std::move(name), bytes, error);
  return DecodeWav(std::move(name), bytes, error);
}

namespace {
// What OpenClipFile reads of a file: the format, the length and what it keeps to decode later.
struct ClipHead {
  std::shared_ptr<AudioClip::Encoded> encoded;
  int channels = 0, rate = 0;
};

// An Ogg file is read whole, as its length is found from its end, and its bytes are kept for the
// decode. A WAVE file gives its start first.
bool ReadClipHead(const std::filesystem::path& file, ClipHead& out, std::string* error) {
  auto encoded = std::make_shared<AudioClip::Encoded>();
  encoded->file = file;
  encoded->ogg = IsOgg(file);
  size_t size = 0;
  if (!ReadStart(file, encoded->ogg ? std::numeric_limits<size_t>::max() : kWavHeadBytes, encoded->bytes, size, error))
    return false;
  if (encoded->ogg) {
    int failure = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(encoded->bytes.data(), static_cast<int>(encoded->bytes.size()), &failure, nullptr);
    if (!v) return Fail(error, "not a readable Ogg Vorbis stream");
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    encoded->frames = stb_vorbis_stream_length_in_samples(v);
    stb_vorbis_close(v);
    if (info.channels < 1 || info.channels > 2)
      return Fail(error, "unsupported channel count " + std::to_string(info.channels));
    out.channels = info.channels;
    out.rate = static_cast<int>(info.sample_rate);
  } else {
    WavLayout w;
    bool needMore = false;
    // Given the real file size, so a data chunk running past the part read keeps its full length.
    if (!ParseWav(encoded->bytes, size, w, error, &needMore)) {
      // Only a header that lies further in, say behind a large LIST chunk, is worth reading the
      // whole file for.
      if (!needMore || !ReadWhole(file, encoded->bytes, error)) return false;
      if (!ParseWav(encoded->bytes, encoded->bytes.size(), w, error)) return false;
    }
    // Samples() takes non-empty bytes for the whole file, so a mere start must not stay: a 200 KB
    // file drops its first 64 KB, while a 40 KB file is kept and not read again.
    if (encoded->bytes.size() < size) encoded->bytes = {};  // read whole when decoded
    out.channels = w.channels;
    out.rate = w.rate;
    encoded->frames = w.count / static_cast<size_t>(w.channels);
  }
  out.encoded = std::move(encoded);
  return true;
}

std::shared_ptr<AudioClip> MakeClip(ClipHead head, std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = head.channels;
  clip->sampleRate = head.rate;
  clip->encoded = std::move(head.encoded);
  return clip;
}
}  // namespace

std::shared_ptr<AudioClip> OpenClipFile(const std::filesystem::path& file, std::string name, std::string* error) {
  ClipHead head;
  if (!ReadClipHead(file, head, error)) return nullptr;
  return MakeClip(std::move(head), std::move(name));
}

std::vector<std::shared_ptr<AudioClip>> OpenClipFiles(const std::vector<ClipFile>& files) {
  std::vector<ClipHead> heads(files.size());
  // Not vector<bool>, whose packed bits would make threads writing neighbouring entries race.
  std::vector<char> read(files.size(), 0);
  ForEachIndexOnThreads(files.size(), 8, [&](size_t i) { read[i] = ReadClipHead(files[i].file, heads[i], nullptr); });
  // Made here, in order, as one by one.
  std::vector<std::shared_ptr<AudioClip>> clips(files.size());
  // The constructor takes the serial, so serials follow the order of `files` and not the order in
  // which the reads finished.
  for (size_t i = 0; i < files.size(); ++i)
    if (read[i]) clips[i] = MakeClip(std::move(heads[i]), files[i].name);
  return clips;
}

}  // namespace engine::audio

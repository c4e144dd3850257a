/*
 * Encodes one channel of float samples to disk, either as 16-bit PCM WAV or as Ogg Vorbis. The WAV
 * path writes a fixed header and then the samples; the Ogg path feeds chunks through the Vorbis
 * encoder and pages its packets into the stream. Both return false if the file can't be opened or
 * a write to it fails.
 */
#include "tools/soundgen/encode.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace soundgen {
namespace {

// Splits by shifts, so the low byte goes first on any host: 0x1234 is written as 34 12.
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& mono, int rate) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  const auto bytes = static_cast<uint32_t>(mono.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk and 8 for the data header.
  // 100 samples take 200 bytes, so 236 is written.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  // The clamp must precede the cast, since 1.2 * 32767 doesn't fit an int16_t.
  for (float s : mono) Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.f, 1.f) * 32767.f)));
  return static_cast<bool>(out);
}

bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& mono, int rate, int serial) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, rate, 0.4f) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "larkwood soundgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_page page;
  ogg_packet packet;
  auto writePage = [&] {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  {
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    // The three headers go first and in this order; the flush then ends their page, so audio
    // starts on a fresh one.
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page) != 0) writePage();
  }
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) writePage();
      }
    }
  };
  constexpr size_t kChunk = 4096;
  for (size_t at = 0; at < mono.size(); at += kChunk) {
    const size_t n = std::min(kChunk, mono.size() - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    std::copy(mono.begin() + static_cast<std::ptrdiff_t>(at), mono.begin() + static_cast<std::ptrdiff_t>(at + n),
              buffer[0]);
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  // Zero marks the end of the input; without it the encoder holds back the last samples.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) writePage();

  // Torn down in reverse order of setup: the block refers to the dsp state, which refers to info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return static_cast<bool>(out);
}

}  // namespace soundgen

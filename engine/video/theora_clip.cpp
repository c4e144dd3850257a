#include "engine/video/theora_clip.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <theora/theoradec.h>

namespace engine::video {

namespace {
constexpr size_t kReadChunk = 4096;

uint8_t Clamp(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f)); }
}  // namespace

struct TheoraClip::Impl {
  std::vector<unsigned char> bytes;
  size_t offset = 0;
  ogg_sync_state sync{};
  ogg_stream_state stream{};
  bool streamOpen = false;
  th_info info{};
  th_comment comment{};
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;
  ogg_packet pending{};  // the first video packet, read while looking for the end of the headers
  bool hasPending = false;
  int headerPackets = 0;  // packets of the stream before its first video packet

  // The frames advanced over but not decoded yet, from the last key frame on: a picture is
  // decoded only when it is read, and a key frame makes the frames before it unneeded.
  struct QueuedPacket {
    std::vector<unsigned char> bytes;
    ogg_int64_t granulepos = -1;
    ogg_int64_t packetno = 0;
    long eos = 0;
  };
  std::vector<QueuedPacket> queued;
  size_t queuedCount = 0;  // the first entries of `queued` in use; the rest keep their room

  void Queue(const ogg_packet& packet) {
    if (th_packet_iskeyframe(const_cast<ogg_packet*>(&packet)) == 1) queuedCount = 0;
    if (queuedCount == queued.size()) queued.emplace_back();
    QueuedPacket& q = queued[queuedCount++];
    q.bytes.assign(packet.packet, packet.packet + packet.bytes);
    q.granulepos = packet.granulepos;
    q.packetno = packet.packetno;
    q.eos = packet.e_o_s;
  }

  void DecodeQueued() {
    for (size_t i = 0; i < queuedCount; ++i) {
      QueuedPacket& q = queued[i];
      ogg_packet packet{};
      packet.packet = q.bytes.data();
      packet.bytes = static_cast<long>(q.bytes.size());
      packet.granulepos = q.granulepos;
      packet.packetno = q.packetno;
      packet.e_o_s = q.eos;
      ogg_int64_t granule = 0;
      th_decode_packetin(decoder, &packet, &granule);
    }
    queuedCount = 0;
  }

  ~Impl() { Close(); }

  void Close() {
    if (decoder) th_decode_free(decoder);
    decoder = nullptr;
    if (setup) th_setup_free(setup);
    setup = nullptr;
    if (streamOpen) ogg_stream_clear(&stream);
    streamOpen = false;
    th_comment_clear(&comment);
    th_info_clear(&info);
    ogg_sync_clear(&sync);
    hasPending = false;
    offset = 0;
    queuedCount = 0;
  }

  bool ReadPage(ogg_page& page) {
    while (ogg_sync_pageout(&sync, &page) != 1) {
      if (offset >= bytes.size()) return false;
      const size_t n = std::min(kReadChunk, bytes.size() - offset);
      char* buffer = ogg_sync_buffer(&sync, static_cast<long>(n));
      std::memcpy(buffer, bytes.data() + offset, n);
      ogg_sync_wrote(&sync, static_cast<long>(n));
      offset += n;
    }
    return true;
  }

  bool NextPacket(ogg_packet& packet) {
    while (true) {
      const int r = ogg_stream_packetout(&stream, &packet);
      if (r == 1) return true;
      if (r < 0) continue;  // a hole in the data: take the next packet
      ogg_page page;
      if (!ReadPage(page)) return false;
      if (ogg_page_serialno(&page) == stream.serialno) ogg_stream_pagein(&stream, &page);
    }
  }

  bool Init() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
    ogg_page page;
    // The Theora stream starts on one of the first pages, each opening a stream of its own.
    while (ReadPage(page)) {
      if (!ogg_page_bos(&page)) {
        if (streamOpen && ogg_page_serialno(&page) == stream.serialno) ogg_stream_pagein(&stream, &page);
        break;
      }
      if (streamOpen) continue;
      ogg_stream_state candidate;
      ogg_stream_init(&candidate, ogg_page_serialno(&page));
      ogg_stream_pagein(&candidate, &page);
      ogg_packet packet;
      if (ogg_stream_packetout(&candidate, &packet) == 1 && th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
        stream = candidate;
        streamOpen = true;
        headerPackets = 1;
      } else {
        ogg_stream_clear(&candidate);
      }
    }
    if (!streamOpen) return false;
    while (true) {
      ogg_packet packet;
      if (!NextPacket(packet)) return false;
      const int r = th_decode_headerin(&info, &comment, &setup, &packet);
      if (r < 0) return false;
      if (r == 0) {
        pending = packet;
        hasPending = true;
        break;
      }
      ++headerPackets;
    }
    decoder = th_decode_alloc(&info, setup);
    return decoder != nullptr;
  }

  // Back to the first video packet; the headers read by Init are kept, and so is the decoder:
  // the first frame is a key frame, which leaves nothing of the frames decoded before.
  bool Restart() {
    ogg_sync_reset(&sync);
    ogg_stream_reset(&stream);
    offset = 0;
    hasPending = false;
    queuedCount = 0;
    ogg_packet packet;
    for (int i = 0; i < headerPackets; ++i)
      if (!NextPacket(packet)) return false;
    if (!NextPacket(packet)) return false;
    pending = packet;
    hasPending = true;
    return true;
  }

  void ToRgba(std::vector<uint8_t>& rgba) {
    DecodeQueued();
    th_ycbcr_buffer planes;
    th_decode_ycbcr_out(decoder, planes);
    const int w = static_cast<int>(info.pic_width), h = static_cast<int>(info.pic_height);
    const int px = static_cast<int>(info.pic_x), py = static_cast<int>(info.pic_y);
    const int xdec = !(info.pixel_fmt & 1), ydec = !(info.pixel_fmt & 2);
    rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      const unsigned char* luma = planes[0].data + (py + y) * planes[0].stride + px;
      const unsigned char* cb = planes[1].data + ((py + y) >> ydec) * planes[1].stride;
      const unsigned char* cr = planes[2].data + ((py + y) >> ydec) * planes[2].stride;
      uint8_t* out = rgba.data() + static_cast<size_t>(h - 1 - y) * w * 4;  // bottom row first
      for (int x = 0; x < w; ++x) {
        const float Y = 1.164f * (luma[x] - 16.f);
        const float U = cb[(px + x) >> xdec] - 128.f;
        const float V = cr[(px + x) >> xdec] - 128.f;
        out[x * 4 + 0] = Clamp(Y + 1.596f * V);
        out[x * 4 + 1] = Clamp(Y - 0.813f * V - 0.391f * U);
        out[x * 4 + 2] = Clamp(Y + 2.018f * U);
        out[x * 4 + 3] = 255;
      }
    }
  }
};

TheoraClip::TheoraClip(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TheoraClip::~TheoraClip() = default;

std::unique_ptr<TheoraClip> TheoraClip::Open(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  return FromBytes(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
}

std::unique_ptr<TheoraClip> TheoraClip::FromBytes(std::vector<unsigned char> bytes) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  if (!impl->Init()) return nullptr;
  return std::unique_ptr<TheoraClip>(new TheoraClip(std::move(impl)));
}

int TheoraClip::width() const { return static_cast<int>(impl_->info.pic_width); }
int TheoraClip::height() const { return static_cast<int>(impl_->info.pic_height); }
double TheoraClip::fps() const {
  const auto& i = impl_->info;
  return i.fps_denominator ? static_cast<double>(i.fps_numerator) / i.fps_denominator : 0.0;
}

bool TheoraClip::NextFrame(std::vector<uint8_t>& rgba) {
  if (!Advance()) return false;
  CopyFrame(rgba);
  return true;
}

bool TheoraClip::Advance() {
  Impl& d = *impl_;
  while (true) {
    ogg_packet packet;
    if (d.hasPending) {
      packet = d.pending;
      d.hasPending = false;
    } else if (!d.NextPacket(packet)) {
      return false;
    }
    // A header packet among the frames is no frame (the decoder refuses it); an empty one
    // repeats the frame before.
    if (packet.bytes > 0 && (packet.packet[0] & 0x80)) continue;
    d.Queue(packet);
    return true;
  }
}

void TheoraClip::CopyFrame(std::vector<uint8_t>& rgba) const { impl_->ToRgba(rgba); }

void TheoraClip::Rewind() {
  if (impl_->decoder && impl_->Restart()) return;
  std::vector<unsigned char> bytes = std::move(impl_->bytes);
  impl_->Close();
  impl_->bytes = std::move(bytes);
  impl_->Init();
}

}  // namespace engine::video

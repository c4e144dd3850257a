// Encodes the placeholder clips the game plays on its screens, as Ogg Theora:
//   console_game.ogv  the handheld console's game: a ball bouncing between two paddles, 3 s at 12 fps.
// Usage: videogen OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <theora/theoraenc.h>

namespace {

struct Rgb {
  float r, g, b;
};

constexpr int kWidth = 96;  // multiples of 16, as Theora's frames are
constexpr int kHeight = 64;
constexpr int kFps = 12;
constexpr int kFrames = 36;

// One picture of the console game at frame `f`.
Rgb ConsoleGame(int x, int y, int f) {
  const float t = static_cast<float>(f) / kFps;
  // The ball runs a triangle wave across the screen and up and down.
  auto wave = [](float v) { return 1.f - std::fabs(std::fmod(v, 2.f) - 1.f); };
  const float bx = 10.f + wave(t * 0.9f) * (kWidth - 20.f);
  const float by = 8.f + wave(t * 1.4f + 0.3f) * (kHeight - 16.f);
  const float leftPaddle = 8.f + wave(t * 1.4f + 0.1f) * (kHeight - 16.f);
  const float rightPaddle = 8.f + wave(t * 1.4f + 0.5f) * (kHeight - 16.f);
  if ((x - bx) * (x - bx) + (y - by) * (y - by) < 16.f) return {250, 220, 60};
  if (x >= 3 && x < 6 && std::fabs(y - leftPaddle) < 8.f) return {230, 80, 70};
  if (x >= kWidth - 6 && x < kWidth - 3 && std::fabs(y - rightPaddle) < 8.f) return {80, 200, 120};
  if (x == kWidth / 2 && (y / 4) % 2 == 0) return {200, 200, 210};
  return {25, 35, 80};
}

unsigned char Byte(float v) { return static_cast<unsigned char>(std::clamp(v, 0.f, 255.f)); }

bool WritePages(ogg_stream_state& os, std::ofstream& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
  return static_cast<bool>(out);
}

bool Encode(const std::filesystem::path& file, Rgb (*picture)(int, int, int)) {
  th_info info;
  th_info_init(&info);
  info.frame_width = kWidth;
  info.frame_height = kHeight;
  info.pic_width = kWidth;
  info.pic_height = kHeight;
  info.fps_numerator = kFps;
  info.fps_denominator = 1;
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = TH_PF_420;
  info.quality = 48;
  th_enc_ctx* encoder = th_encode_alloc(&info);
  th_info_clear(&info);
  if (!encoder) return false;

  std::ofstream out(file, std::ios::binary);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x4c57);  // a fixed serial: the file is the same on every build
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  // The first header alone on the first page, the others after it.
  bool ok = th_encode_flushheader(encoder, &comment, &packet) > 0;
  ogg_stream_packetin(&os, &packet);
  ok = ok && WritePages(os, out, true);
  while (ok && th_encode_flushheader(encoder, &comment, &packet) > 0) ogg_stream_packetin(&os, &packet);
  ok = ok && WritePages(os, out, true);

  std::vector<unsigned char> luma(kWidth * kHeight), cb(kWidth * kHeight / 4), cr(kWidth * kHeight / 4);
  for (int f = 0; ok && f < kFrames; ++f) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgb c = picture(x, y, f);
        luma[y * kWidth + x] = Byte(16.f + 0.257f * c.r + 0.504f * c.g + 0.098f * c.b);
        if (x % 2 == 0 && y % 2 == 0) {
          const int i = (y / 2) * (kWidth / 2) + x / 2;
          cb[i] = Byte(128.f - 0.148f * c.r - 0.291f * c.g + 0.439f * c.b);
          cr[i] = Byte(128.f + 0.439f * c.r - 0.368f * c.g - 0.071f * c.b);
        }
      }
    th_ycbcr_buffer planes;
    planes[0] = {kWidth, kHeight, kWidth, luma.data()};
    planes[1] = {kWidth / 2, kHeight / 2, kWidth / 2, cb.data()};
    planes[2] = {kWidth / 2, kHeight / 2, kWidth / 2, cr.data()};
    ok = th_encode_ycbcr_in(encoder, planes) == 0;
    const int last = f == kFrames - 1 ? 1 : 0;
    while (ok && th_encode_packetout(encoder, last, &packet) > 0) ogg_stream_packetin(&os, &packet);
    ok = ok && WritePages(os, out, last != 0);
  }
  th_comment_clear(&comment);
  th_encode_free(encoder);
  ogg_stream_clear(&os);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: videogen OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  if (!Encode(dir / "console_game.ogv", ConsoleGame)) {
    std::fprintf(stderr, "videogen: cannot encode console_game.ogv\n");
    return 1;
  }
  return 0;
}

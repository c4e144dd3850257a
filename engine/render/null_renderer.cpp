/*
 * Stands in for a drawing renderer and saves pictures to disk. The renderer draws nothing but
 * keeps the per-frame camera work: it resets its statistics, walks the world's registered cameras
 * and gives the enabled ones a pixel size, so a headless run has them set up too. The PNG writer
 * works apart from it, taking pixels the caller already holds.
 */
#include <stb_image_write.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/renderer.hpp"

namespace engine::render {

namespace {
class NullRenderer final : public Renderer {
 public:
  const char* name() const override { return "null"; }
  void Render(World& world, const FrameTarget& target) override {
    stats_ = {};
    // With no registry in the world, the statistics stay at the zeros just set.
    RenderRegistry* reg = RenderRegistry::Find(world);
    if (!reg) return;
    for (Camera* c : reg->cameras) {
      if (!c->enabled()) continue;
      if (auto rt = c->targetTexture()) {
        c->SetPixelSize(rt->width(), rt->height());
        rt->CountFrame();
      } else {
        c->SetPixelSize(target.width, target.height);
      }
      ++stats_.cameras;
    }
  }
  // False tells the caller there are no pixels; the buffer is left untouched.
  bool ReadPixels(const FrameTarget&, std::vector<uint8_t>&) override { return false; }
};
}  // namespace

std::unique_ptr<Renderer> MakeNullRenderer() { return std::make_unique<NullRenderer>(); }

// Encodes the whole picture in memory before opening the file, so bad input or a failed encoding
// leaves an existing file as it was.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
  auto fail = [&](std::string why) {
    if (error) {
      *error = std::move(why);
    } else {
      Log().error("cannot write the screenshot {}: {}", file.string(), why);
    }
    return false;
  };
  // Four bytes per pixel: 640 x 480 needs 1,228,800. Widening before multiplying keeps large sizes
  // from overflowing int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return fail("no picture to write");
  std::vector<unsigned char> png;
  // The flip flag is global to stb, so it is set on each call; row 0 is the top.
  stbi_flip_vertically_on_write(0);
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
    return fail("PNG encoding failed");
  // Every step of the write is checked: a full disk answers only at the flush or the close.
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return fail(std::strerror(errno));
  const bool wrote = std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
  // Saved now because fclose may overwrite errno.
  const int writeErrno = errno;
  const bool closed = std::fclose(out) == 0;
  if (!wrote || !closed) {
    const std::string why = std::strerror(wrote ? errno : writeErrno);
    // A torn picture is not left behind as if it were one; a device (/dev/full) is left alone.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
    return fail(why);
  }
  Log().info("screenshot written to {}", file.string());
  return true;
}

}  // namespace engine::render

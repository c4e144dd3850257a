#include <stb_image_write.h>

#include <chrono>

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
  bool ReadPixels(const FrameTarget&, std::vector<uint8_t>&) override { return false; }
};
}  // namespace

std::unique_ptr<Renderer> MakeNullRenderer() { return std::make_unique<NullRenderer>(); }

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return false;
  stbi_flip_vertically_on_write(0);
  const bool ok = stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
  if (ok) {
    Log().info("screenshot written to {}", file.string());
  } else {
    Log().error("cannot write screenshot {}", file.string());
  }
  return ok;
}

}  // namespace engine::render

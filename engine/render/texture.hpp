#pragma once
// Textures as CPU pixels (made in code or read from assets/textures/<name>.png) and render
// textures that a camera draws into. The GPU copies belong to the renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

class Texture;

// Makes a texture's pixels only when they are read (the frames of a video, most of which no one
// looks at).
class PixelSource {
 public:
  virtual void FillPixels(Texture& texture) = 0;

 protected:
  ~PixelSource() = default;
};

class Texture {
 public:
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, first row at the bottom (GL order)
  bool repeat = true;         // wrap, else clamp to the edge
  bool filter = true;         // bilinear with mipmaps, else nearest
  uint64_t version = 0;       // raised when the pixels change: the renderer copies them again
  PixelSource* source = nullptr;  // when set, `rgba` is behind `version` until Realize fills it

  // Brings `rgba` up to date; whoever reads the pixels calls it first.
  void Realize() {
    if (PixelSource* s = source) {
      source = nullptr;
      s->FillPixels(*this);
    }
  }

  // The shared texture of that name: one of the built-ins ("white", "black", "checker",
  // "noise", "frost", "soft_circle", "grid") or a PNG under assets/textures. Null when
  // neither exists (logged once).
  static std::shared_ptr<Texture> Get(std::string_view name);
  // Makes one from pixels in code.
  static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba);
};

// A texture a camera renders into, shared by name (the shop's preview cameras and the images that
// show them meet on the same name).
class RenderTexture {
 public:
  RenderTexture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}
  // Made on first request; later requests get the same one whatever size they ask for.
  static std::shared_ptr<RenderTexture> Get(std::string_view name, int width = 256, int height = 256);
  static std::shared_ptr<RenderTexture> Find(std::string_view name);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The GPU texture name once a renderer has drawn into it; 0 before that and under the null
  // renderer. Its rows start at the bottom: an image showing it flips V.
  uintptr_t nativeHandle() const { return nativeHandle_; }
  void SetNativeHandle(uintptr_t handle) { nativeHandle_ = handle; }
  uint64_t framesRendered() const { return framesRendered_; }
  void CountFrame() { ++framesRendered_; }

 private:
  std::string name_;
  int width_;
  int height_;
  uintptr_t nativeHandle_ = 0;
  uint64_t framesRendered_ = 0;
};

}  // namespace engine::render

#pragma once
// An OpenGL 3.3 core context with no window and no display (EGL on Mesa's surfaceless
// platform), drawing into a framebuffer of its own. Tests, benchmarks and screenshots on a
// machine with no X use it.
#include <memory>
#include <string>

#include "engine/render/renderer.hpp"

namespace engine::render {

class OffscreenContext {
 public:
  // Null with a one-line reason when EGL or the context is not available.
  static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  void MakeCurrent();
  // The framebuffer to draw into, with colour, depth and stencil.
  FrameTarget target() const { return {fbo_, width_, height_}; }
  const std::string& rendererName() const { return rendererName_; }

 private:
  OffscreenContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  std::string rendererName_;
};

}  // namespace engine::render

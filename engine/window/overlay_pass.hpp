#pragma once
// Draws ImGui's draw lists (the UI and the debug overlays) on OpenGL 3.3. Each triangle takes the
// cheapest program that paints it the same: a flat one (no texture lookup) where it uses the font
// atlas's white pixel, without blending where it is also fully opaque, and the textured, blended
// one everywhere else. Runs of triangles of one kind are drawn together, in ImGui's order.
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

struct ImDrawData;

namespace engine::window {

class OverlayPass {
 public:
  OverlayPass() = default;
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;
  ~OverlayPass();

  bool Init(std::string* error);
  // Into the bound framebuffer, `width` x `height` pixels; the GL state is left as it was found.
  // Returns the draw calls made.
  int Draw(const ImDrawData& data, int width, int height);
  // How many pixels of `boxes` (in a `width` x `height` framebuffer) a Draw of `data` leaves
  // without a triangle of flat, fully opaque colour over them, which paints a pixel the same
  // whatever lies below it. Counted on the CPU.
  static long UnpaintedPixels(const ImDrawData& data, int width, int height,
                              const std::vector<render::PixelBox>& boxes);

 private:
  unsigned textured_ = 0, flat_ = 0;
  int texturedProj_ = -1, flatProj_ = -1, texLoc_ = -1;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace engine::window

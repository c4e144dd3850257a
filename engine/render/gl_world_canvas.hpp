#pragma once
// Internal to the render module: the OpenGL pass that draws a camera's world-space canvases
// over its 3D picture, depth-tested against the scene (see world_canvas.hpp).
#include <string>

#include "engine/render/world_canvas.hpp"

namespace engine::render {

class GlWorldCanvasPass {
 public:
  GlWorldCanvasPass() = default;
  GlWorldCanvasPass(const GlWorldCanvasPass&) = delete;
  GlWorldCanvasPass& operator=(const GlWorldCanvasPass&) = delete;
  ~GlWorldCanvasPass();

  // Needs a current OpenGL 3.3 core context.
  bool Init(std::string* error);
  // Draws the batch into the bound framebuffer's viewport (x, y from its bottom left; px) with
  // the depth test on and depth writes off. Returns the draw calls made.
  int Draw(const WorldCanvasBatch& batch, int x, int y, int width, int height);

 private:
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  int viewportLoc_ = -1, texLoc_ = -1;
};

}  // namespace engine::render

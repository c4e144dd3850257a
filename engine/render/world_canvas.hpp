#pragma once
// World-space canvases drawn inside a camera's 3D pass, against the depth the scene left there,
// so a wall between the camera and a label hides the label. The UI toolkit fills a batch of
// flat triangles in the camera's pixels, each corner carrying the depth of its canvas's plane at
// that pixel; the renderer draws the batch after the scene's transparent objects, depth-tested
// and without writing depth.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {

struct WorldCanvasVertex {
  glm::vec2 position{0.f};  // px in the camera's viewport, from its top left
  glm::vec2 uv{0.f};
  uint32_t color = 0;  // RGBA bytes, red in the lowest
  float depth = 1.f;   // normalised device depth, -1 (near) to 1 (far)
};

struct WorldCanvasCommand {
  uint64_t texture = 0;  // GL texture name
  glm::vec4 clip{0.f};   // px: left, top, right, bottom in the viewport
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct WorldCanvasBatch {
  std::vector<WorldCanvasVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<WorldCanvasCommand> commands;
  void clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  bool empty() const { return commands.empty(); }
};

// Fills `out` with the world-space canvases seen through `viewProjection` in a viewport of
// `viewport` pixels.
using WorldCanvasSource =
    std::function<void(const glm::mat4& viewProjection, glm::vec2 viewport, WorldCanvasBatch& out)>;

}  // namespace engine::render

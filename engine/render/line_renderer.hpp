#pragma once
// A line through points, drawn as a ribbon that faces the camera, its width and colour running
// from the start to the end, its texture stretched once or tiled along it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine::render {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Component {
  LW_COMPONENT(LineRenderer, Component)

 public:
  std::vector<glm::vec3> positions;  // m, world or local by `useWorldSpace`
  float startWidth = 0.1f;           // m
  float endWidth = 0.1f;             // m
  glm::vec4 startColor{1.f};
  glm::vec4 endColor{1.f};
  bool useWorldSpace = true;
  bool loop = false;    // joins the last point back to the first
  std::string texture;  // empty draws it plain
  LineTextureMode textureMode = LineTextureMode::Stretch;
  glm::vec2 textureScale{1.f, 1.f};  // repeats along and across (Tile: per metre)
  bool additive = false;             // adds light instead of covering

  static void Describe(Fields<LineRenderer>& f) {
    f("positions", &LineRenderer::positions)("startWidth", &LineRenderer::startWidth)(
        "endWidth", &LineRenderer::endWidth)("startColor", &LineRenderer::startColor)(
        "endColor", &LineRenderer::endColor)("useWorldSpace", &LineRenderer::useWorldSpace)(
        "loop", &LineRenderer::loop)("texture", &LineRenderer::texture)("textureMode", &LineRenderer::textureMode)(
        "textureScale", &LineRenderer::textureScale)("additive", &LineRenderer::additive);
  }

  void OnEnable() override;
  void OnDisable() override;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n)), glm::vec3(0.f)); }
  void SetPosition(int index, glm::vec3 p);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(glm::vec4 start, glm::vec4 end) {
    startColor = start;
    endColor = end;
  }
  // The points in world space, the loop closed.
  std::vector<glm::vec3> WorldPoints() const;
};

}  // namespace engine::render

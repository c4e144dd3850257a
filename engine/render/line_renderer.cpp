/*
 * Lists the line in its world's registry while enabled, and turns its stored points into the
 * world-space path to draw.
 */
#include "engine/render/line_renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::OnEnable() { RenderRegistry::Add(Install(gameObject().world()).lines, this); }
void LineRenderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).lines, this); }

// An index out of range is ignored; the list grows only through SetPositionCount or SetPositions.
void LineRenderer::SetPosition(int index, glm::vec3 p) {
  if (index < 0 || index >= positionCount()) return;
  positions[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return glm::vec3(0.f);
  return positions[static_cast<size_t>(index)];
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
  std::vector<glm::vec3> out;
  // One extra place for the point that closes a loop.
  out.reserve(positions.size() + 1);
  const glm::mat4 m = useWorldSpace ? glm::mat4(1.f) : transform().localToWorldMatrix();
  for (const glm::vec3& p : positions) out.push_back(useWorldSpace ? p : glm::vec3(m * glm::vec4(p, 1.f)));
  // Closing needs at least three points: A, B, C becomes A, B, C, A.
  if (loop && out.size() > 2) out.push_back(out.front());
  return out;
}

}  // namespace engine::render

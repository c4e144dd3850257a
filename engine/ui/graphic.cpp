/*
 * Gives graphics their rectangle, their button tint and the default pointer test. HitTest carries
 * the rectangle's corners to the screen with ScreenQuad and passes them to PointInQuad, so turned
 * rectangles are tested by their real outline.
 */
#include "engine/ui/graphic.hpp"

#include <cmath>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
  auto* rt = GetComponent<RectTransform>();
  LW_ASSERT(rt, "a graphic needs a RectTransform on its object");
  return *rt;
}

bool Graphic::HitTest(glm::vec2 screenPoint, const CanvasView& view) const {
  glm::vec2 quad[4];
  return ScreenQuad(rectTransform(), view, quad) && PointInQuad(screenPoint, quad);
}

glm::vec4 Graphic::EffectiveColor() const {
  if (const auto* b = GetComponent<Button>(); b && b->enabled()) return color * b->CurrentTint();
  return color;
}

bool ScreenQuad(RectTransform& rt, const CanvasView& view, glm::vec2 out[4]) {
  const auto corners = rt.GetWorldCorners();
  // On failure the corners before this one are already written, so `out` must not be used.
  for (int i = 0; i < 4; ++i)
    if (!view.ToScreen(corners[static_cast<size_t>(i)], out[i])) return false;
  return true;
}

bool PointInQuad(glm::vec2 p, const glm::vec2 quad[4]) {
  // Same side of every edge; either winding, so mirrored rectangles hit too. An empty
  // rectangle hits nothing.
  float area2 = 0.f;
  // Twice the signed area, its sign set by the winding: a 10 by 20 rectangle gives 400 or -400.
  for (int i = 0; i < 4; ++i) area2 += quad[i].x * quad[(i + 1) % 4].y - quad[(i + 1) % 4].x * quad[i].y;
  if (std::abs(area2) < 1e-6f) return false;
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = quad[i], b = quad[(i + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    anyPositive = anyPositive || cross > 0.f;
    anyNegative = anyNegative || cross < 0.f;
  }
  // A point exactly on an edge has a cross product of 0, sets neither flag and can still hit.
  return !(anyPositive && anyNegative);
}

}  // namespace engine::ui

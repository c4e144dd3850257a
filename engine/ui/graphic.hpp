#pragma once
// Base of everything drawn on a canvas: a colour, whether it takes the pointer, its rectangle.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

struct CanvasView;
struct DrawContext;

class Graphic : public Component {
  LW_ABSTRACT_COMPONENT(Graphic, Component)

 public:
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};  // RGBA, 0 to 1
  bool raycastTarget = true;            // false lets the pointer pass through

  static void Describe(Fields<Graphic>& f) { f("color", &Graphic::color)("raycastTarget", &Graphic::raycastTarget); }

  void Awake() override;

  glm::vec4 GetColor() const { return color; }
  void SetColor(glm::vec4 c) { color = c; }
  float GetAlpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  RectTransform& rectTransform() const;
  // Natural size for layout groups (text extent, sprite size); 0 when there is none.
  virtual glm::vec2 PreferredSize() const { return glm::vec2(0.f); }
  // Whether a screen point falls on this graphic; the rectangle by default.
  virtual bool HitTest(glm::vec2 screenPoint, const CanvasView& view) const;
  // Draws through ImGui; only called inside an ImGui frame.
  virtual void Draw(DrawContext& dc) const = 0;
  // Where a draw through `dc` paints, in screen pixels (ImGui coordinates, y down): a box holding
  // every pixel it may touch, and one of whole pixels it paints fully opaque. False when unknown;
  // nothing is then left out on its account.
  virtual bool DrawnBox(const DrawContext&, glm::vec2&, glm::vec2&) const { return false; }
  virtual bool OpaqueBox(const DrawContext&, glm::vec2&, glm::vec2&) const { return false; }
  // The tint a Button on the same object puts on top of the colour.
  glm::vec4 EffectiveColor() const;
};

// Screen corners (bottom left, top left, top right, bottom right) of a rectangle, through the
// canvas view. False when a corner is behind the camera.
bool ScreenQuad(RectTransform& rt, const CanvasView& view, glm::vec2 out[4]);
bool PointInQuad(glm::vec2 p, const glm::vec2 quad[4]);

}  // namespace engine::ui

#pragma once
// The rectangle of a UI element inside its parent's rectangle. It sits beside the object's
// Transform, which keeps the pose: rotation, scale and the pivot's position. Inside a
// screen-space canvas world positions are screen pixels (origin at the bottom left, y up), so a
// tween that moves or scales the Transform moves or scales the element.
//
// The anchored position is the element's own placement; the Transform's local position follows
// from it and from the parent's rectangle. A move made through the Transform (a tween, a
// re-parent) is noticed and turned back into an anchored position.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine::ui {

struct Rect {
  float x = 0, y = 0;           // the minimum corner
  float width = 0, height = 0;  // never negative when built from a layout
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
  LW_COMPONENT(RectTransform, Component)

 public:
  static void Describe(Fields<RectTransform>& f) {
    f("anchorMin", &RectTransform::anchorMin_)("anchorMax", &RectTransform::anchorMax_)(
        "pivot", &RectTransform::pivot_)("sizeDelta", &RectTransform::sizeDelta_)(
        "anchoredPosition", &RectTransform::anchoredPosition_);
  }

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  // Size along one axis whatever the anchors are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The pivot relative to the anchors' reference point, in the parent's units.
  glm::vec2 anchoredPosition();
  void SetAnchoredPosition(glm::vec2 p);

  // The Transform's pose, reachable from here for tweens and game code.
  glm::vec3 localScale() const;
  void SetLocalScale(glm::vec3 s);
  glm::vec3 position();  // world: screen pixels inside a screen-space canvas
  void SetPosition(glm::vec3 p);

  // The rectangle in the element's own units, around its pivot, with its chain laid out first
  // (outside a layout pass).
  Rect rect() const;
  // Corners in world space: bottom left, top left, top right, bottom right.
  std::array<glm::vec3, 4> GetWorldCorners();
  RectTransform* parentRect() const;

  // Brings the Transform in line with the anchored position and the parent's rectangle. The
  // layout pass runs it; calling it on the way down from the canvas makes a read right after a
  // change exact.
  void Apply();
  // Lays out the chain from the outermost rectangle down to this one as the layout pass would:
  // the root canvas fits the screen and each layout group on the way places its children.
  // Inside a layout pass it only applies the chain.
  void ApplyChain();

 private:
  Rect OwnRect() const;
  void TakeExternalMove();
  glm::vec2 AnchorReference() const;  // in the parent's local space

  glm::vec2 anchorMin_{0.5f, 0.5f};         // fraction of the parent's rectangle
  glm::vec2 anchorMax_{0.5f, 0.5f};         // fraction of the parent's rectangle
  glm::vec2 pivot_{0.5f, 0.5f};             // fraction of the own rectangle
  glm::vec2 sizeDelta_{100.f, 100.f};       // units added to the anchors' span
  glm::vec2 anchoredPosition_{0.f, 0.f};    // units from the anchors' reference point
  glm::vec2 written_{0.f, 0.f};             // the local position this component last wrote
  bool hasWritten_ = false;
};

}  // namespace engine::ui

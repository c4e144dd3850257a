#pragma once
// Layout groups place their active children in a row, a column or a grid, taking the children's
// minimum, preferred and flexible sizes into account (a LayoutElement states them; otherwise a
// nested group's or a text's own sizes count). The layout pass rebuilds every group each frame;
// ForceRebuildLayoutImmediate does one subtree at once for code that reads positions right away.
#include <span>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
  static void Describe(Fields<RectOffset>& f) {
    f("left", &RectOffset::left)("right", &RectOffset::right)("top", &RectOffset::top)("bottom", &RectOffset::bottom);
  }
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

// Sizes a child states for its group; -1 leaves a value to the child's content.
class LayoutElement final : public Component {
  LW_COMPONENT(LayoutElement, Component)

 public:
  bool ignoreLayout = false;    // the group neither places nor counts this child
  float minWidth = -1.f;        // canvas units
  float minHeight = -1.f;       // canvas units
  float preferredWidth = -1.f;  // canvas units
  float preferredHeight = -1.f; // canvas units
  float flexibleWidth = -1.f;   // share of the spare width
  float flexibleHeight = -1.f;  // share of the spare height

  static void Describe(Fields<LayoutElement>& f) {
    f("ignoreLayout", &LayoutElement::ignoreLayout)("minWidth", &LayoutElement::minWidth)(
        "minHeight", &LayoutElement::minHeight)("preferredWidth", &LayoutElement::preferredWidth)(
        "preferredHeight", &LayoutElement::preferredHeight)("flexibleWidth", &LayoutElement::flexibleWidth)(
        "flexibleHeight", &LayoutElement::flexibleHeight);
  }
};

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

class LayoutGroup : public Component {
  LW_ABSTRACT_COMPONENT(LayoutGroup, Component)

 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  static void Describe(Fields<LayoutGroup>& f) {
    f("padding", &LayoutGroup::padding)("childAlignment", &LayoutGroup::childAlignment);
  }

  void Awake() override;
  // The group's own sizes along an axis, from its children.
  virtual LayoutSizes CalculateSizes(Axis axis) = 0;
  // Places (and for controlled sizes, sizes) the children in the group's rectangle.
  virtual void SetLayout() = 0;

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  RectTransform& rect() const;
  float StartOffset(Axis axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(Axis axis) const;
  static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size = -1.f);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  LW_ABSTRACT_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

 public:
  float spacing = 0.f;               // canvas units between children
  bool childControlWidth = false;    // the group sets the children's widths
  bool childControlHeight = false;   // the group sets the children's heights
  bool childForceExpandWidth = true;   // children share the spare width
  bool childForceExpandHeight = true;  // children share the spare height

  static void Describe(Fields<HorizontalOrVerticalLayoutGroup>& f) {
    f("spacing", &HorizontalOrVerticalLayoutGroup::spacing)(
        "childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)(
        "childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)(
        "childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)(
        "childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  }

  LayoutSizes CalculateSizes(Axis axis) override;
  void SetLayout() override;

 protected:
  virtual bool isVertical() const = 0;

 private:
  void ChildSizes(RectTransform& child, Axis axis, bool controlSize, bool forceExpand, LayoutSizes& out) const;
  void SetChildrenAlongAxis(Axis axis);
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  LW_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 protected:
  bool isVertical() const override { return false; }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  LW_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 protected:
  bool isVertical() const override { return true; }
};

// Cells of one size, filled row by row from the top left.
class GridLayoutGroup final : public LayoutGroup {
  LW_COMPONENT(GridLayoutGroup, LayoutGroup)

 public:
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  glm::vec2 cellSize{100.f, 100.f};  // canvas units
  glm::vec2 spacing{0.f, 0.f};       // canvas units between cells
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;           // columns or rows, by the constraint

  static void Describe(Fields<GridLayoutGroup>& f) {
    f("cellSize", &GridLayoutGroup::cellSize)("spacing", &GridLayoutGroup::spacing)(
        "constraint", &GridLayoutGroup::constraint)("constraintCount", &GridLayoutGroup::constraintCount);
  }

  LayoutSizes CalculateSizes(Axis axis) override;
  void SetLayout() override;
};

namespace LayoutUtility {
float GetMinSize(RectTransform& rt, Axis axis);
float GetPreferredSize(RectTransform& rt, Axis axis);
float GetFlexibleSize(RectTransform& rt, Axis axis);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Lays out `rt` and everything below it now: the rectangles above are brought up to date first.
void ForceRebuildLayoutImmediate(RectTransform* rt);
}  // namespace LayoutRebuilder

// The layout pass over one subtree (used by the frame and by the rebuild above).
void LayoutSubtree(RectTransform& rt);
// The layout pass along one chain of rectangles, innermost first: what the pass over the whole
// canvas would do to these rectangles, without their siblings. Call inside a LayoutPassScope.
void LayOutChain(std::span<RectTransform* const> chain);

}  // namespace engine::ui

/*
 * Measures and places children for row, column and grid groups, and runs the passes that do so for
 * a subtree or for one chain of rectangles. Sizes flow upwards: a group asks LayoutUtility for
 * each controlled child's sizes, and for a nested group that calls CalculateSizes again, down to
 * elements and graphics. Positions flow downwards: a pass applies a rectangle, lets its first
 * enabled group place the children, then goes on to those children. The order matters, because a
 * group reads its own rectangle while it places.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

LW_REGISTER_COMPONENT(LayoutElement);
LW_REGISTER_COMPONENT(HorizontalLayoutGroup);
LW_REGISTER_COMPONENT(VerticalLayoutGroup);
LW_REGISTER_COMPONENT(GridLayoutGroup);

namespace {

enum class Kind { Min, Preferred, Flexible };

// Clamp that tolerates lo > hi (lo wins), as sizes may ask for it.
float ClampTo(float v, float lo, float hi) {
  // Testing lo first makes the minimum win: v 50 with lo 80 and hi 60 gives 80. std::clamp is
  // undefined for such bounds.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

float Pick(const LayoutSizes& s, Kind k) {
  switch (k) {
    case Kind::Min: return s.min;
    case Kind::Preferred: return s.preferred;
    case Kind::Flexible: return s.flexible;
  }
  return 0.f;
}

float ElementValue(const LayoutElement& e, Axis axis, Kind k) {
  const bool h = axis == Axis::Horizontal;
  switch (k) {
    case Kind::Min: return h ? e.minWidth : e.minHeight;
    case Kind::Preferred: return h ? e.preferredWidth : e.preferredHeight;
    case Kind::Flexible: return h ? e.flexibleWidth : e.flexibleHeight;
  }
  // Negative means "not stated", the same as the fields' defaults, so LayoutProperty moves on to
  // the content.
  return -1.f;
}

// A stated value wins; otherwise the largest of what the group and the graphics report.
float LayoutProperty(RectTransform& rt, Axis axis, Kind k) {
  GameObject& go = rt.gameObject();
  // The first enabled element with a value of 0 or more decides, even against larger content. A
  // stated 0 counts: preferredWidth 0 hides a text's own width, while -1 lets it through.
  for (LayoutElement* e : go.GetComponents<LayoutElement>())
    if (e->enabled() && ElementValue(*e, axis, k) >= 0.f) return ElementValue(*e, axis, k);
  float v = 0.f;
  // This recurses, since a nested group measures its own children through this same function.
  // Nothing is cached, so each query walks the levels below again.
  for (LayoutGroup* g : go.GetComponents<LayoutGroup>())
    if (g->enabled()) v = std::max(v, Pick(g->CalculateSizes(axis), k));
  // Graphics report only a preferred size, so without an element or a group the minimum and
  // flexible sizes are 0.
  if (k == Kind::Preferred)
    for (Graphic* g : go.GetComponents<Graphic>())
      if (g->enabled()) v = std::max(v, g->PreferredSize()[static_cast<int>(axis)]);
  return v;
}

// Rounds up for positive b: 7 children in rows of 3 need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

namespace LayoutUtility {
float GetMinSize(RectTransform& rt, Axis axis) { return LayoutProperty(rt, axis, Kind::Min); }
float GetPreferredSize(RectTransform& rt, Axis axis) {
  // Keeps preferred at or above min. SetChildrenAlongAxis relies on this when it blends from one
  // to the other.
  return std::max(GetMinSize(rt, axis), LayoutProperty(rt, axis, Kind::Preferred));
}
float GetFlexibleSize(RectTransform& rt, Axis axis) { return LayoutProperty(rt, axis, Kind::Flexible); }
}  // namespace LayoutUtility

// ---------------------------------------------------------------------------------------------
// LayoutGroup

void LayoutGroup::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

// Returns the children in transform order, which is also their order on screen. Measuring and
// placing both use this list, so a child left out takes no space and no spacing. One enabled
// element with ignoreLayout is enough to leave a child out.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeInHierarchy()) continue;
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) continue;
    bool ignored = false;
    for (LayoutElement* e : go.GetComponents<LayoutElement>()) ignored = ignored || (e->enabled() && e->ignoreLayout);
    if (!ignored) out.push_back(rt);
  }
  return out;
}

RectTransform& LayoutGroup::rect() const {
  auto* rt = GetComponent<RectTransform>();
  LW_ASSERT(rt, "a layout group needs a RectTransform on its object");
  return *rt;
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
  return axis == Axis::Horizontal ? AnchorColumn(childAlignment) : AnchorRow(childAlignment);
}

// Gives the distance from the left or top edge at which content of the given size starts. The
// alignment is the fraction of the leftover space put in front: width 400, padding 10 on each
// side, content 200 and alignment 0.5 give 10 + (400 - 220) * 0.5 = 100. If the content is too
// large the leftover is negative, and any alignment above 0 moves the start back towards or past
// the edge.
float LayoutGroup::StartOffset(Axis axis, float requiredSpaceWithoutPadding) const {
  const bool h = axis == Axis::Horizontal;
  const float required = requiredSpaceWithoutPadding + (h ? padding.horizontal() : padding.vertical());
  const float available = rect().rect().size()[static_cast<int>(axis)];
  return (h ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

// Here pos runs from the group's left edge rightwards or from its top edge downwards, to the
// child's near edge. A negative size, the default, keeps the child's own size.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
  const int a = static_cast<int>(axis);
  // Children hang from the group's top left corner.
  child.SetAnchors({0.f, 1.f}, {0.f, 1.f});
  // With both anchors on one point, sizeDelta is the size itself and not a difference from the
  // parent's. Only the component of this axis changes, so the two axes can be set in separate
  // calls.
  if (size >= 0.f) {
    glm::vec2 d = child.sizeDelta();
    d[a] = size;
    child.SetSizeDelta(d);
  } else {
    size = child.sizeDelta()[a];
  }
  glm::vec2 p = child.anchoredPosition();
  // The anchored position refers to the pivot, so the part of the child before the pivot is added.
  // Vertical values are negated because y points up: pos 20, size 100 and pivot.y 0.5 give -20 -
  // 50 = -70.
  p[a] = axis == Axis::Horizontal ? pos + size * child.pivot().x : -pos - size * (1.f - child.pivot().y);
  child.SetAnchoredPosition(p);
}

// ---------------------------------------------------------------------------------------------
// Rows and columns

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, Axis axis, bool controlSize, bool forceExpand,
                                                 LayoutSizes& out) const {
  if (controlSize) {
    out.min = LayoutUtility::GetMinSize(child, axis);
    out.preferred = LayoutUtility::GetPreferredSize(child, axis);
    out.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // A child whose size the group doesn't control is rigid: its present size is both minimum and
    // preferred, and its LayoutElement sizes are not read.
    out.min = out.preferred = child.sizeDelta()[static_cast<int>(axis)];
    out.flexible = 0.f;
  }
  // Force expand gives even a rigid child a share of the spare space. That widens its slot, not
  // the child, which is then aligned inside the slot.
  if (forceExpand) out.flexible = std::max(out.flexible, 1.f);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(Axis axis) {
  const bool h = axis == Axis::Horizontal;
  // True when the axis is the one the children are lined up on: horizontal for a row, vertical for
  // a column. Along it sizes add up; across it the largest child decides.
  const bool along = isVertical() != h;
  const float pad = h ? padding.horizontal() : padding.vertical();
  const bool control = h ? childControlWidth : childControlHeight;
  const bool expand = h ? childForceExpandWidth : childForceExpandHeight;
  LayoutSizes total{pad, pad, 0.f};
  const auto children = LayoutChildren();
  for (RectTransform* child : children) {
    LayoutSizes s;
    ChildSizes(*child, axis, control, expand, s);
    if (along) {
      total.min += s.min + spacing;
      total.preferred += s.preferred + spacing;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min + pad);
      total.preferred = std::max(total.preferred, s.preferred + pad);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  // The loop added one spacing per child, but there is one gap fewer than children. Three children
  // of 50 with spacing 10 and padding 20 in total give 20 + 180 - 10 = 190.
  if (along && !children.empty()) {
    total.min -= spacing;
    total.preferred -= spacing;
  }
  total.preferred = std::max(total.min, total.preferred);
  return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  SetChildrenAlongAxis(Axis::Horizontal);
  SetChildrenAlongAxis(Axis::Vertical);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis) {
  const bool h = axis == Axis::Horizontal;
  const int a = static_cast<int>(axis);
  const float size = rect().rect().size()[a];
  const bool control = h ? childControlWidth : childControlHeight;
  const bool expand = h ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = AlignmentOnAxis(axis);
  const float pad = h ? padding.horizontal() : padding.vertical();
  const auto children = LayoutChildren();

  if (isVertical() == h) {  // across the group: each child on its own
    const float inner = size - pad;
    for (RectTransform* child : children) {
      LayoutSizes s;
      ChildSizes(*child, axis, control, expand, s);
      // A flexible child fills the inner space, others stop at their preferred size, and none goes
      // below its minimum. With size 200 and padding 20, a child preferring 120 gets 120, or 180
      // if flexible; a minimum of 190 gives 190 and runs into the padding.
      const float required = ClampTo(inner, s.min, s.flexible > 0.f ? size : s.preferred);
      const float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // The slot is aligned in the group and the child in the slot. The default size argument
        // leaves the child's own size alone.
        SetChildAlongAxis(*child, axis, start + (required - child->sizeDelta()[a]) * alignment);
      }
    }
    return;
  }

  float pos = h ? padding.left : padding.top;
  // These totals include the padding, so they compare directly with the group's full size.
  const LayoutSizes total = CalculateSizes(axis);
  float itemFlexibleMultiplier = 0.f;
  const float surplus = size - total.preferred;
  if (surplus > 0.f) {
    if (total.flexible == 0.f) {
      // Nobody takes the surplus, so the row or column is aligned as one block. StartOffset adds
      // the padding itself, hence the subtraction.
      pos = StartOffset(axis, total.preferred - pad);
    } else if (total.flexible > 0.f) {
      itemFlexibleMultiplier = surplus / total.flexible;
    }
  }
  float minMaxLerp = 0.f;
  // How far the children may grow from minimum to preferred: totals of 100 and 200 in a size of
  // 150 give 0.5. Equal totals would divide by zero; 0 serves there, as each child's minimum then
  // equals its preferred size.
  if (total.min != total.preferred) minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);
  for (RectTransform* child : children) {
    LayoutSizes s;
    ChildSizes(*child, axis, control, expand, s);
    // At most one of the two growth terms is partial, since spare space is shared only once
    // everyone has the preferred size. Two children preferring 50 with flexible 1 and 3 in a size
    // of 300, without padding or spacing, share 200 at 50 per unit and become 100 and 200.
    const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * itemFlexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      SetChildAlongAxis(*child, axis, pos + (childSize - child->sizeDelta()[a]) * alignment);
    }
    // Advances by the slot, not by the child's own size, so an uncontrolled child that differs
    // from its slot doesn't shift the ones after it.
    pos += childSize + spacing;
  }
}

// ---------------------------------------------------------------------------------------------
// Grid

LayoutSizes GridLayoutGroup::CalculateSizes(Axis axis) {
  const int n = static_cast<int>(LayoutChildren().size());
  const int count = std::max(1, constraintCount);
  if (axis == Axis::Horizontal) {
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
      minColumns = preferredColumns = CeilDiv(n, count);
    } else {
      minColumns = 1;
      // Without a fixed count the grid prefers to be about square: 10 children ask for 4 columns.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float step = cellSize.x + spacing.x;
    // Each column counts a cell and a gap, and the last gap is taken off: three columns of 100
    // with spacing 10 make 330 - 10 = 320. The flexible size is 0, so a grid asks for no spare
    // space of its own.
    return {padding.horizontal() + step * static_cast<float>(minColumns) - spacing.x,
            padding.horizontal() + step * static_cast<float>(preferredColumns) - spacing.x, 0.f};
  }
  int rows;
  if (constraint == Constraint::FixedColumnCount) {
    rows = CeilDiv(n, count);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
  } else {
    // The height depends on how many columns fit the present width, so the width must be up to
    // date before the vertical size is asked for. Adding one spacing offsets the missing last gap,
    // and the 0.001 absorbs rounding: 320 wide with cells of 100 and spacing 10 gives 330.001 /
    // 110, so 3 columns.
    const float width = rect().rect().width;
    const int columns = std::max(
        1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows = CeilDiv(n, columns);
  }
  const float h = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
  return {h, h, 0.f};
}

void GridLayoutGroup::SetLayout() {
  const auto children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  // The clamps below use n as an upper bound and need it to be at least 1.
  if (n == 0) return;
  const Rect r = rect().rect();
  const int count = std::max(1, constraintCount);
  int columns = 1, rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    rows = std::max(1, CeilDiv(n, columns));
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    columns = std::max(1, CeilDiv(n, rows));
  } else {
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    columns = stepX <= 0.f ? INT_MAX
                           : std::max(1, static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) / stepX)));
    rows = stepY <= 0.f ? INT_MAX
                        : std::max(1, static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) / stepY)));
  }
  const int perRow = columns;
  // Only columns that hold a child count for the alignment: two children in a grid with room for
  // five are centred as a block of two.
  const int usedColumns = std::clamp(columns, 1, n);
  const int usedRows = std::clamp(CeilDiv(n, perRow), 1, rows);
  const glm::vec2 required{static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                           static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
  const glm::vec2 start{StartOffset(Axis::Horizontal, required.x), StartOffset(Axis::Vertical, required.y)};
  for (int i = 0; i < n; ++i) {
    // Fills row by row: with three per row, child 7 goes to column 1 of row 2, counting from 0.
    const int col = i % perRow, row = i / perRow;
    RectTransform& child = *children[static_cast<size_t>(i)];
    SetChildAlongAxis(child, Axis::Horizontal, start.x + (cellSize.x + spacing.x) * static_cast<float>(col), cellSize.x);
    SetChildAlongAxis(child, Axis::Vertical, start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
  }
}

// ---------------------------------------------------------------------------------------------
// Passes

void LayoutSubtree(RectTransform& rt) {
  const LayoutPassScope pass;
  // Must come before SetLayout, which reads this rectangle; the parent's group may have just
  // changed its anchors, size and position.
  rt.Apply();
  for (LayoutGroup* g : rt.gameObject().GetComponents<LayoutGroup>()) {
    if (g->enabled()) {
      g->SetLayout();
      // One group per object places the children; a second enabled one would overwrite the
      // positions.
      break;
    }
  }
  for (Transform* child : rt.transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeInHierarchy()) continue;
    // A child without a RectTransform ends the descent, so rectangles below it are not reached.
    if (auto* crt = go.GetComponent<RectTransform>()) LayoutSubtree(*crt);
  }
}

void LayOutChain(std::span<RectTransform* const> chain) {
  // Laid out from the outermost active, enabled root canvas on the chain; rectangles above it,
  // or a chain through an inactive object, are only applied, as the pass leaves them.
  size_t top = chain.size();
  for (size_t i = 0; i < chain.size(); ++i) {
    GameObject& go = chain[i]->gameObject();
    if (!go.activeInHierarchy()) {
      top = chain.size();
      break;
    }
    // No break here: the chain runs outwards, so the last match is the outermost root canvas.
    if (Canvas* c = go.GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->isRootCanvas()) top = i;
  }
  // Walks from the outermost rectangle inwards, as each one is worked out from the one above it.
  for (size_t i = chain.size(); i-- > 0;) {
    RectTransform& rt = *chain[i];
    if (i > top) {
      rt.Apply();
      continue;
    }
    if (i == top) rt.gameObject().GetComponent<Canvas>()->FitToScreen(ScreenSize());
    rt.Apply();
    // The innermost rectangle is only applied: its group would place children that are not on the
    // chain.
    if (i == 0) break;
    for (LayoutGroup* g : rt.gameObject().GetComponents<LayoutGroup>()) {
      if (g->enabled()) {
        g->SetLayout();
        break;
      }
    }
  }
}

namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform* rt) {
  if (!rt) return;
  // LayoutSubtree starts at rt and doesn't look above it, so an outdated parent rectangle would
  // carry into everything below.
  if (RectTransform* parent = rt->parentRect()) parent->ApplyChain();
  LayoutSubtree(*rt);
}
}  // namespace LayoutRebuilder

}  // namespace engine::ui

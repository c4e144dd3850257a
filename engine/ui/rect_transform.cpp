/*
 * Computes a rectangle's size and pivot position from its anchors, size delta and parent, and
 * writes the position to the Transform. Sizes are worked out anew up the parent chain, while the
 * local x and y are remembered after each write. A difference from the remembered value means the
 * Transform was moved from elsewhere. The setters here absorb such a move first, because
 * converting it needs the anchors and pivot that were in force when it was made.
 */
#include "engine/ui/rect_transform.hpp"

#include <span>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

LW_REGISTER_COMPONENT(RectTransform);

void RectTransform::SetAnchorMin(glm::vec2 v) {
  TakeExternalMove();
  anchorMin_ = v;
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  TakeExternalMove();
  anchorMax_ = v;
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  TakeExternalMove();
  anchorMin_ = min;
  anchorMax_ = max;
}
void RectTransform::SetPivot(glm::vec2 v) {
  TakeExternalMove();
  pivot_ = v;
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  TakeExternalMove();
  sizeDelta_ = v;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int a = static_cast<int>(axis);
  const RectTransform* parent = parentRect();
  const float parentSize = parent ? parent->rect().size()[a] : 0.f;
  glm::vec2 d = sizeDelta_;
  // Inverts the size formula in OwnRect. With a parent 200 wide, anchors at 0.25 and 0.75 and a
  // wanted size of 120, the delta is 120 - 200 * 0.5 = 20.
  d[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
  SetSizeDelta(d);
}

glm::vec2 RectTransform::anchoredPosition() {
  TakeExternalMove();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  TakeExternalMove();  // keeps a pending Transform move from overriding this one later
  anchoredPosition_ = p;
  Apply();
}

glm::vec3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::SetLocalScale(glm::vec3 s) { transform().SetLocalScale(s); }

glm::vec3 RectTransform::position() {
  ApplyChain();
  return transform().position();
}

void RectTransform::SetPosition(glm::vec3 p) {
  // TakeExternalMove ignores moves until an Apply has recorded a written position, so the chain is
  // laid out before the Transform is moved.
  ApplyChain();
  transform().SetPosition(p);
  TakeExternalMove();
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  // Laying out writes to Transforms along the chain, hence the cast. Inside a pass this only
  // computes, so layout code can call it without starting another layout.
  if (!LayoutPassScope::active()) const_cast<RectTransform*>(this)->ApplyChain();
  return OwnRect();
}

Rect RectTransform::OwnRect() const {
  const RectTransform* parent = parentRect();
  const glm::vec2 parentSize = parent ? parent->OwnRect().size() : glm::vec2(0.f);
  const glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  // Puts the pivot at the local origin: a size of 100 by 40 with pivot (0.5, 0) gives a minimum
  // corner of (-50, 0).
  const glm::vec2 min = -pivot_ * size;
  return {min.x, min.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return glm::vec2(0.f);
  const Rect pr = parent->OwnRect();
  // On one axis, a parent spanning -100 to 100 with anchors 0 and 1 and pivot 0.25 gives -100 +
  // 200 * 0.25 = -50.
  return pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::TakeExternalMove() {
  if (!hasWritten_) return;
  const glm::vec3 lp = transform().localPosition();
  // Only x and y count as a move; z belongs to the Transform, and Apply writes it back unchanged.
  if (lp.x == written_.x && lp.y == written_.y) return;
  anchoredPosition_ = glm::vec2(lp) - AnchorReference();
  written_ = glm::vec2(lp);
}

void RectTransform::Apply() {
  TakeExternalMove();
  glm::vec3 lp = transform().localPosition();
  const glm::vec2 p = AnchorReference() + anchoredPosition_;
  lp.x = p.x;
  lp.y = p.y;
  transform().SetLocalPosition(lp);
  // Read back what the Transform stored so the comparison above stays exact.
  written_ = glm::vec2(transform().localPosition());
  hasWritten_ = true;
}

void RectTransform::ApplyChain() {
  // A chain is a few rectangles deep: it is gathered on the stack, and only a deeper one on the
  // heap.
  constexpr size_t kOnStack = 32;
  std::array<RectTransform*, kOnStack> near{};
  std::vector<RectTransform*> far;
  size_t n = 0;
  for (RectTransform* r = this; r; r = r->parentRect()) {
    if (n < kOnStack) {
      near[n++] = r;
      continue;
    }
    // Reached first at the 33rd rectangle, when the 32 on the stack are copied over once; deeper
    // ones are then just appended.
    if (far.empty()) far.assign(near.begin(), near.end());
    far.push_back(r);
  }
  const std::span<RectTransform* const> chain =
      far.empty() ? std::span<RectTransform* const>(near.data(), n) : std::span<RectTransform* const>(far);
  if (LayoutPassScope::active()) {
    // The chain is stored innermost first, so walking it backwards applies parents before their
    // children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Apply();
    return;
  }
  const LayoutPassScope pass;
  LayOutChain(chain);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
  ApplyChain();
  const Rect r = OwnRect();
  const glm::mat4 m = transform().localToWorldMatrix();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.f, 1.f)); };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

}  // namespace engine::ui

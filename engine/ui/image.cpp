#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/draw.hpp"

namespace engine::ui {

LW_REGISTER_COMPONENT(Image);

namespace {

using Polygon = std::vector<glm::vec2>;

// Keeps the part of a convex polygon where dot(normal, p - point) >= 0.
Polygon ClipHalfPlane(const Polygon& in, glm::vec2 point, glm::vec2 normal) {
  Polygon out;
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = in[i], b = in[(i + 1) % n];
    const float da = glm::dot(normal, a - point), db = glm::dot(normal, b - point);
    if (da >= 0.f) out.push_back(a);
    if ((da >= 0.f) != (db >= 0.f)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

glm::vec2 Direction(float degrees) {
  const float r = glm::radians(degrees);
  return {std::cos(r), std::sin(r)};
}

// The rectangle inside the wedge swept counter-clockwise from `fromDeg` to `toDeg` around
// `center`, at most half a turn wide.
Polygon Wedge(const Polygon& rect, glm::vec2 center, float fromDeg, float toDeg) {
  const glm::vec2 a = Direction(fromDeg), b = Direction(toDeg);
  Polygon p = ClipHalfPlane(rect, center, {-a.y, a.x});  // left of the first edge
  return ClipHalfPlane(p, center, {b.y, -b.x});          // right of the second
}

struct Sweep {
  glm::vec2 center;
  float startDeg;  // where the fill begins
  float rangeDeg;  // the full sweep at a fill of 1
};

Sweep RadialSweep(FillMethod method, int origin, bool clockwise, const Rect& r) {
  const glm::vec2 mn = r.min(), mx = r.max(), c = r.center();
  origin = ((origin % 4) + 4) % 4;
  if (method == FillMethod::Radial360) {
    static constexpr float kStart[4] = {270.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
    return {c, kStart[origin], 360.f};
  }
  if (method == FillMethod::Radial180) {
    // Around the middle of the origin side, over the half facing into the rectangle.
    const glm::vec2 centers[4] = {{c.x, mn.y}, {mn.x, c.y}, {c.x, mx.y}, {mx.x, c.y}};
    static constexpr float kInward[4] = {90.f, 0.f, 270.f, 180.f};
    return {centers[origin], kInward[origin] + (clockwise ? 90.f : -90.f), 180.f};
  }
  // Radial90: around the origin corner, between its two sides.
  const glm::vec2 corners[4] = {mn, {mn.x, mx.y}, mx, {mx.x, mn.y}};
  static constexpr float kInward[4] = {45.f, 315.f, 225.f, 135.f};
  return {corners[origin], kInward[origin] + (clockwise ? 45.f : -45.f), 90.f};
}

}  // namespace

std::vector<std::vector<glm::vec2>> Image::FilledShape() const {
  const Rect r = rectTransform().rect();
  const Polygon quad{r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  if (type != ImageType::Filled) return {quad};
  const float amount = std::clamp(fillAmount, 0.f, 1.f);
  if (amount <= 0.f || r.width <= 0.f || r.height <= 0.f) return {};
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      const float w = r.width * amount;
      const float x0 = fillOrigin == 1 ? r.x + r.width - w : r.x;
      return {{{x0, r.y}, {x0 + w, r.y}, {x0 + w, r.y + r.height}, {x0, r.y + r.height}}};
    }
    case FillMethod::Vertical: {
      const float h = r.height * amount;
      const float y0 = fillOrigin == 1 ? r.y + r.height - h : r.y;
      return {{{r.x, y0}, {r.x + r.width, y0}, {r.x + r.width, y0 + h}, {r.x, y0 + h}}};
    }
    default:
      break;
  }
  const Sweep s = RadialSweep(fillMethod, fillOrigin, fillClockwise, r);
  const float sign = fillClockwise ? -1.f : 1.f;
  std::vector<Polygon> out;
  float from = s.startDeg;
  // A sweep past half a turn is no longer convex: cut it into halves.
  for (float left = s.rangeDeg * amount; left > 1e-4f;) {
    const float step = std::min(left, 180.f);
    const float to = from + sign * step;
    Polygon p = Wedge(quad, s.center, std::min(from, to), std::max(from, to));
    if (p.size() >= 3) out.push_back(std::move(p));
    from = to;
    left -= step;
  }
  return out;
}

glm::vec2 Image::PreferredSize() const {
  SpriteFrame frame;
  return ResolveSprite(sprite, frame) ? frame.size : glm::vec2(0.f);
}

bool Image::DrawnBox(const DrawContext& dc, glm::vec2& min, glm::vec2& max) const {
  ImVec2 mn, mx;
  if (!dc.ScreenBox(rectTransform().rect(), mn, mx)) return false;
  // Rounded and polygon edges are smoothed over about a pixel outside the shape.
  min = glm::vec2(mn.x, mn.y) - 1.f;
  max = glm::vec2(mx.x, mx.y) + 1.f;
  return true;
}

bool Image::OpaqueBox(const DrawContext& dc, glm::vec2& min, glm::vec2& max) const {
  // A sprite's texels may be clear, and a filled image leaves part of its rectangle bare.
  SpriteFrame frame;
  if (type == ImageType::Filled || ResolveSprite(sprite, frame)) return false;
  if ((dc.Color(EffectiveColor()) & IM_COL32_A_MASK) != IM_COL32_A_MASK) return false;
  ImVec2 mn, mx;
  if (!dc.ScreenBox(rectTransform().rect(), mn, mx)) return false;
  // Inside the round corners and a pixel clear of the smoothed edge; whole pixels only.
  const float rounding = cornerRadius * dc.PixelsPerUnit();
  const float inset = rounding >= 0.5f ? rounding + 1.f : 0.f;
  min = glm::ceil(glm::vec2(mn.x, mn.y) + inset);
  max = glm::floor(glm::vec2(mx.x, mx.y) - inset);
  return min.x < max.x && min.y < max.y;
}

void Image::Draw(DrawContext& dc) const {
  const ImU32 col = dc.Color(EffectiveColor());
  SpriteFrame frame;
  const bool hasSprite = ResolveSprite(sprite, frame);
  const Rect r = rectTransform().rect();
  if (type != ImageType::Filled) {
    dc.FillRect(r, col, hasSprite ? 0.f : cornerRadius, hasSprite ? &frame : nullptr);
    return;
  }
  for (const auto& polygon : FilledShape()) dc.FillPolygon(polygon, col, hasSprite ? &frame : nullptr, &r);
}

}  // namespace engine::ui

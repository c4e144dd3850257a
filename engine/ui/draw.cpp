/*
 * Turns shapes in a graphic's local units into ImGui draw-list geometry. Points go through
 * localToWorld and the canvas view, then y is flipped; if one has no screen position, the whole
 * shape is left out. PlanOpaqueCovers works on the full list of contexts and has to run before
 * they draw, because it writes the holes that FillRect then leaves unpainted.
 */
#include "engine/ui/draw.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/graphic.hpp"

namespace engine::ui {

namespace {
bool ToImGui(const DrawContext& dc, glm::vec3 world, ImVec2& out) {
  glm::vec2 s;
  if (!dc.view().ToScreen(world, s)) return false;
  // ToScreen counts y up from the bottom, ImGui down from the top: on a screen 1080 high, y 100
  // becomes 980. `out` is left alone on failure.
  out = ImVec2(s.x, dc.view().screen.y - s.y);
  return true;
}
}  // namespace

ImU32 DrawContext::Color(glm::vec4 c) const {
  // The groups scale alpha alone: 0.5 in a group at 0.5 gives 0.25.
  const float a = std::clamp(c.a * item->group.alpha, 0.f, 1.f);
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, a));
}

bool DrawContext::LocalToImGui(glm::vec2 local, ImVec2& out) const {
  return ToImGui(*this, glm::vec3(localToWorld * glm::vec4(local, 0.f, 1.f)), out);
}

float DrawContext::PixelsPerUnit() const {
  ImVec2 a, b;
  // Measures one local x unit as a screen length, whatever its angle. 0 when either end cannot be
  // projected.
  if (!LocalToImGui({0.f, 0.f}, a) || !LocalToImGui({1.f, 0.f}, b)) return 0.f;
  return std::hypot(b.x - a.x, b.y - a.y);
}

void DrawContext::FillPolygon(const std::vector<glm::vec2>& local, ImU32 col, const SpriteFrame* sprite,
                              const Rect* uvRect) const {
  const int n = static_cast<int>(local.size());
  if (n < 3 || (col & IM_COL32_A_MASK) == 0) return;  // a clear shape paints nothing
  std::vector<ImVec2> pts(local.size());
  // All points are converted before the list is touched, so a failure leaves no pushed texture or
  // half-written primitive behind.
  for (size_t i = 0; i < local.size(); ++i)
    if (!LocalToImGui(local[i], pts[i])) return;
  if (sprite) list->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(sprite->texture)));
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  const ImDrawIdx base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
  // The counts must match the writes below exactly: 5 points make 3 triangles, so 9 indices and 5
  // vertices.
  list->PrimReserve((n - 2) * 3, n);
  for (int i = 0; i < n; ++i) {
    ImVec2 uv = white;
    if (sprite && uvRect && uvRect->width > 0.f && uvRect->height > 0.f) {
      const glm::vec2 t = (local[static_cast<size_t>(i)] - uvRect->min()) / uvRect->size();
      // Texture rows run top down; local y runs bottom up.
      uv = ImVec2(sprite->uv0.x + (sprite->uv1.x - sprite->uv0.x) * t.x,
                  sprite->uv1.y + (sprite->uv0.y - sprite->uv1.y) * t.y);
    }
    list->PrimWriteVtx(pts[static_cast<size_t>(i)], uv, col);
  }
  // A fan from point 0, which is why the outline must be convex: 4 points give 0,1,2 and 0,2,3.
  for (int i = 1; i + 1 < n; ++i) {
    list->PrimWriteIdx(base);
    list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  if (sprite) list->PopTextureID();
}

void DrawContext::FillRect(const Rect& r, ImU32 col, float rounding, const SpriteFrame* sprite) const {
  ImVec2 bl, tl, tr, br;
  if (!LocalToImGui(r.min(), bl) || !LocalToImGui({r.x, r.y + r.height}, tl) || !LocalToImGui(r.max(), tr) ||
      !LocalToImGui({r.x + r.width, r.y}, br))
    return;
  if (sprite) {
    const ImTextureID tex = reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(sprite->texture));
    list->AddImageQuad(tex, tl, tr, br, bl, ImVec2(sprite->uv0.x, sprite->uv0.y), ImVec2(sprite->uv1.x, sprite->uv0.y),
                       ImVec2(sprite->uv1.x, sprite->uv1.y), ImVec2(sprite->uv0.x, sprite->uv1.y), col);
    return;
  }
  const bool axisAligned = std::abs(tl.x - bl.x) < 0.01f && std::abs(bl.y - br.y) < 0.01f;
  if (axisAligned) {
    const ImVec2 mn(std::min(tl.x, tr.x), std::min(tl.y, bl.y));
    const ImVec2 mx(std::max(tl.x, tr.x), std::max(tl.y, bl.y));
    const float roundingPx = rounding * PixelsPerUnit();
    // Trims the hole to the rectangle. For x from 100 to 200, a hole from 150 to 300 becomes 150
    // to 200; an unset one, 0 to 0, becomes 100 to 100 and the rectangle is painted whole.
    const ImVec2 hmn(std::clamp(holeMin.x, mn.x, mx.x), std::clamp(holeMin.y, mn.y, mx.y));
    const ImVec2 hmx(std::clamp(holeMax.x, mn.x, mx.x), std::clamp(holeMax.y, mn.y, mx.y));
    if (roundingPx >= 0.5f || hmn.x >= hmx.x || hmn.y >= hmx.y) {
      list->AddRectFilled(mn, mx, col, roundingPx);
      return;
    }
    // A square rectangle fills whole pixel centres: the frame around the hole paints the same
    // pixels but the hole's.
    const ImVec2 pieces[4][2] = {
        {mn, {mx.x, hmn.y}}, {{mn.x, hmx.y}, mx}, {{mn.x, hmn.y}, {hmn.x, hmx.y}}, {{hmx.x, hmn.y}, {mx.x, hmx.y}}};
    // The top and bottom pieces take the full width, the side pieces only the hole's rows, so none
    // overlap and a translucent colour is not blended twice. Pieces are empty where the hole
    // touches an edge.
    for (const auto& piece : pieces)
      if (piece[0].x < piece[1].x && piece[0].y < piece[1].y) list->AddRectFilled(piece[0], piece[1], col);
  } else if (rounding > 0.f) {
    // A turned rectangle keeps its round corners: walk the outline in local units.
    const float rad = std::min(rounding, std::min(r.width, r.height) * 0.5f);
    constexpr int kArcSteps = 8;
    constexpr float kQuarter = 1.5707963f;
    const glm::vec2 centres[4] = {{r.x + r.width - rad, r.y + rad},
                                  {r.x + r.width - rad, r.y + r.height - rad},
                                  {r.x + rad, r.y + r.height - rad},
                                  {r.x + rad, r.y + rad}};
    std::vector<glm::vec2> outline;
    outline.reserve(4 * (kArcSteps + 1));
    for (int corner = 0; corner < 4; ++corner) {
      const float start = (static_cast<float>(corner) - 1.f) * kQuarter;  // counter-clockwise from the lower right
      for (int i = 0; i <= kArcSteps; ++i) {
        const float a = start + kQuarter * static_cast<float>(i) / kArcSteps;
        outline.push_back(centres[corner] + rad * glm::vec2(std::cos(a), std::sin(a)));
      }
    }
    FillPolygon(outline, col);
  } else {
    list->AddQuadFilled(tl, tr, br, bl, col);
  }
}

bool DrawContext::ScreenBox(const Rect& r, ImVec2& mn, ImVec2& mx) const {
  ImVec2 bl, tl, tr, br;
  if (view().worldSpace || !LocalToImGui(r.min(), bl) || !LocalToImGui({r.x, r.y + r.height}, tl) ||
      !LocalToImGui(r.max(), tr) || !LocalToImGui({r.x + r.width, r.y}, br))
    return false;
  const bool axisAligned = std::abs(tl.x - bl.x) < 0.01f && std::abs(tr.x - br.x) < 0.01f &&
                           std::abs(bl.y - br.y) < 0.01f && std::abs(tl.y - tr.y) < 0.01f;
  if (!axisAligned) return false;
  mn = ImVec2(std::min(tl.x, tr.x), std::min(tl.y, bl.y));
  mx = ImVec2(std::max(tl.x, tr.x), std::max(tl.y, bl.y));
  return true;
}

void PlanOpaqueCovers(std::vector<DrawContext>& contexts, std::vector<bool>& skip) {
  struct Cover {
    size_t index;
    glm::vec2 min, max;
  };
  std::vector<Cover> covers;
  for (size_t i = 0; i < contexts.size(); ++i) {
    Cover c{i, {}, {}};
    if (contexts[i].item->graphic->OpaqueBox(contexts[i], c.min, c.max) && c.min.x < c.max.x && c.min.y < c.max.y)
      covers.push_back(c);
  }
  skip.assign(contexts.size(), false);
  if (covers.empty()) return;
  for (size_t i = 0; i < contexts.size(); ++i) {
    glm::vec2 mn, mx;
    if (!contexts[i].item->graphic->DrawnBox(contexts[i], mn, mx)) continue;
    float bestArea = 0.f;
    for (const Cover& c : covers) {
      if (c.index <= i) continue;
      // One cover has to hold the whole box; covers are not joined. A cover that is itself skipped
      // still counts, since the box hiding it also holds its area.
      if (glm::all(glm::greaterThanEqual(mn, c.min)) && glm::all(glm::lessThanEqual(mx, c.max))) {
        skip[i] = true;
        break;
      }
      // Without the clamp to 0, gaps of -5 and -4 on the two axes would multiply to an overlap of
      // 20.
      const glm::vec2 size = glm::max(glm::min(mx, c.max) - glm::max(mn, c.min), glm::vec2(0.f));
      // A context has room for one hole, so the largest overlap wins. The cover's full box is
      // stored and FillRect trims it.
      if (size.x * size.y > bestArea) {
        bestArea = size.x * size.y;
        contexts[i].holeMin = ImVec2(c.min.x, c.min.y);
        contexts[i].holeMax = ImVec2(c.max.x, c.max.y);
      }
    }
  }
}

void DrawContext::FillCircle(glm::vec2 centerLocal, float radiusLocal, ImU32 col) const {
  ImVec2 c;
  if (!LocalToImGui(centerLocal, c)) return;
  // The radius is scaled by the x axis alone, so the circle stays round under uneven scaling.
  list->AddCircleFilled(c, radiusLocal * PixelsPerUnit(), col, 48);
}

}  // namespace engine::ui

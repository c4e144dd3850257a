#pragma once
// Private to the toolkit: the ImGui side of drawing. Graphics draw in their own local units;
// these helpers carry points to screen pixels and on to ImGui's window coordinates (y down).
#include <imgui.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

// The large toolkit font when LoadFonts has run in the current ImGui context, else null.
ImFont* CanvasFont();

struct DrawContext {
  ImDrawList* list = nullptr;
  const DrawItem* item = nullptr;
  glm::mat4 localToWorld{1.f};  // of the graphic being drawn

  // Whole screen pixels (ImGui coordinates) that a graphic drawn later paints fully opaque: a
  // flat rectangle leaves them out, the picture staying the same. None when min is not below max.
  ImVec2 holeMin{0.f, 0.f}, holeMax{0.f, 0.f};

  const CanvasView& view() const { return item->view; }
  // Colour with the groups' alpha folded in.
  ImU32 Color(glm::vec4 c) const;
  bool LocalToImGui(glm::vec2 local, ImVec2& out) const;
  // Screen pixels per local unit along x, for text sizes.
  float PixelsPerUnit() const;

  // A convex polygon in local units (counter-clockwise, y up), flat or textured. `uvRect` maps
  // the local rectangle onto the sprite's uv range.
  void FillPolygon(const std::vector<glm::vec2>& local, ImU32 col, const SpriteFrame* sprite = nullptr,
                   const Rect* uvRect = nullptr) const;
  void FillRect(const Rect& local, ImU32 col, float rounding, const SpriteFrame* sprite) const;
  // The screen box (ImGui coordinates) of a local rectangle on a screen-space canvas; false when
  // the rectangle is turned or on a world-space canvas.
  bool ScreenBox(const Rect& local, ImVec2& min, ImVec2& max) const;
  void FillCircle(glm::vec2 centerLocal, float radiusLocal, ImU32 col) const;
};

// Which of `contexts` (back to front) draw nothing that stays visible: a graphic whose every
// pixel a later one paints fully opaque is left out (`skip`), and a later opaque box partly over
// one becomes its hole.
void PlanOpaqueCovers(std::vector<DrawContext>& contexts, std::vector<bool>& skip);

}  // namespace engine::ui

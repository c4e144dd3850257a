#pragma once
// A picture or a flat rectangle, whole or partly filled. Filled images show `fillAmount` of
// their rectangle: a strip growing from one side, or a wedge sweeping around the centre (a full
// turn), a corner (a quarter) or the middle of a side (a half).
#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"

namespace engine::ui {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Origins by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
// Radial180: 0 bottom, 1 left, 2 top, 3 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.

class Image final : public Graphic {
  LW_COMPONENT(Image, Graphic)

 public:
  std::string sprite;           // sprite name; empty or unknown draws a flat rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;           // see the origins above
  float fillAmount = 1.f;       // 0 to 1, used by Filled
  bool fillClockwise = true;    // radial sweeps only
  float cornerRadius = 0.f;     // canvas units, flat unfilled rectangles only

  static void Describe(Fields<Image>& f) {
    f("sprite", &Image::sprite)("type", &Image::type)("fillMethod", &Image::fillMethod)(
        "fillOrigin", &Image::fillOrigin)("fillAmount", &Image::fillAmount)("fillClockwise", &Image::fillClockwise)(
        "cornerRadius", &Image::cornerRadius);
  }

  float GetFillAmount() const { return fillAmount; }
  void SetFillAmount(float v) { fillAmount = v; }

  // The shown part of the rectangle in local units, as convex polygons (counter-clockwise, y up).
  // One polygon for a whole or strip-filled image; up to two for radial sweeps.
  std::vector<std::vector<glm::vec2>> FilledShape() const;

  glm::vec2 PreferredSize() const override;
  void Draw(DrawContext& dc) const override;
  bool DrawnBox(const DrawContext& dc, glm::vec2& min, glm::vec2& max) const override;
  bool OpaqueBox(const DrawContext& dc, glm::vec2& min, glm::vec2& max) const override;
};

}  // namespace engine::ui

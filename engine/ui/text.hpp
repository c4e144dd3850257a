#pragma once
// A text label: UTF-8 in the toolkit's font (DejaVu Sans with the Vietnamese glyphs), a size in
// canvas units, a colour and one of nine alignments. Lines break at '\n' and, when wrapping, at
// the word that would cross the rectangle's width.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.hpp"

namespace engine::ui {

// Nine placements inside a rectangle; rows top to bottom, columns left to right.
enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};
// Fractions across (0 left .. 1 right) and down (0 top .. 1 bottom).
inline float AnchorColumn(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorRow(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

class Text final : public Graphic {
  LW_COMPONENT(Text, Graphic)

 public:
  std::string text;                              // UTF-8
  float fontSize = 14.f;                         // canvas units (px at scale 1)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;                              // break lines at the rectangle's width
  float lineSpacing = 1.f;                       // factor on the line height

  static void Describe(Fields<Text>& f) {
    f("text", &Text::text)("fontSize", &Text::fontSize)("alignment", &Text::alignment)("wrap", &Text::wrap)(
        "lineSpacing", &Text::lineSpacing);
  }

  const std::string& GetText() const { return text; }
  void SetText(std::string_view t) {
    if (text != t) text.assign(t);  // the same text again keeps its buffer
  }

  struct Line {
    size_t begin = 0, end = 0;  // byte range in `text`
    float width = 0;            // canvas units
  };
  // The lines as drawn, for a rectangle `width` units wide (0: no wrapping).
  std::vector<Line> BreakLines(float width) const;
  float lineHeight() const { return fontSize * lineSpacing; }

  glm::vec2 PreferredSize() const override;
  void Draw(DrawContext& dc) const override;
};

// Width of a UTF-8 run in the toolkit's font at `size` units. Without a loaded font (headless)
// every code point counts as 0.55 of the size, so layouts stay deterministic.
float MeasureTextWidth(std::string_view utf8, float size);

}  // namespace engine::ui

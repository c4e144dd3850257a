/*
 * Splits UTF-8 text into lines held as byte ranges, measures them and draws each line as its own
 * run. Measuring uses the canvas font, or a fixed advance per code point when there is none.
 * PreferredSize breaks only at newlines, while Draw also passes the rectangle's width when
 * wrapping is on. Widths stay in canvas units until Draw scales the font size to pixels.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cfloat>

#include "engine/ui/draw.hpp"

namespace engine::ui {

LW_REGISTER_COMPONENT(Text);

namespace {
constexpr float kEstimatedAdvance = 0.55f;  // of the size, per code point, with no font loaded

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits tell them from the first
// byte of a code point.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t NextCodePoint(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && IsContinuationByte(s[i])) ++i;
  return i;
}
}  // namespace

float MeasureTextWidth(std::string_view utf8, float size) {
  if (utf8.empty()) return 0.f;
  if (ImFont* font = CanvasFont()) return font->CalcTextSizeA(size, FLT_MAX, 0.f, utf8.data(), utf8.data() + utf8.size()).x;
  size_t codePoints = 0;
  for (char c : utf8) codePoints += IsContinuationByte(c) ? 0 : 1;
  // Five ASCII letters at size 20 come to 5 * 20 * 0.55 = 55 units.
  return static_cast<float>(codePoints) * size * kEstimatedAdvance;
}

std::vector<Text::Line> Text::BreakLines(float width) const {
  std::vector<Line> lines;
  auto measure = [&](size_t b, size_t e) { return MeasureTextWidth(std::string_view(text).substr(b, e - b), fontSize); };
  auto emit = [&](size_t b, size_t e) {
    // Trailing spaces are left out of the range and the width, so they do not shift centred or
    // right-aligned lines.
    size_t trimmed = e;
    while (trimmed > b && text[trimmed - 1] == ' ') --trimmed;
    lines.push_back({b, trimmed, measure(b, trimmed)});
  };
  size_t start = 0;
  while (true) {
    const size_t newline = text.find('\n', start);
    const size_t end = newline == std::string::npos ? text.size() : newline;
    size_t lineStart = start;
    if (width > 0.f) {
      size_t lastSpace = std::string::npos;
      for (size_t i = lineStart; i < end;) {
        const size_t next = NextCodePoint(text, i);
        // The code point comparison keeps the first one on a line even if it is wider than the
        // limit; without it a break at the line's start would loop forever. A space never triggers
        // a break itself.
        if (text[i] != ' ' && NextCodePoint(text, lineStart) < next && measure(lineStart, next) > width) {
          // Break at the last space, or inside a word too long for the line.
          const size_t breakAt = lastSpace != std::string::npos ? lastSpace : i;
          emit(lineStart, breakAt);
          lineStart = breakAt;
          while (lineStart < end && text[lineStart] == ' ') ++lineStart;
          lastSpace = std::string::npos;
          // Scanning resumes at the new line's start, so the part of a word already passed is
          // measured again there.
          i = lineStart;
          continue;
        }
        if (text[i] == ' ') lastSpace = i;
        i = next;
      }
    }
    // Empty ranges are emitted too: "a" followed by a newline gives two lines, the second one
    // empty.
    emit(lineStart, end);
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return lines;
}

glm::vec2 Text::PreferredSize() const {
  if (text.empty()) return glm::vec2(0.f);
  const auto lines = BreakLines(0.f);
  float width = 0.f;
  for (const Line& l : lines) width = std::max(width, l.width);
  return {width, lineHeight() * static_cast<float>(lines.size())};
}

void Text::Draw(DrawContext& dc) const {
  if (text.empty()) return;
  ImFont* font = CanvasFont();
  if (!font) font = ImGui::GetFont();
  const float pixelsPerUnit = dc.PixelsPerUnit();
  if (pixelsPerUnit <= 0.f) return;
  const Rect r = rectTransform().rect();
  const auto lines = BreakLines(wrap ? r.width : 0.f);
  const float total = lineHeight() * static_cast<float>(lines.size());
  // In a rectangle 100 high, two lines of 14 units in the middle row leave (100 - 28) * 0.5 = 36
  // units above the text.
  const float top = r.y + r.height - (r.height - total) * AnchorRow(alignment);
  const ImU32 col = dc.Color(EffectiveColor());
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    // An empty line draws nothing but keeps its row, since y comes from the index.
    if (line.begin == line.end) continue;
    const float x = r.x + (r.width - line.width) * AnchorColumn(alignment);
    const float y = top - lineHeight() * static_cast<float>(i);
    ImVec2 pos;
    if (!dc.LocalToImGui({x, y}, pos)) continue;
    dc.list->AddText(font, fontSize * pixelsPerUnit, pos, col, text.data() + line.begin, text.data() + line.end);
  }
}

}  // namespace engine::ui

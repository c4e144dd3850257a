#include "engine/ui/font.hpp"

#include <imgui.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/platform/paths.hpp"
#include "engine/ui/draw.hpp"

namespace engine::ui {

namespace {
ImFont* g_font = nullptr;
ImGuiContext* g_fontContext = nullptr;  // the context the font belongs to
constexpr float kDebugFontSize = 16.f;  // px
constexpr float kCanvasFontSize = 48.f;  // px; canvases scale glyphs down from this
}  // namespace

ImFont* CanvasFont() {
  ImGuiContext* ctx = ImGui::GetCurrentContext();
  if (!ctx) return nullptr;
  if (g_font && ctx == g_fontContext && g_font->IsLoaded()) return g_font;
  return nullptr;
}

bool FontsLoaded() { return CanvasFont() != nullptr; }

bool LoadFonts(std::string* error) {
  if (!ImGui::GetCurrentContext()) {
    if (error) *error = "no ImGui context to add the font to";
    return false;
  }
  const std::filesystem::path path = platform::AssetPath("fonts/DejaVuSans.ttf");
  if (!std::filesystem::exists(path)) {
    Log().error("font {} not found; text falls back to ImGui's built-in font", path.string());
    if (error) *error = "font not found: " + path.string();
    return false;
  }
  ImGuiIO& io = ImGui::GetIO();
  // Vietnamese, plus the punctuation and currency signs texts use (dashes, ellipsis, the dong
  // sign). The atlas keeps a pointer to the ranges, so they live as long as the program.
  static ImVector<ImWchar> ranges;
  if (ranges.empty()) {
    static const ImWchar kExtra[] = {0x2000, 0x206F, 0x20A0, 0x20CF, 0};
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesVietnamese());
    builder.AddRanges(kExtra);
    builder.BuildRanges(&ranges);
  }
  ImFontConfig config;
  config.OversampleH = 2;
  ImFont* small = io.Fonts->AddFontFromFileTTF(path.string().c_str(), kDebugFontSize, &config, ranges.Data);
  ImFont* large = io.Fonts->AddFontFromFileTTF(path.string().c_str(), kCanvasFontSize, &config, ranges.Data);
  if (!small || !large || !io.Fonts->Build()) {
    if (error) *error = "cannot read font " + path.string();
    Log().error("cannot read font {}", path.string());
    return false;
  }
  io.FontDefault = small;
  g_font = large;
  g_fontContext = ImGui::GetCurrentContext();
  return true;
}

}  // namespace engine::ui

#pragma once
// The toolkit's font: DejaVu Sans with ImGui's Vietnamese glyph range, added to ImGui's atlas.
#include <string>

namespace engine::ui {

// Call once after the ImGui context exists (the window makes it) and before the first ImGui
// frame, so the renderer uploads the atlas with these glyphs. Adds the font twice: a small one
// as ImGui's default (debug windows) and a large one the canvases scale down from. False (with
// the reason) when the font file is missing: text is then drawn in ImGui's built-in font, which
// lacks the Vietnamese letters.
bool LoadFonts(std::string* error = nullptr);
bool FontsLoaded();

}  // namespace engine::ui

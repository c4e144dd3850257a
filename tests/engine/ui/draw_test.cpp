#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/ui/font.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

// The draw path runs in a CPU-only ImGui context: no window, no GL, the same draw lists.
TEST(CanvasDrawTest, DrawsIntoImGuiWithVietnameseGlyphs) {
  testing_support::UiFixture f;
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // leave no settings file behind
  std::string error;
  ASSERT_TRUE(engine::ui::LoadFonts(&error)) << error;
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels;
  int w, h;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  io.DisplaySize = ImVec2(960, 540);
  io.DeltaTime = 1.f / 60.f;
  ImFont* font = io.Fonts->Fonts.back();
  for (ImWchar c : {ImWchar(0x1EA1), ImWchar(0x01B0), ImWchar(0x0111), ImWchar(0x20AB)})  // ạ ư đ ₫
    EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << "glyph U+" << std::hex << c;

  auto* root = f.RootCanvas("HUD");
  auto* bar = f.Centered("Bar", &root->gameObject(), {400.f, 60.f})->AddComponent<engine::ui::Image>();
  bar->type = engine::ui::ImageType::Filled;
  bar->fillAmount = 0.7f;
  auto* label = f.Centered("Label", &root->gameObject(), {400.f, 60.f})->AddComponent<engine::ui::Text>();
  label->text = "Thu hoạch\nMở khóa ở cấp 7";
  label->fontSize = 40.f;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  f.Centered("Stick", &root->gameObject(), {200.f, 200.f}, {-600.f, -200.f})->AddComponent<engine::ui::Joystick>();
  // Measured with the loaded, proportional font now, not the headless estimate.
  EXPECT_LT(engine::ui::MeasureTextWidth("ii", 40.f), engine::ui::MeasureTextWidth("WW", 40.f));

  ImGui::NewFrame();
  f.world.Step(1.0 / 60);
  engine::ui::UISystem::For(f.world).Draw();
  const int vertices = ImGui::GetBackgroundDrawList()->VtxBuffer.Size;
  ImGui::Render();
  EXPECT_GT(vertices, 4 * 20) << "bar, two lines of glyphs and the stick";

  ImGui::DestroyContext(ctx);
  EXPECT_FALSE(engine::ui::FontsLoaded());
}

}  // namespace

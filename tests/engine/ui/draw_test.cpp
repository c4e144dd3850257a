#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/font.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

// The draw path runs in a CPU-only ImGui context: no window, no GL, the same draw lists.
struct CpuImGui {
  ImGuiContext* ctx = ImGui::CreateContext();
  explicit CpuImGui(bool withFonts, std::string* error = nullptr) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // leave no settings file behind
    if (withFonts) fontsLoaded = engine::ui::LoadFonts(error);
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.DisplaySize = ImVec2(960, 540);
    io.DeltaTime = 1.f / 60.f;
  }
  ~CpuImGui() { ImGui::DestroyContext(ctx); }
  bool fontsLoaded = false;
};

TEST(CanvasDrawTest, DrawsIntoImGuiWithVietnameseGlyphs) {
  test_support::UiFixture f;
  std::string error;
  auto imgui = std::make_unique<CpuImGui>(true, &error);
  ASSERT_TRUE(imgui->fontsLoaded) << error;
  ImFont* font = ImGui::GetIO().Fonts->Fonts.back();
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

  imgui.reset();
  EXPECT_FALSE(engine::ui::FontsLoaded());
}

// A marker turned toward something off screen is still round: its outline never reaches the
// corners of its square.
TEST(CanvasDrawTest, TurnedRoundedImageKeepsItsRoundCorners) {
  test_support::UiFixture f;
  CpuImGui imgui(false);

  auto* root = f.RootCanvas("HUD");
  engine::GameObject* go = f.Centered("Marker", &root->gameObject(), {100.f, 100.f});
  go->transform().SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0.f, 0.f, 1.f)));
  auto* image = go->AddComponent<engine::ui::Image>();
  image->cornerRadius = 50.f;

  ImGui::NewFrame();
  f.world.Step(1.0 / 60);
  engine::ui::UISystem::For(f.world).Draw();
  const ImDrawList* list = ImGui::GetBackgroundDrawList();
  ASSERT_GT(list->VtxBuffer.Size, 8) << "an outline, not a four-cornered quad";
  float nearest = 1e9f, farthest = 0.f;
  for (const ImDrawVert& v : list->VtxBuffer) {
    const float d = std::hypot(v.pos.x - 480.f, v.pos.y - 270.f);
    nearest = std::min(nearest, d);
    farthest = std::max(farthest, d);
  }
  EXPECT_NEAR(farthest, nearest, 0.01f * farthest) << "a full radius is a circle: no point reaches the square's corners";
  ImGui::Render();
}

}  // namespace

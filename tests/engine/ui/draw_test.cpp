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

// How many of the background list's triangles in colour `col` cover a screen point.
int CoverCount(ImVec2 p, ImU32 col) {
  const ImDrawList* list = ImGui::GetBackgroundDrawList();
  int n = 0;
  for (int i = 0; i + 2 < list->IdxBuffer.Size; i += 3) {
    const ImDrawVert& a = list->VtxBuffer[list->IdxBuffer[i]];
    const ImDrawVert& b = list->VtxBuffer[list->IdxBuffer[i + 1]];
    const ImDrawVert& c = list->VtxBuffer[list->IdxBuffer[i + 2]];
    if (a.col != col) continue;
    const auto side = [&](ImVec2 u, ImVec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float d0 = side(a.pos, b.pos), d1 = side(b.pos, c.pos), d2 = side(c.pos, a.pos);
    if ((d0 >= 0.f && d1 >= 0.f && d2 >= 0.f) || (d0 <= 0.f && d1 <= 0.f && d2 <= 0.f)) ++n;
  }
  return n;
}

// A clear graphic paints nothing, yet it still takes the pointer.
TEST(CanvasDrawTest, ClearImagesDrawNothingButStillBlockTaps) {
  for (const auto type : {engine::ui::ImageType::Simple, engine::ui::ImageType::Filled}) {
    test_support::UiFixture f;
    CpuImGui imgui(false);
    auto* root = f.RootCanvas("HUD");
    auto* blocker = f.Centered("Blocker", &root->gameObject(), {400.f, 300.f})->AddComponent<engine::ui::Image>();
    blocker->type = type;
    blocker->fillAmount = 0.5f;
    blocker->color = {0.f, 0.f, 0.f, 0.f};

    ImGui::NewFrame();
    f.world.Step(1.0 / 60);
    engine::ui::UISystem::For(f.world).Draw();
    EXPECT_EQ(ImGui::GetBackgroundDrawList()->VtxBuffer.Size, 0) << "image type " << static_cast<int>(type);
    ImGui::Render();
    EXPECT_EQ(engine::ui::UISystem::For(f.world).Raycast({480.f, 270.f}), &blocker->gameObject());
  }
}

// A full-screen dim under a popup panel: where a later panel paints fully opaque the dim is left
// out and so is a badge wholly under it; everywhere else, and under a panel one can see through,
// the dim is drawn exactly once.
TEST(CanvasDrawTest, GraphicsUnderAnOpaquePanelAreLeftOut) {
  struct Case {
    const char* name;
    float panelAlpha;
    float cornerRadius;
    bool sprite;
    bool holed;
  };
  const Case cases[] = {
      {"opaque flat panel", 1.f, 0.f, false, true},
      {"opaque rounded panel", 1.f, 20.f, false, true},
      {"see-through panel", 0.9f, 0.f, false, false},
      {"panel with a sprite", 1.f, 0.f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::UiFixture f;
    CpuImGui imgui(false);
    engine::ui::SetSpriteResolver([](std::string_view name, engine::ui::SpriteFrame& out) {
      if (name != "letter") return false;
      out.texture = 7;
      return true;
    });
    auto* root = f.RootCanvas("Popup");
    auto* dim = f.Node("Dim", &root->gameObject(), {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f})
                    ->AddComponent<engine::ui::Image>();
    dim->color = {0.f, 0.f, 0.f, 0.55f};
    auto* badge =
        f.Centered("Badge", &root->gameObject(), {40.f, 40.f}, {10.f, 10.f})->AddComponent<engine::ui::Image>();
    badge->color = {1.f, 0.f, 0.f, 0.8f};  // see-through: it leaves the dim under it whole
    // 400 x 300 pixels on the 960 x 540 screen: from (280, 120) to (680, 420), ImGui's y down.
    auto* panel = f.Centered("Panel", &root->gameObject(), {400.f * 1080.f / 540.f, 300.f * 1080.f / 540.f})
                      ->AddComponent<engine::ui::Image>();
    panel->color = {1.f, 1.f, 1.f, c.panelAlpha};
    panel->cornerRadius = c.cornerRadius;
    if (c.sprite) panel->sprite = "letter";

    ImGui::NewFrame();
    f.world.Step(1.0 / 60);
    engine::ui::UISystem::For(f.world).Draw();
    const ImU32 dimCol = ImGui::ColorConvertFloat4ToU32(ImVec4(0.f, 0.f, 0.f, 0.55f));
    const ImU32 badgeCol = ImGui::ColorConvertFloat4ToU32(ImVec4(1.f, 0.f, 0.f, 0.8f));
    EXPECT_EQ(CoverCount({480.5f, 270.5f}, badgeCol), c.holed ? 0 : 1);
    EXPECT_EQ(CoverCount({480.5f, 270.5f}, dimCol), c.holed ? 0 : 1);
    const ImVec2 outside[] = {{10.5f, 10.5f}, {279.5f, 270.5f}, {480.5f, 119.5f}, {680.5f, 270.5f}, {950.5f, 530.5f}};
    for (const ImVec2 p : outside) EXPECT_EQ(CoverCount(p, dimCol), 1) << p.x << ", " << p.y;
    // Inside the panel's square corner but outside a rounded one's curve the dim shows.
    EXPECT_EQ(CoverCount({281.5f, 121.5f}, dimCol), c.holed && c.cornerRadius == 0.f ? 0 : 1);
    ImGui::Render();
    engine::ui::SetSpriteResolver(nullptr);
  }
}

}  // namespace

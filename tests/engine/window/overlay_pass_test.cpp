// The overlay pass draws ImGui's lists offscreen: the picture ImGui's own OpenGL backend draws,
// pixel for pixel, with flat, translucent, opaque, textured and text triangles mixed in one
// list, and a translucent flat colour still blends over what lies below it.
#include "engine/window/overlay_pass.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/render/offscreen_context.hpp"

namespace {

constexpr int kW = 96, kH = 64;

class OverlayPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = engine::render::OffscreenContext::Create(kW, kH, &error);
    if (!context_) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(kW, kH);
    io.DeltaTime = 1.f / 60.f;
    ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330 core"));
    ImGui_ImplOpenGL3_NewFrame();  // uploads the font atlas
    ASSERT_TRUE(pass_.Init(&error)) << error;
    // A 2x2 picture, half transparent on its right column.
    const uint32_t texels[] = {0xff0000ffu, 0x80ff0000u, 0xff00ff00u, 0x80ffffffu};
    glGenTextures(1, &picture_);
    glBindTexture(GL_TEXTURE_2D, picture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  void TearDown() override {
    if (!context_) return;
    glDeleteTextures(1, &picture_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
  }

  // One frame of the scene below, drawn by the pass or by ImGui's backend.
  std::vector<uint8_t> Draw(bool byPass) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->AddRectFilled({0, 0}, {kW, kH}, IM_COL32(200, 40, 10, 255));              // opaque
    list->AddRectFilled({0, 0}, {kW / 2, kH}, IM_COL32(0, 0, 0, 128));              // a dim
    list->AddRectFilled({8, 8}, {40, 30}, IM_COL32(250, 240, 220, 255), 6.f);       // round corners
    list->AddText({10, 10}, IM_COL32(60, 40, 20, 255), "Ab");                       // the atlas
    list->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture_)),  // a picture
                   {50, 20}, {90, 60}, {0, 0}, {1, 1}, IM_COL32(255, 255, 255, 200));
    list->AddCircleFilled({70, 12}, 9.f, IM_COL32(20, 200, 90, 160));  // translucent
    ImGui::Render();
    const engine::render::FrameTarget t = context_->target();
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, kW, kH);
    glClearColor(0.2f, 0.3f, 0.4f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (byPass) {
      EXPECT_GT(pass_.Draw(*ImGui::GetDrawData(), kW, kH), 0);
    } else {
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(kW * kH * 4));
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }
  // The pixel at (x, y), y down as ImGui counts.
  static const uint8_t* At(const std::vector<uint8_t>& rgba, int x, int y) {
    return &rgba[static_cast<size_t>(((kH - 1 - y) * kW + x) * 4)];
  }

  std::unique_ptr<engine::render::OffscreenContext> context_;
  engine::window::OverlayPass pass_;
  GLuint picture_ = 0;
};

TEST_F(OverlayPassTest, DrawsWhatImGuisBackendDraws) {
  const std::vector<uint8_t> reference = Draw(false);
  const std::vector<uint8_t> drawn = Draw(true);
  int differ = 0, first = -1;
  for (size_t i = 0; i < drawn.size(); i += 4)
    if (drawn[i] != reference[i] || drawn[i + 1] != reference[i + 1] || drawn[i + 2] != reference[i + 2])
      if (differ++ == 0) first = static_cast<int>(i / 4);
  EXPECT_EQ(differ, 0) << "pixels that differ, the first at x " << first % kW << ", y " << kH - 1 - first / kW;
  // What the picture holds: the dim blends over the opaque red, the rest of it is left alone.
  const uint8_t* dimmed = At(drawn, 4, 50);
  EXPECT_NEAR(dimmed[0], 100, 2);
  EXPECT_NEAR(dimmed[1], 20, 2);
  const uint8_t* red = At(drawn, 55, 5);
  EXPECT_EQ(red[0], 200);
  EXPECT_EQ(red[1], 40);
  EXPECT_EQ(red[2], 10);
}

// The count of pixels left without a fully opaque flat paint: a table of boxes over one list, and
// every pixel it calls painted reads the same whatever lay below it.
TEST_F(OverlayPassTest, CountsThePixelsNoOpaqueFlatPaintCovers) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetForegroundDrawList();
  list->AddRectFilled({4.5f, 4.f}, {40.f, 30.f}, IM_COL32(200, 40, 10, 255));  // square, a half pixel in
  list->AddRectFilled({50, 4}, {90, 40}, IM_COL32(250, 240, 220, 255), 8.f);   // round corners
  list->AddRectFilled({4, 40}, {30, 60}, IM_COL32(0, 0, 0, 250));              // nearly opaque
  list->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture_)), {34, 40}, {46, 60});  // a picture
  list->PushClipRect({60, 44}, {80, 64});
  list->AddRectFilled({56, 42}, {92, 62}, IM_COL32(20, 200, 90, 255));  // clipped
  list->PopClipRect();
  ImGui::Render();
  const ImDrawData& data = *ImGui::GetDrawData();
  using engine::render::PixelBox;
  const struct {
    const char* what;
    PixelBox box;
    long unpainted;
  } cases[] = {
      {"inside the square", {10, 10, 30, 20}, 0},
      {"the square's whole pixels", {5, 4, 40, 30}, 0},
      {"and the column it half covers", {4, 4, 40, 30}, 26},
      {"inside the round corners", {59, 13, 81, 31}, 0},
      {"the round rectangle's corner", {50, 4, 52, 6}, 4},
      {"under a nearly opaque paint", {6, 42, 16, 52}, 100},
      {"under a picture", {36, 42, 44, 58}, 128},
      {"across the clip", {56, 50, 70, 52}, 8},
      {"off the screen", {-10, -10, -2, -2}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::window::OverlayPass::UnpaintedPixels(data, kW, kH, {c.box}), c.unpainted) << c.what;
  // Drawn over two backgrounds, the pixels of the boxes counted painted read the same.
  const engine::render::FrameTarget t = context_->target();
  std::vector<uint8_t> over[2];
  for (int i = 0; i < 2; ++i) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, kW, kH);
    glClearColor(i ? 1.f : 0.f, i ? 0.f : 1.f, 0.5f, i ? 1.f : 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    pass_.Draw(data, kW, kH);
    over[i].resize(static_cast<size_t>(kW * kH * 4));
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, over[i].data());
  }
  for (const auto& c : cases) {
    if (c.unpainted != 0) continue;
    int differ = 0;
    for (int y = std::max(c.box.y0, 0); y < std::min(c.box.y1, kH); ++y)
      for (int x = std::max(c.box.x0, 0); x < std::min(c.box.x1, kW); ++x)
        differ += !std::equal(At(over[0], x, y), At(over[0], x, y) + 4, At(over[1], x, y));
    EXPECT_EQ(differ, 0) << c.what;
  }
}

}  // namespace

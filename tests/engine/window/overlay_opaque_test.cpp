// What the 3D pass may leave out under the overlay, worked out at the world's render point: the UI's
// fully opaque boxes of the frame's own layout, each one painted fully opaque by the overlay drawn
// after the step, on the frame a panel opens or closes too.
#include <gtest/gtest.h>

#include <vector>

#include <imgui.h>

#include "engine/core/routine.hpp"
#include "engine/ui/image.hpp"
#include "engine/window/overlay_pass.hpp"
#include "engine/window/overlays.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using engine::render::PixelBox;

constexpr int kW = 320, kH = 240;

engine::Routine SetActiveAtEndOfFrame(engine::GameObject* go, bool active) {
  co_await engine::EndOfFrame{};
  go->SetActive(active);
}

engine::Routine SetActiveNextFrame(engine::GameObject* go, bool active) {
  co_await engine::NextFrame{};
  go->SetActive(active);
}

class OverlayOpaqueTest : public ::testing::Test {
 protected:
  OverlayOpaqueTest() : ui_({static_cast<float>(kW), static_cast<float>(kH)}) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(kW, kH);
    io.DeltaTime = 1.f / 60.f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    engine::ui::SetSpriteResolver([](std::string_view name, engine::ui::SpriteFrame& out) {
      if (name != "picture") return false;
      out.texture = 7;
      return true;
    });
    root_ = ui_.RootCanvas("HUD");
    root_->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;  // a canvas unit is a pixel
    hook_ = ui_.world.AddPhaseHook(engine::FramePhase::Render, [this] {
      engine::window::PredictOverlayOpaque(ui_.world, {0, kW, kH}, predicted_);
      unguarded_.clear();
      std::vector<glm::vec4> boxes;
      engine::ui::UISystem::For(ui_.world).ScreenOpaqueBoxes(boxes);
      for (const glm::vec4& b : boxes) unguarded_.push_back({int(b.x), int(b.y), int(b.z), int(b.w)});
    });
  }
  ~OverlayOpaqueTest() override {
    ui_.world.RemovePhaseHook(hook_);
    engine::ui::SetSpriteResolver(nullptr);
    ImGui::DestroyContext();
  }

  engine::ui::Image* Image(const char* name, glm::vec2 size, glm::vec2 pos, glm::vec4 color = glm::vec4(1.f),
                           engine::GameObject* parent = nullptr) {
    auto* image =
        ui_.Centered(name, parent ? parent : &root_->gameObject(), size, pos)->AddComponent<engine::ui::Image>();
    image->color = color;
    return image;
  }

  // One frame as the window draws it: the step (the prediction at its render point), then the UI
  // into ImGui; counts what the overlay leaves unpainted of the prediction.
  void Frame() {
    ImGui::NewFrame();
    ui_.world.Step(1.0 / 60.0);
    engine::ui::UISystem::For(ui_.world).Draw();
    ImGui::Render();
    unpainted_ = engine::window::OverlayPass::UnpaintedPixels(*ImGui::GetDrawData(), kW, kH, predicted_);
    unguardedUnpainted_ = engine::window::OverlayPass::UnpaintedPixels(*ImGui::GetDrawData(), kW, kH, unguarded_);
  }

  test_support::UiFixture ui_;
  engine::ui::Canvas* root_ = nullptr;
  int hook_ = 0;
  std::vector<PixelBox> predicted_, unguarded_;
  long unpainted_ = -1, unguardedUnpainted_ = -1;
};

TEST_F(OverlayOpaqueTest, OnlyFlatFullyOpaqueBoxesAreLeftOutAndEachIsPainted) {
  Image("Panel", {100.f, 60.f}, {-80.f, 40.f});
  Image("Card", {80.f, 60.f}, {60.f, 40.f})->cornerRadius = 8.f;
  Image("Dim", {100.f, 40.f}, {0.f, -60.f}, {0.f, 0.f, 0.f, 0.5f});
  engine::ui::Image* bar = Image("Bar", {100.f, 20.f}, {0.f, -100.f});
  bar->type = engine::ui::ImageType::Filled;
  bar->fillAmount = 1.f;
  Image("Picture", {40.f, 40.f}, {120.f, -60.f})->sprite = "picture";
  engine::GameObject* faded = ui_.Centered("Faded", &root_->gameObject(), {60.f, 40.f}, {-120.f, -60.f});
  faded->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
  Image("InFaded", {60.f, 40.f}, {0.f, 0.f}, glm::vec4(1.f), faded);
  Frame();
  Frame();
  // The panel's pixels, and the card's inside its round corners and clear of their smoothed edge.
  const std::vector<PixelBox> want{{30, 50, 130, 110}, {189, 59, 251, 101}};
  EXPECT_EQ(predicted_, want);
  EXPECT_EQ(unpainted_, 0);
}

TEST_F(OverlayOpaqueTest, APanelOpenedOrClosedInTheFrameIsLeftOutOnThatFrameOnly) {
  engine::GameObject* panel = &Image("Panel", {100.f, 60.f}, {-80.f, 40.f})->gameObject();
  engine::GameObject* other = &Image("Other", {60.f, 60.f}, {80.f, 40.f})->gameObject();
  Frame();
  ASSERT_EQ(predicted_.size(), 2u);
  // Closed during the frame, before its render point: left out no longer, on that very frame.
  root_->StartRoutine(SetActiveNextFrame(panel, false));
  Frame();
  EXPECT_EQ(predicted_.size(), 1u);
  EXPECT_EQ(unpainted_, 0);
  root_->StartRoutine(SetActiveNextFrame(panel, true));
  Frame();
  EXPECT_EQ(predicted_.size(), 2u);
  EXPECT_EQ(unpainted_, 0);
  // Closed by a routine at the frame's end, after the 3D picture: nothing is left out that frame,
  // where this frame's layout at the render point would leave the panel's hole.
  root_->StartRoutine(SetActiveAtEndOfFrame(panel, false));
  Frame();
  EXPECT_TRUE(predicted_.empty());
  EXPECT_EQ(unpainted_, 0);
  EXPECT_EQ(unguardedUnpainted_, 100 * 60);
  Frame();
  EXPECT_EQ(predicted_.size(), 1u);
  EXPECT_EQ(unpainted_, 0);
  // Moved in the frame: the box of where it is drawn.
  other->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0.f, -60.f});
  Frame();
  const std::vector<PixelBox> moved{{130, 150, 190, 210}};
  EXPECT_EQ(predicted_, moved);
  EXPECT_EQ(unpainted_, 0);
}

}  // namespace

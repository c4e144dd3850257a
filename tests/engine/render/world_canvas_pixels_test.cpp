// World-space canvases drawn by the GL renderer offscreen, in the camera's 3D pass: the scene's
// depth hides what stands behind a wall, and a canvas in front of the scene covers it.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/offscreen_context.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

using namespace engine;
using namespace engine::render;

constexpr int kCanvasW = 160, kCanvasH = 120;

class WorldCanvasPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = OffscreenContext::Create(kCanvasW, kCanvasH, &error);
    if (!context_) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
    renderer_ = MakeGlRenderer(&error);
    ASSERT_TRUE(renderer_) << error;
    // The toolkit draws through ImGui's lists; the atlas is never uploaded, so the canvas's flat
    // colours sample no texture and come out black, which is all these pixels need.
    imgui_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.DisplaySize = ImVec2(kCanvasW, kCanvasH);
    io.DeltaTime = 1.f / 60.f;
    World::SetCurrent(&world_);
    world_.CreateScene("Main");
    GameObject* cam = world_.CreateGameObject("Camera");
    cam->transform().SetPosition({0.f, 0.f, -5.f});
    camera_ = cam->AddComponent<Camera>();
    camera_->clearFlags = ClearFlags::SolidColor;
    camera_->backgroundColor = {0.1f, 0.2f, 0.9f, 1.f};
    camera_->SetPixelSize(kCanvasW, kCanvasH);
    Light* light = world_.CreateGameObject("Sun")->AddComponent<Light>();
    light->shadows = LightShadows::None;
    // A 1 m square label at the origin, facing the camera.
    GameObject* label = world_.CreateGameObject("Label");
    label->AddComponent<ui::RectTransform>()->SetSizeDelta({100.f, 100.f});
    label->transform().SetLocalScale(glm::vec3(0.01f));
    label->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
    label->AddComponent<ui::Image>()->color = {1.f, 1.f, 1.f, 1.f};
  }
  void TearDown() override {
    world_.Shutdown();
    World::SetCurrent(nullptr);
    if (imgui_) ImGui::DestroyContext(imgui_);
  }

  void Wall(glm::vec3 at) {
    GameObject* go = world_.CreateGameObject("Wall");
    go->transform().SetPosition(at);
    go->transform().SetLocalScale({3.f, 3.f, 0.2f});
    go->AddComponent<MeshFilter>()->mesh = "Box";
    auto m = std::make_shared<Material>("Wall");
    m->SetColor({1.f, 0.f, 0.f, 1.f});
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
  }
  // The centre pixel of a frame.
  glm::ivec3 Centre() { return At(kCanvasW / 2, kCanvasH / 2); }
  // A pixel of a frame, from the top left.
  glm::ivec3 At(int x, int y) {
    ImGui::NewFrame();
    world_.Step(1.0 / 60.0);
    renderer_->Render(world_, context_->target());
    ImGui::EndFrame();
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(renderer_->ReadPixels(context_->target(), rgba));
    const size_t i = (static_cast<size_t>(y) * kCanvasW + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }

  World world_;
  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<Renderer> renderer_;
  ImGuiContext* imgui_ = nullptr;
  Camera* camera_ = nullptr;
};

TEST_F(WorldCanvasPixelsTest, ALabelShowsOverTheSceneBehindItAndHidesBehindAWall) {
  struct Case {
    const char* what;
    bool wall;
    float wallZ;
    bool labelSeen;
  };
  const Case cases[] = {
      {"nothing else", false, 0.f, true},
      {"a wall behind the label", true, 2.f, true},
      {"a wall between the camera and the label", true, -2.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.wall) Wall({0.f, 0.f, c.wallZ});
    const glm::ivec3 p = Centre();
    if (c.labelSeen) {
      EXPECT_LT(p.r + p.g + p.b, 30) << "the label's pixel";
    } else {
      EXPECT_GT(p.r, 100) << "the wall's red";
      EXPECT_LT(p.b, 60);
    }
    world_.ForEachObject([&](GameObject& go) {
      if (go.name() == "Wall") world_.Destroy(&go);
    });
  }
}

// A preview: a camera away from the scene draws a model on its own layer into a render texture,
// and a raw image on a canvas shows that texture; the main camera never sees the model itself.
TEST_F(WorldCanvasPixelsTest, ARawImageShowsThePreviewCamerasModel) {
  constexpr int kPreviewLayer = 9;
  camera_->cullingMask = ~(1 << kPreviewLayer);
  GameObject* model = world_.CreateGameObject("Model");
  model->SetLayer(kPreviewLayer);
  model->transform().SetPosition({100.f, 0.f, 3.f});
  model->AddComponent<MeshFilter>()->mesh = "Box";
  auto m = std::make_shared<Material>("Model", "Unlit");
  m->SetColor({1.f, 0.f, 0.f, 1.f});
  model->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
  GameObject* previewCam = world_.CreateGameObject("Preview Camera");
  previewCam->transform().SetPosition({100.f, 0.f, 0.f});
  auto* pc = previewCam->AddComponent<Camera>();
  pc->clearFlags = ClearFlags::SolidColor;
  pc->backgroundColor = {0.f, 1.f, 0.f, 1.f};
  pc->cullingMask = 1 << kPreviewLayer;
  pc->targetTextureName = "raw_image_preview";
  pc->targetTextureSize = {64.f, 64.f};
  GameObject* shown = world_.CreateGameObject("Shown");
  shown->transform().SetPosition({0.f, 0.f, -1.f});
  shown->AddComponent<ui::RectTransform>()->SetSizeDelta({200.f, 200.f});
  shown->transform().SetLocalScale(glm::vec3(0.01f));
  shown->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  shown->AddComponent<ui::RawImage>()->texture = "raw_image_preview";

  At(0, 0);  // the first frame makes the texture
  const glm::ivec3 centre = Centre();
  EXPECT_GT(centre.r, 200) << "the model's red in the middle of the preview";
  EXPECT_LT(centre.g, 60);
  // The preview spans 2 m at 4 m from the camera: about a quarter of the frame's height each way.
  const glm::ivec3 edge = At(kCanvasW / 2, kCanvasH / 2 - kCanvasH / 6);
  EXPECT_GT(edge.g, 200) << "the preview camera's clear colour around the model";
  EXPECT_LT(edge.r, 60);
  EXPECT_NE(RenderTexture::Find("raw_image_preview")->nativeHandle(), 0u);

  // With nothing showing the texture its camera is not drawn; shown again, it is drawn in that
  // same frame, so the image never shows an old picture.
  const std::shared_ptr<RenderTexture> rt = RenderTexture::Find("raw_image_preview");
  const uint64_t drawn = rt->framesRendered();
  shown->SetActive(false);
  At(0, 0);
  EXPECT_EQ(rt->framesRendered(), drawn) << "no reader: the preview camera is left out";
  m->SetColor({0.f, 0.f, 1.f, 1.f});
  shown->SetActive(true);
  const glm::ivec3 first = Centre();
  EXPECT_EQ(rt->framesRendered(), drawn + 1);
  EXPECT_GT(first.b, 200) << "the model's new colour in the first frame it is shown again";
  EXPECT_LT(first.r, 60);
}

}  // namespace

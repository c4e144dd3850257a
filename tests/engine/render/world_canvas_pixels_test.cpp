// World-space canvases drawn by the GL renderer offscreen, in the camera's 3D pass: the scene's
// depth hides what stands behind a wall, and a canvas in front of the scene covers it.
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/offscreen_context.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

using namespace engine;
using namespace engine::render;

constexpr int kW = 160, kH = 120;

class WorldCanvasPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = OffscreenContext::Create(kW, kH, &error);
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
    io.DisplaySize = ImVec2(kW, kH);
    io.DeltaTime = 1.f / 60.f;
    World::SetCurrent(&world_);
    world_.CreateScene("Main");
    GameObject* cam = world_.CreateGameObject("Camera");
    cam->transform().SetPosition({0.f, 0.f, -5.f});
    camera_ = cam->AddComponent<Camera>();
    camera_->clearFlags = ClearFlags::SolidColor;
    camera_->backgroundColor = {0.1f, 0.2f, 0.9f, 1.f};
    camera_->SetPixelSize(kW, kH);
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
  glm::ivec3 Centre() {
    ImGui::NewFrame();
    world_.Step(1.0 / 60.0);
    renderer_->Render(world_, context_->target());
    ImGui::EndFrame();
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(renderer_->ReadPixels(context_->target(), rgba));
    const size_t i = (static_cast<size_t>(kH / 2) * kW + kW / 2) * 4;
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

}  // namespace

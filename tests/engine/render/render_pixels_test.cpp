// The GL renderer drawing small fixtures offscreen (EGL on Mesa's surfaceless platform, no
// display needed); colours are checked at pixels whose world points are known.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/highlight_effect.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/occlusion_portal.hpp"
#include "engine/render/offscreen_context.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen_transition.hpp"

namespace {

using namespace engine;
using namespace engine::render;

constexpr int kW = 160, kH = 120;
const glm::vec4 kBackground{0.1f, 0.2f, 0.9f, 1.f};

struct Rgb {
  int r, g, b;
};

class RenderPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = OffscreenContext::Create(kW, kH, &error);
    if (!context_) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
    renderer_ = MakeGlRenderer(&error);
    ASSERT_TRUE(renderer_) << error;
    World::SetCurrent(&world_);
    world_.CreateScene("Main");
    GameObject* cam = world_.CreateGameObject("Camera");
    cam->transform().SetPosition({0.f, 0.f, -5.f});
    camera_ = cam->AddComponent<Camera>();
    camera_->clearFlags = ClearFlags::SolidColor;
    camera_->backgroundColor = kBackground;
    camera_->SetPixelSize(kW, kH);
    GameObject* sun = world_.CreateGameObject("Sun");
    light_ = sun->AddComponent<Light>();  // shines along +Z, straight at what faces the camera
    light_->shadows = LightShadows::None;
    light_->color = glm::vec4(1.f);
    light_->ambientSky = light_->ambientGround = glm::vec4(0.f);
  }

  GameObject* Box(const char* name, glm::vec3 at, glm::vec4 color, float size = 2.f) {
    GameObject* go = world_.CreateGameObject(name);
    go->transform().SetPosition(at);
    go->transform().SetLocalScale(glm::vec3(size));
    go->AddComponent<MeshFilter>()->mesh = "Box";
    auto m = std::make_shared<Material>(name);
    m->SetColor(color);
    m->SetFloat("_Glossiness", 0.f);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
  }

  // Soft shadows from a sun straight overhead onto a grey floor at y = -1, seen from above and in
  // front, with some ambient light.
  GameObject* SunAndFloor() {
    light_->shadows = LightShadows::Soft;
    light_->shadowStrength = 1.f;
    light_->ambientSky = light_->ambientGround = glm::vec4(0.2f);
    light_->gameObject().transform().SetEulerAngles({90.f, 0.f, 0.f});
    camera_->transform().SetPosition({0.f, 2.f, -4.f});
    camera_->transform().LookAt({0.f, -1.f, 0.f});
    GameObject* floor = world_.CreateGameObject("Floor");
    floor->transform().SetPosition({0.f, -1.f, 0.f});
    floor->AddComponent<MeshFilter>()->mesh = "Plane";
    auto white = std::make_shared<Material>("white");
    white->SetColor({0.8f, 0.8f, 0.8f, 1.f});
    white->SetFloat("_Glossiness", 0.f);
    floor->AddComponent<MeshRenderer>()->SetSharedMaterial(white);
    return floor;
  }

  void Draw() {
    world_.Step(1.0 / 60.0);
    renderer_->Render(world_, context_->target());
    ASSERT_TRUE(renderer_->ReadPixels(context_->target(), pixels_));
  }
  Rgb Pixel(int x, int yFromTop) const {
    const size_t i = (static_cast<size_t>(yFromTop) * kW + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  // The pixel a world point lands on, `dx` pixels to the side.
  Rgb At(glm::vec3 world, int dx = 0) const {
    const glm::vec3 s = camera_->WorldToScreenPoint(world);
    return Pixel(static_cast<int>(s.x) + dx, kH - 1 - static_cast<int>(s.y));
  }
  static void ExpectNear(Rgb got, glm::vec4 want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r * 255.f, tolerance) << what;
    EXPECT_NEAR(got.g, want.g * 255.f, tolerance) << what;
    EXPECT_NEAR(got.b, want.b * 255.f, tolerance) << what;
  }

  World world_;
  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<Renderer> renderer_;
  Camera* camera_ = nullptr;
  Light* light_ = nullptr;
  std::vector<uint8_t> pixels_;
};

TEST_F(RenderPixelsTest, ALitBoxShowsItsColourOverTheBackground) {
  Box("Red", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f});
  Draw();
  ExpectNear(Pixel(kW / 2, kH / 2), {1.f, 0.f, 0.f, 1.f}, 6, "the face toward the light");
  ExpectNear(Pixel(2, 2), kBackground, 2, "the corner");
  light_->gameObject().transform().SetEulerAngles({0.f, 180.f, 0.f});  // now from behind
  Draw();
  EXPECT_LT(Pixel(kW / 2, kH / 2).r, 10) << "a face away from the light, with no ambient light, is dark";
}

TEST_F(RenderPixelsTest, TheScreenCamerasLeaveOutWhatTheOverlayPaintsOpaqueAndDrawTheRestTheSame) {
  Box("Red", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f});
  GameObject* green = Box("Green", {1.5f, 0.5f, -1.5f}, {0.f, 1.f, 0.f, 1.f}, 0.5f);
  Draw();
  const std::vector<uint8_t> whole = pixels_;
  // Draws a frame with `boxes` left out: the pixels that changed outside them and those inside
  // them that show anything but the clear colour.
  FrameTarget target = context_->target();
  const auto drawLeavingOut = [&](const std::vector<PixelBox>& boxes) {
    target.overlayOpaque = &boxes;
    world_.Step(1.0 / 60.0);
    renderer_->Render(world_, target);
    EXPECT_TRUE(renderer_->ReadPixels(target, pixels_));
    const auto inBox = [&](int x, int y) {
      for (const PixelBox& b : boxes)
        if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
      return false;
    };
    std::pair<int, int> changedOutsideDrawnInside{0, 0};
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
        if (!inBox(x, y)) {
          changedOutsideDrawnInside.first += !std::equal(whole.begin() + i, whole.begin() + i + 4, pixels_.begin() + i);
          continue;
        }
        const Rgb p = Pixel(x, y);
        changedOutsideDrawnInside.second +=
            std::abs(p.r - kBackground.r * 255.f) > 2 || std::abs(p.b - kBackground.b * 255.f) > 2;
      }
    }
    return changedOutsideDrawnInside;
  };
  // Over the middle of the red box, over a corner of the background and half off the screen,
  // and one wholly off it.
  EXPECT_EQ(drawLeavingOut({{60, 40, 100, 80}, {0, 0, 20, 10}, {150, 100, 200, 140}, {-30, 0, -5, 10}}),
            std::make_pair(0, 0));
  EXPECT_EQ(renderer_->stats().overlayOpaquePixels, 40 * 40 + 20 * 10 + 10 * 20);
  EXPECT_EQ(renderer_->stats().objectsUnderOverlay, 0) << "each box reaches past the box over it";
  ExpectNear(At({-0.9f, 0.f, -1.f}), {1.f, 0.f, 0.f, 1.f}, 6, "the red box beside the box over it");
  // An object wholly under a box is not drawn at all, unless highlighted: its outline reaches past it.
  EXPECT_EQ(drawLeavingOut({{100, 20, 160, 70}}), std::make_pair(0, 0));
  EXPECT_EQ(renderer_->stats().objectsUnderOverlay, 1);
  // Without boxes the next frame draws everything again.
  Draw();
  EXPECT_TRUE(pixels_ == whole);
  green->AddComponent<HighlightEffect>()->highlighted = true;
  drawLeavingOut({{100, 20, 160, 70}});
  EXPECT_EQ(renderer_->stats().objectsUnderOverlay, 0);
}

TEST_F(RenderPixelsTest, TheCullingMaskLeavesOutALayer) {
  Box("Red", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f});
  GameObject* npc = Box("Green", {-2.5f, 0.f, 0.f}, {0.f, 1.f, 0.f, 1.f}, 1.f);
  npc->SetLayer(Layers::NameToLayer("NPC"));
  Draw();
  EXPECT_GT(At({-2.5f, 0.f, -0.5f}).g, 240);
  camera_->cullingMask = ~(1 << Layers::NameToLayer("NPC"));
  Draw();
  ExpectNear(At({-2.5f, 0.f, -0.5f}), kBackground, 2, "the NPC layer is not drawn");
  EXPECT_GT(Pixel(kW / 2, kH / 2).r, 240) << "the default layer still is";
}

TEST_F(RenderPixelsTest, ARoomIsDrawnOnlyThroughItsOpenPortalsOutline) {
  // The camera's room reaches to z = 0, the next one from there; the portal between them is a
  // small square on the camera's line (no wall is drawn: what shows of the next room is what the
  // renderer lets through).
  GameObject* rooms = world_.CreateGameObject("Rooms");
  auto* near = rooms->AddComponent<OcclusionRoom>();
  near->center = {0.f, 0.f, -4.f};
  near->size = {6.f, 6.f, 8.f};
  auto* far = world_.CreateGameObject("Far room")->AddComponent<OcclusionRoom>();
  far->center = {0.f, 0.f, 3.f};
  far->size = {6.f, 6.f, 6.f};
  auto* portal = world_.CreateGameObject("Doorway")->AddComponent<OcclusionPortal>();
  portal->size = {1.f, 1.f, 0.4f};
  Box("Red", {0.f, 0.f, 3.f}, {1.f, 0.f, 0.f, 1.f});              // wider on screen than the portal
  Box("Green", {2.f, 2.f, 3.f}, {0.f, 1.f, 0.f, 1.f}, 1.f);       // off the portal's line
  Box("Blue", {-1.5f, -1.5f, -1.f}, {0.f, 0.f, 1.f, 1.f}, 0.5f);  // in the camera's room
  const glm::vec3 centre{0.f, 0.f, 2.f}, edge{0.f, 0.9f, 2.f}, green{2.f, 2.f, 2.5f}, blue{-1.5f, -1.5f, -1.25f};

  portal->open = false;
  Draw();
  ExpectNear(At(centre), kBackground, 2, "behind the closed portal");
  ExpectNear(At(blue), {0.f, 0.f, 1.f, 1.f}, 8, "the camera's own room");
  EXPECT_EQ(renderer_->stats().objectsBehindPortals, 2);

  portal->open = true;
  Draw();
  ExpectNear(At(centre), {1.f, 0.f, 0.f, 1.f}, 6, "through the open portal");
  ExpectNear(At(edge), kBackground, 2, "the red box beyond the portal's outline");
  ExpectNear(At(green), kBackground, 2, "a box of that room seen only past the portal's outline");
  EXPECT_EQ(renderer_->stats().objectsBehindPortals, 1);

  rooms->SetActive(false);
  far->gameObject().SetActive(false);
  Draw();
  ExpectNear(At(green), {0.f, 1.f, 0.f, 1.f}, 8, "with no rooms everything in view is drawn");
}

TEST_F(RenderPixelsTest, TheHouseHidesTheGardenBehindItButForWhatShowsThroughItsPortalsOrPastIt) {
  // A one-room house between the camera and the far garden, with a window in its front and one
  // in its back on the camera's line (no wall is drawn: what shows is what the renderer lets
  // through).
  auto* room = world_.CreateGameObject("House")->AddComponent<OcclusionRoom>();
  room->center = {0.f, 0.f, 2.f};
  room->size = {6.f, 6.f, 4.f};
  OcclusionPortal* windows[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* go = world_.CreateGameObject(i == 0 ? "Front window" : "Back window");
    go->transform().SetPosition({0.f, 0.f, i == 0 ? 0.f : 4.f});
    windows[i] = go->AddComponent<OcclusionPortal>();
    windows[i]->size = {1.f, 1.f, 0.4f};
  }
  Box("Red", {0.f, 0.f, 10.f}, {1.f, 0.f, 0.f, 1.f});    // behind, in line with both windows
  Box("Green", {9.f, 0.f, 10.f}, {0.f, 1.f, 0.f, 1.f});  // partly out past the house's side
  const glm::vec3 red{0.f, 0.f, 9.f}, green{9.8f, 0.f, 9.f};
  struct Case {
    bool front, back;
    bool redShows;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    windows[0]->open = c.front;
    windows[1]->open = c.back;
    Draw();
    const std::string what =
        std::string("front window open ") + (c.front ? "yes" : "no") + ", back " + (c.back ? "yes" : "no");
    if (c.redShows)
      ExpectNear(At(red), {1.f, 0.f, 0.f, 1.f}, 6, what.c_str());
    else
      ExpectNear(At(red), kBackground, 2, what.c_str());
    EXPECT_EQ(renderer_->stats().objectsBehindHouse, c.redShows ? 0 : 1) << what;
    ExpectNear(At(green), {0.f, 1.f, 0.f, 1.f}, 8, "the box reaching past the house's side");
  }
}

TEST_F(RenderPixelsTest, TheOutlineRingsAHighlightedObjectUntilIgnored) {
  GameObject* box = Box("Red", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f});
  auto* h = box->AddComponent<HighlightEffect>();
  h->outlineColor = {0.f, 1.f, 0.f, 1.f};
  h->outlineWidth = 5.f;
  h->highlighted = true;
  Draw();
  const glm::vec3 rightEdge{1.f, 0.f, -1.f};
  ExpectNear(At(rightEdge, 2), {0.f, 1.f, 0.f, 1.f}, 8, "just outside the silhouette");
  EXPECT_GT(At(rightEdge, -3).r, 240) << "the object itself keeps its colour";
  h->ignore = true;
  Draw();
  ExpectNear(At(rightEdge, 2), kBackground, 2, "ignored: no outline");
}

// An outlined object out of view costs no draws, unless its ring reaches into the view: a box
// just past the right edge still rings onto the screen.
TEST_F(RenderPixelsTest, AnOutlineIsDrawnOnlyWhereItsRingCanReachTheView) {
  Box("Red", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f}, 1.f);
  GameObject* far = Box("Far", {-8.f, 0.f, 0.f}, {1.f, 1.f, 1.f, 1.f}, 1.f);
  // The unit box's screen x is linear in x at each depth; its left side is nearest the middle
  // at its far face (z = 0.5), placed 1 px past the right edge.
  const float perMetre = camera_->WorldToScreenPoint({1.f, 0.f, 0.5f}).x - kW / 2.f;
  const float left = (kW / 2.f + 1.f) / perMetre;
  GameObject* edge = Box("Edge", {left + 0.5f, 0.f, 0.f}, {1.f, 1.f, 1.f, 1.f}, 1.f);
  Draw();
  const int plainDraws = renderer_->stats().drawCalls;
  ExpectNear(Pixel(kW - 1, kH / 2), kBackground, 2, "the box past the edge does not show");
  const auto ring = [](GameObject* go) {
    auto* h = go->AddComponent<HighlightEffect>();
    h->outlineColor = {0.f, 1.f, 0.f, 1.f};
    h->outlineWidth = 5.f;
    h->highlighted = true;
    return h;
  };
  ring(far);
  Draw();
  EXPECT_EQ(renderer_->stats().drawCalls, plainDraws) << "the ring of the box far out of view is not drawn";
  ring(edge);
  Draw();
  ExpectNear(Pixel(kW - 1, kH / 2), {0.f, 1.f, 0.f, 1.f}, 8, "the ring of the box past the edge reaches in");
}

// Of an object in a room that no open portal shows, the outline drawn behind what stands in front
// costs no draws (the walls hide it); one shown through walls is still drawn. No wall is drawn
// here, so what the renderer lets through shows.
TEST_F(RenderPixelsTest, AnOutlineInARoomNoPortalShowsIsDrawnOnlyThroughWalls) {
  auto* near = world_.CreateGameObject("Rooms")->AddComponent<OcclusionRoom>();  // the camera's
  near->center = {0.f, 0.f, -4.f};
  near->size = {20.f, 20.f, 8.f};
  auto* far = world_.CreateGameObject("Far room")->AddComponent<OcclusionRoom>();
  far->center = {0.f, 0.f, 3.f};
  far->size = {20.f, 20.f, 6.f};
  auto* portal = world_.CreateGameObject("Doorway")->AddComponent<OcclusionPortal>();
  portal->size = {1.f, 1.f, 0.4f};
  portal->open = false;
  Box("Front", {-1.f, 0.f, -2.f}, {1.f, 0.f, 0.f, 1.f}, 0.5f);
  GameObject* box = Box("Beyond", {0.f, 0.f, 3.f}, {1.f, 1.f, 1.f, 1.f}, 1.f);
  auto* h = box->AddComponent<HighlightEffect>();
  h->outlineColor = {0.f, 1.f, 0.f, 1.f};
  h->outlineWidth = 5.f;
  Draw();
  const int plainDraws = renderer_->stats().drawCalls;
  ASSERT_EQ(plainDraws, 1) << "the box in the camera's room alone";
  h->highlighted = true;
  Draw();
  EXPECT_EQ(renderer_->stats().drawCalls, plainDraws) << "the ring behind the walls";
  h->seeThrough = true;
  Draw();
  ExpectNear(At({0.5f, 0.f, 2.5f}, 2), {0.f, 1.f, 0.f, 1.f}, 8, "the ring shown through walls");
}

// The highlighted one of two boxes drawn in one instanced call is ringed, the other is not; the
// ring stays behind a box standing in front of it.
TEST_F(RenderPixelsTest, TheOutlineRingsOnlyTheHighlightedInstanceAndStaysBehindWhatIsInFront) {
  auto red = std::make_shared<Material>("red");
  red->SetColor({1.f, 0.f, 0.f, 1.f});
  red->SetFloat("_Glossiness", 0.f);
  GameObject* lit = Box("Lit", {-1.2f, 0.f, 0.f}, {1.f, 1.f, 1.f, 1.f}, 1.f);
  GameObject* plain = Box("Plain", {1.2f, 0.f, 0.f}, {1.f, 1.f, 1.f, 1.f}, 1.f);
  for (GameObject* go : {lit, plain}) go->GetComponent<MeshRenderer>()->SetSharedMaterial(red);
  // Nearer the camera, over the lit box's lower left corner.
  Box("Front", {-1.4f, -0.5f, -1.f}, {1.f, 1.f, 0.f, 1.f}, 0.6f);
  auto* h = lit->AddComponent<HighlightEffect>();
  h->outlineColor = {0.f, 1.f, 0.f, 1.f};
  h->outlineWidth = 5.f;
  h->highlighted = true;
  Draw();
  // The camera sees the boxes' inner sides: there the silhouettes end at the far corners.
  ExpectNear(At({-0.7f, 0.2f, 0.5f}, 2), {0.f, 1.f, 0.f, 1.f}, 8, "right of the highlighted box");
  EXPECT_GT(At({-0.7f, 0.2f, -0.5f}, -3).r, 240) << "the highlighted box keeps its colour";
  ExpectNear(At({1.7f, 0.2f, -0.5f}, 2), kBackground, 2, "right of the box drawn with it: no ring");
  ExpectNear(At({0.7f, 0.2f, 0.5f}, -2), kBackground, 2, "left of that box: no ring");
  // Where the front box covers the lit box, the ring there is behind it.
  const Rgb front = At({-1.2f, -0.35f, -1.3f});
  EXPECT_GT(front.r, 240) << "the box in front is not painted over";
  EXPECT_GT(front.g, 240) << "the box in front is not painted over";
}

// Objects composed of the same parts, with one material, are drawn in one instanced call.
TEST_F(RenderPixelsTest, ObjectsComposedOfTheSamePartsAreDrawnInOneCall) {
  auto red = std::make_shared<Material>("red");
  red->SetColor({1.f, 0.f, 0.f, 1.f});
  red->SetFloat("_Glossiness", 0.f);
  for (float x : {-1.5f, 1.5f}) {
    GameObject* go = world_.CreateGameObject("Arrow");
    go->transform().SetPosition({x, 0.f, 0.f});
    go->AddComponent<MeshFilter>()->parts = {
        MeshPart{"Box", {0, 0, 0}, {0, 0, 45}, {0.5f, 0.5f, 0.5f}, glm::vec4(1.f)},
        MeshPart{"Box", {0, 0.5f, 0}, {0, 0, 0}, {0.2f, 0.6f, 0.2f}, glm::vec4(1.f)}};
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
  }
  Draw();
  EXPECT_EQ(renderer_->stats().color.drawCalls, 1);
  EXPECT_GT(At({-1.5f, 0.f, -0.3f}).r, 200) << "the left one";
  EXPECT_GT(At({1.5f, 0.f, -0.3f}).r, 200) << "the right one";
}

// Scenery fixed in place that shares a material is drawn as one mesh; a piece that moves or is
// highlighted leaves the batch and is drawn as itself, where it now is.
TEST_F(RenderPixelsTest, SceneryFixedInPlaceIsDrawnInOneBatchUntilAPieceMovesOrIsHighlighted) {
  GameObject* scenery = world_.CreateGameObject("Scenery");
  scenery->SetStatic(true);
  auto red = std::make_shared<Material>("red");
  red->SetColor({1.f, 0.f, 0.f, 1.f});
  red->SetFloat("_Glossiness", 0.f);
  std::vector<GameObject*> boxes;
  for (float x : {0.25f, 1.5f, 2.75f}) {
    GameObject* box = Box("Piece", {x, 0.f, 0.f}, {1.f, 1.f, 1.f, 1.f}, 1.f);
    // A mesh of its own, as every piece of the house has: pieces sharing one are instanced anyway.
    auto* filter = box->GetComponent<MeshFilter>();
    filter->SetSharedMesh(std::make_shared<Mesh>(*filter->sharedMesh()));
    box->GetComponent<MeshRenderer>()->SetSharedMaterial(red);
    box->transform().SetParent(&scenery->transform());
    boxes.push_back(box);
  }
  const auto front = [](float x) { return glm::vec3(x, 0.f, -0.5f); };
  Draw();
  // One batch: a draw of the faces that catch the light and one of those turned from it.
  EXPECT_EQ(renderer_->stats().color.drawCalls, 2) << "three pieces, one batch";
  EXPECT_EQ(renderer_->stats().objectsDrawn, 3);
  for (float x : {0.25f, 1.5f, 2.75f}) EXPECT_GT(At(front(x)).r, 240) << "the piece at x = " << x;

  boxes[2]->transform().SetPosition({2.75f, 1.2f, 0.f});
  Draw();
  EXPECT_EQ(renderer_->stats().color.drawCalls, 3) << "the moved piece is drawn alone";
  ExpectNear(At(front(2.75f)), kBackground, 2, "nothing is left where it stood");
  EXPECT_GT(At({2.75f, 1.2f, -0.5f}).r, 240) << "it is drawn where it went";
  EXPECT_GT(At(front(0.25f)).r, 240);
  EXPECT_GT(At(front(1.5f)).r, 240);

  auto* h = boxes[0]->AddComponent<HighlightEffect>();
  h->outlineColor = {0.f, 1.f, 0.f, 1.f};
  h->outlineWidth = 5.f;
  h->highlighted = true;
  Draw();
  EXPECT_EQ(renderer_->stats().color.drawCalls, 3) << "no batch is left: each piece is drawn as itself";
  ExpectNear(At({-0.25f, 0.f, -0.5f}, -2), {0.f, 1.f, 0.f, 1.f}, 8, "the highlighted piece has its outline");
  EXPECT_GT(At(front(1.5f)).r, 240);
}

// A batch draws the faces turned from the light without the light's terms; they show what an
// unbatched piece shows, and follow the light as it turns.
TEST_F(RenderPixelsTest, BatchedSceneryShadesEachFaceAsAPieceOfItsOwnDoes) {
  light_->shadows = LightShadows::Soft;
  light_->ambientSky = light_->ambientGround = glm::vec4(0.2f);
  for (float x : {-2.5f, -1.f}) {
    GameObject* box = Box("Piece", {x, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f}, 1.f);
    auto* filter = box->GetComponent<MeshFilter>();
    filter->SetSharedMesh(std::make_shared<Mesh>(*filter->sharedMesh()));
    box->SetStatic(true);
  }
  Box("Alone", {1.5f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f}, 1.f);
  const struct {
    float yaw;  // of the light: 0 shines at the faces the camera sees
    int red;
  } lights[] = {{180.f, 51}, {0.f, 255}, {150.f, 51}, {0.f, 255}};
  for (const auto& l : lights) {
    light_->gameObject().transform().SetEulerAngles({0.f, l.yaw, 0.f});
    Draw();
    EXPECT_EQ(renderer_->stats().objectsDrawn, 3);
    for (float x : {-2.5f, -1.f}) {
      const Rgb batched = At({x, 0.f, -0.5f}), alone = At({1.5f, 0.f, -0.5f});
      EXPECT_NEAR(batched.r, l.red, 3) << "the piece at x = " << x << ", light turned " << l.yaw;
      EXPECT_EQ(batched.r, alone.r) << "the piece at x = " << x << ", light turned " << l.yaw;
    }
  }
}

TEST_F(RenderPixelsTest, AnInnerGlowBrightensOnlyTheGlowingInstanceOfADraw) {
  light_->ambientSky = light_->ambientGround = glm::vec4(0.2f);
  light_->gameObject().transform().SetEulerAngles({0.f, 180.f, 0.f});  // the faces seen get the ambient light
  auto grey = std::make_shared<Material>("grey");
  grey->SetColor({1.f, 1.f, 1.f, 1.f});
  grey->SetFloat("_Glossiness", 0.f);
  GameObject* near = Box("Near", {-1.f, 0.f, 0.f}, {1.f, 1.f, 1.f, 1.f}, 1.f);
  GameObject* far = Box("Far", {1.f, 0.f, 1.f}, {1.f, 1.f, 1.f, 1.f}, 1.f);
  for (GameObject* box : {near, far}) box->GetComponent<MeshRenderer>()->SetSharedMaterial(grey);
  auto* h = far->AddComponent<HighlightEffect>();
  h->outlineWidth = 0.f;
  h->innerGlowColor = {0.f, 1.f, 0.f, 1.f};
  h->innerGlow = 1.f;
  h->highlighted = true;
  Draw();
  EXPECT_EQ(renderer_->stats().color.drawCalls, 1) << "both boxes in one instanced draw, the glowing one second";
  const Rgb plain = At({-1.f, 0.f, -0.5f}), glowing = At({1.f, 0.f, 0.5f});
  EXPECT_NEAR(plain.r, 51, 3);
  EXPECT_EQ(plain.g, plain.r) << "no glow on the box that is not highlighted";
  EXPECT_NEAR(glowing.r, 51, 3);
  EXPECT_GT(glowing.g, glowing.r + 25) << "the highlighted box glows";
}

TEST_F(RenderPixelsTest, AShadowDarkensTheFloorUnderABox) {
  auto* floorRenderer = SunAndFloor()->GetComponent<MeshRenderer>();
  Box("Block", {0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 1.f}, 1.f);
  Draw();
  const Rgb shade = At({0.f, -1.f, -0.3f});
  const Rgb lit = At({2.f, -1.f, -0.3f});
  EXPECT_GT(lit.r, 200);
  EXPECT_LT(shade.r, lit.r / 2) << "under the box";
  EXPECT_GT(shade.r, 20) << "ambient light still reaches it";
  floorRenderer->receiveShadows = false;
  Draw();
  EXPECT_NEAR(At({0.f, -1.f, -0.3f}).r, lit.r, 3) << "a floor that receives no shadows is lit under the box too";
}

// The scenery's shadows come from a map drawn once; a static caster that moves takes its shadow
// along and is drawn with the moving casters while it moves.
TEST_F(RenderPixelsTest, StaticShadowsAreDrawnOnceAndFollowAStaticCasterThatMoves) {
  GameObject* scenery = world_.CreateGameObject("Scenery");
  scenery->SetStatic(true);
  SunAndFloor()->transform().SetParent(&scenery->transform());
  GameObject* block = Box("Block", {0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 1.f}, 1.f);
  block->transform().SetParent(&scenery->transform());
  const glm::vec3 here{0.f, -1.f, -0.3f}, there{2.f, -1.f, -0.3f};

  Draw();
  EXPECT_TRUE(renderer_->stats().staticShadowsRedrawn);
  Draw();
  EXPECT_FALSE(renderer_->stats().staticShadowsRedrawn) << "nothing changed";
  EXPECT_EQ(renderer_->stats().shadow.drawCalls, 0) << "no moving caster to draw";
  EXPECT_LT(At(here).r, At(there).r / 2) << "the cached map still shades the floor under the box";
  camera_->transform().SetPosition({0.1f, 2.f, -4.f});
  Draw();
  EXPECT_FALSE(renderer_->stats().staticShadowsRedrawn) << "a small camera move keeps the shadow volume";

  block->transform().SetPosition({2.f, 0.f, 0.f});
  Draw();
  EXPECT_FALSE(renderer_->stats().staticShadowsRedrawn) << "the scenery lost a caster";
  EXPECT_TRUE(renderer_->stats().staticShadowsUpdated) << "the scenery lost a caster";
  EXPECT_LT(At(there).r, At(here).r / 2) << "the shadow went with the box";
  Draw();
  EXPECT_FALSE(renderer_->stats().staticShadowsRedrawn);
  EXPECT_EQ(renderer_->stats().shadow.drawCalls, 1) << "the moved box is drawn each frame as a moving caster";
  EXPECT_LT(At(there).r, At(here).r / 2);
  light_->gameObject().transform().SetEulerAngles({80.f, 0.f, 0.f});
  Draw();
  EXPECT_TRUE(renderer_->stats().staticShadowsRedrawn) << "the light turned";
}

// A caster the scene does not mark static joins the cached map once it has lain still a while,
// and leaves it the frame it moves; one that moved off must rest longer the next time.
// Batched scenery casts its shadows through its batch: under each piece the floor is dark.
TEST_F(RenderPixelsTest, BatchedSceneryCastsTheShadowsOfEveryPiece) {
  SunAndFloor()->SetStatic(true);
  auto grey = std::make_shared<Material>("grey");
  grey->SetColor({0.5f, 0.5f, 0.5f, 1.f});
  for (float x : {0.f, 2.f}) {
    GameObject* box = Box("Piece", {x, 0.f, 0.f}, {1.f, 1.f, 1.f, 1.f}, 1.f);
    auto* filter = box->GetComponent<MeshFilter>();
    filter->SetSharedMesh(std::make_shared<Mesh>(*filter->sharedMesh()));
    box->GetComponent<MeshRenderer>()->SetSharedMaterial(grey);
    box->SetStatic(true);
  }
  Draw();
  EXPECT_TRUE(renderer_->stats().staticShadowsRedrawn);
  EXPECT_EQ(renderer_->stats().shadow.drawCalls, 2) << "the floor and the batch of two pieces";
  const Rgb open = At({-1.5f, -1.f, -0.3f});
  for (float x : {0.f, 2.f}) EXPECT_LT(At({x, -1.f, -0.3f}).r, open.r / 2) << "under the piece at x = " << x;
}

TEST_F(RenderPixelsTest, ACasterAtRestJoinsTheStaticShadowsAndLeavesThemWhenItMoves) {
  SunAndFloor()->SetStatic(true);
  GameObject* prop = Box("Prop", {0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 1.f}, 1.f);
  const glm::vec3 here{0.f, -1.f, -0.3f}, there{2.f, -1.f, -0.3f};
  const auto framesUntilJoined = [&] {
    for (int frame = 1; frame <= 1000; ++frame) {
      Draw();
      if (renderer_->stats().staticShadowsUpdated) return frame;
      EXPECT_EQ(renderer_->stats().shadow.drawCalls, 1) << "the prop is drawn each frame until it settles";
    }
    return -1;
  };

  Draw();
  ASSERT_TRUE(renderer_->stats().staticShadowsRedrawn) << "the first frame draws the floor's map";
  const int rest = framesUntilJoined();
  EXPECT_GT(rest, 60);
  EXPECT_LT(rest, 200);
  Draw();
  EXPECT_EQ(renderer_->stats().shadow.drawCalls, 0) << "the settled prop is in the cached map";
  EXPECT_FALSE(renderer_->stats().staticShadowsRedrawn);
  EXPECT_LT(At(here).r, At(there).r / 2) << "and its shadow with it";

  prop->transform().SetPosition({2.f, 0.f, 0.f});
  Draw();
  EXPECT_TRUE(renderer_->stats().staticShadowsUpdated) << "the map lost a caster";
  EXPECT_LT(At(there).r, At(here).r / 2) << "the shadow went with the prop";
  const int longer = framesUntilJoined();
  EXPECT_GT(longer, rest + 60) << "a caster that moved off rests longer before it joins again";
  Draw();
  EXPECT_EQ(renderer_->stats().shadow.drawCalls, 0);
  EXPECT_LT(At(there).r, At(here).r / 2);
}

// Casters join and leave the static map without it being drawn whole; after each change the
// picture is the one a whole redraw of the map gives (forced by turning the light and back).
TEST_F(RenderPixelsTest, StaticShadowsKeptUpToDateMatchAWholeRedraw) {
  SunAndFloor()->SetStatic(true);
  const auto still = [&](const char* name, glm::vec3 at) {
    GameObject* box = Box(name, at, {1.f, 1.f, 0.f, 1.f}, 0.8f);
    box->SetStatic(true);
    return box;
  };
  GameObject* moved = still("Moved", {-2.f, 0.f, 0.f});
  GameObject* destroyed = still("Destroyed", {0.f, 0.f, 0.f});
  still("Overlapped", {0.5f, 0.2f, 0.3f});  // its shadow runs into the destroyed one's
  GameObject* disabled = still("Disabled", {-1.f, 0.f, 1.2f});
  GameObject* reshaped = still("Reshaped", {1.f, 0.f, 1.2f});
  Box("Prop", {2.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 1.f}, 0.8f);  // joins once it has lain still
  const auto floor = [](float x, float z) { return glm::vec3(x, -1.f, z); };
  Draw();
  ASSERT_TRUE(renderer_->stats().staticShadowsRedrawn);
  const auto expectWholeRedrawPicture = [&](const char* after) {
    const std::vector<uint8_t> kept = pixels_;
    light_->gameObject().transform().SetEulerAngles({89.f, 0.f, 0.f});
    Draw();
    light_->gameObject().transform().SetEulerAngles({90.f, 0.f, 0.f});
    Draw();
    ASSERT_TRUE(renderer_->stats().staticShadowsRedrawn);
    size_t differ = 0;
    for (size_t i = 0; i < kept.size(); ++i) differ += kept[i] != pixels_[i];
    EXPECT_EQ(differ, 0u) << "after " << after;
  };
  const auto expectUpdated = [&](const char* what) {
    EXPECT_FALSE(renderer_->stats().staticShadowsRedrawn) << what;
    EXPECT_TRUE(renderer_->stats().staticShadowsUpdated) << what;
  };

  const Rgb open = At(floor(-1.f, -0.4f));
  moved->transform().SetPosition({-2.6f, 0.f, 0.f});
  Draw();
  expectUpdated("a caster moved off");
  EXPECT_GT(At(floor(-1.7f, 0.f)).r, open.r - 4) << "no shadow is left where it stood";
  expectWholeRedrawPicture("a caster moved off");

  for (int frame = 0; frame < 200 && !renderer_->stats().staticShadowsUpdated; ++frame) Draw();
  expectUpdated("the prop came to rest");
  EXPECT_EQ(renderer_->stats().shadowCasters, 2) << "the prop drawn into the map, the moved caster over it";
  EXPECT_LT(At(floor(2.f, 0.f)).r, open.r / 2) << "the prop at rest still casts";
  expectWholeRedrawPicture("the prop came to rest");

  world_.Destroy(destroyed);
  Draw();
  expectUpdated("a caster was destroyed");
  EXPECT_GT(At(floor(-0.3f, -0.3f)).r, open.r - 4) << "no shadow is left of it";
  EXPECT_LT(At(floor(0.5f, 0.2f)).r, open.r / 2) << "the one it overlapped still casts";
  expectWholeRedrawPicture("a caster was destroyed");

  disabled->SetActive(false);
  Draw();
  expectUpdated("a caster was disabled");
  expectWholeRedrawPicture("a caster was disabled");

  reshaped->GetComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh(PrimitiveType::Sphere));
  Draw();
  expectUpdated("a caster changed its mesh");
  expectWholeRedrawPicture("a caster changed its mesh");
}

// A caster at rest that shifts by a hair (a body woken and asleep again) keeps its place in the
// static map; one that really moves leaves it.
TEST_F(RenderPixelsTest, ACasterAtRestShiftedByAHairStaysInTheStaticShadows) {
  SunAndFloor()->SetStatic(true);
  GameObject* marked = Box("Marked", {-1.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 1.f}, 0.8f);
  marked->SetStatic(true);
  GameObject* prop = Box("Prop", {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 1.f}, 0.8f);
  Draw();
  for (int frame = 0; frame < 200 && renderer_->stats().shadow.drawCalls != 0; ++frame) Draw();
  ASSERT_EQ(renderer_->stats().shadow.drawCalls, 0) << "the prop came to rest";
  for (GameObject* go : {marked, prop}) {
    const glm::vec3 at = go->transform().position();
    go->transform().SetPosition(at + glm::vec3(2e-5f, -3e-5f, 0.f));
    Draw();
    EXPECT_FALSE(renderer_->stats().staticShadowsUpdated) << go->name() << " shifted by a hair";
    EXPECT_EQ(renderer_->stats().shadow.drawCalls, 0) << go->name() << " shifted by a hair";
    go->transform().SetPosition(at + glm::vec3(0.02f, 0.f, 0.f));
    Draw();
    EXPECT_TRUE(renderer_->stats().staticShadowsUpdated) << go->name() << " moved";
    go->transform().SetPosition(at);
    for (int frame = 0; frame < 1000 && renderer_->stats().shadow.drawCalls != 0; ++frame) Draw();
  }
}

// The frame's map takes what changed in the static one even when no moving caster was drawn that
// frame: a caster destroyed then leaves no shadow once something moves elsewhere.
TEST_F(RenderPixelsTest, AStaticChangeWithNothingMovingReachesTheFramesMap) {
  SunAndFloor()->SetStatic(true);
  GameObject* box = Box("Block", {0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 1.f}, 1.f);
  box->SetStatic(true);
  GameObject* mover = Box("Mover", {2.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 1.f}, 0.5f);
  Draw();
  mover->SetActive(false);
  Draw();
  EXPECT_EQ(renderer_->stats().shadow.drawCalls, 0) << "nothing moving";
  world_.Destroy(box);
  Draw();
  mover->SetActive(true);
  Draw();
  ASSERT_EQ(renderer_->stats().shadow.drawCalls, 1) << "the mover is drawn over the static map";
  EXPECT_GT(At({0.f, -1.f, -0.3f}).r, 200) << "no shadow is left of the destroyed block";
}

TEST_F(RenderPixelsTest, ARenderTextureShowsWhatItsCameraSees) {
  GameObject* previewCam = world_.CreateGameObject("Preview Camera");
  auto* pc = previewCam->AddComponent<Camera>();
  pc->clearFlags = ClearFlags::SolidColor;
  pc->backgroundColor = {1.f, 0.f, 1.f, 1.f};
  pc->cullingMask = 0;
  pc->targetTextureName = "test_preview";
  pc->targetTextureSize = {32.f, 32.f};
  GameObject* screen = world_.CreateGameObject("Screen");
  screen->transform().SetLocalScale(glm::vec3(3.f));
  screen->AddComponent<MeshFilter>()->mesh = "Quad";
  auto m = std::make_shared<Material>("screen", "Unlit");
  m->SetTexture("_MainTex", RenderTexture::Get("test_preview", 32, 32));
  screen->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
  Draw();
  ExpectNear(Pixel(kW / 2, kH / 2), {1.f, 0.f, 1.f, 1.f}, 3, "the preview camera's clear colour");
  EXPECT_NE(RenderTexture::Find("test_preview")->nativeHandle(), 0u);
}

TEST_F(RenderPixelsTest, LinesAndParticlesDrawAtTheirPlaces) {
  GameObject* line = world_.CreateGameObject("Line");
  auto* lr = line->AddComponent<LineRenderer>();
  lr->SetPositions({{-3.f, -1.f, 0.f}, {3.f, -1.f, 0.f}});
  lr->SetWidth(0.5f, 0.5f);
  lr->SetColors({1.f, 1.f, 0.f, 1.f}, {1.f, 1.f, 0.f, 1.f});
  GameObject* sparks = world_.CreateGameObject("Sparks");
  sparks->transform().SetPosition({1.5f, 1.f, 0.f});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->rateOverTime = 0.f;
  ps->startSpeed = {0.f, 0.f};
  ps->startSize = {1.f, 1.f};
  ps->startColor = ps->startColorAlt = {0.f, 1.f, 1.f, 1.f};
  ps->shape = ParticleShape::Point;
  ps->Emit(1);
  Draw();
  ExpectNear(At({0.f, -1.f, 0.f}), {1.f, 1.f, 0.f, 1.f}, 4, "on the line");
  ExpectNear(At({1.5f, 1.f, 0.f}), {0.f, 1.f, 1.f, 1.f}, 12, "the particle's centre");
  ExpectNear(At({0.f, 1.f, 0.f}), kBackground, 2, "between them");
}

TEST_F(RenderPixelsTest, TheTransitionClosesOverTheScreenAndStaysClosed) {
  Box("Red", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f});
  GameObject* t = world_.CreateGameObject("Transition");
  auto* tr = t->AddComponent<ScreenTransition>();
  tr->duration = 1.f;
  tr->color = {0.f, 0.f, 0.f, 1.f};
  for (int i = 0; i < 30; ++i) world_.Step(1.0 / 60.0);
  Draw();  // about half-way: an iris around the middle
  EXPECT_GT(Pixel(kW / 2, kH / 2).r, 240);
  ExpectNear(Pixel(1, 1), {0.f, 0.f, 0.f, 1.f}, 2, "the corners are covered");
  for (int i = 0; i < 40; ++i) world_.Step(1.0 / 60.0);
  Draw();
  ExpectNear(Pixel(kW / 2, kH / 2), {0.f, 0.f, 0.f, 1.f}, 2, "fully covered at the end");
  t->SetActive(false);
  Draw();
  EXPECT_GT(Pixel(kW / 2, kH / 2).r, 240) << "gone with its object";
}

TEST_F(RenderPixelsTest, SkinnedMeshesFollowTheirOwnBonesOnTheGpuAsTheirBakedCopiesDo) {
  // One box off to the side of its bone, shared with one material by two renderers posed apart
  // (what would otherwise go into one instanced draw): each takes its own bones.
  auto mesh = std::make_shared<Mesh>(*MakeBox(glm::vec3(0.8f)));
  for (glm::vec3& p : mesh->positions) p.x += 1.5f;
  mesh->boneIndices.assign(mesh->positions.size(), glm::u16vec4(0));
  mesh->boneWeights.assign(mesh->positions.size(), glm::vec4(1.f, 0.f, 0.f, 0.f));
  mesh->bindPoses = {glm::mat4(1.f)};
  mesh->RecalculateBounds();
  auto red = std::make_shared<Material>("Red");
  red->SetColor({1.f, 0.f, 0.f, 1.f});
  red->SetFloat("_Glossiness", 0.f);
  auto body = [&](const char* name, glm::vec3 at, float turn) {
    GameObject* go = world_.CreateGameObject(name);
    go->transform().SetPosition(at);
    GameObject* bone = world_.CreateGameObject("Bone", &go->transform());
    bone->transform().SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 0, 1)));
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<SkinnedMeshRenderer>();
    r->bones = {&bone->transform()};
    r->SetSharedMaterial(red);
    Mesh baked;
    r->BakeMesh(baked);
    return at + baked.bounds().center();
  };
  const glm::vec3 turned = body("Turned", {-2.f, 0.f, 0.f}, 90.f);
  const glm::vec3 straight = body("Straight", {0.f, -1.f, 0.f}, 0.f);
  ASSERT_NEAR(glm::length(turned - glm::vec3(-2.f, 1.5f, 0.f)), 0.f, 1e-4f);
  Draw();
  EXPECT_GT(At(turned - glm::vec3(0, 0, 0.4f)).r, 240) << "the turned box is drawn where its bone took it";
  EXPECT_GT(At(straight - glm::vec3(0, 0, 0.4f)).r, 240) << "the other keeps its bind pose";
  ExpectNear(At({-0.5f, 0.f, 0.f}), kBackground, 2, "nothing is left where the turned box was bound");
  ExpectNear(At({1.5f, 1.f, 0.f}), kBackground, 2, "nor where the straight one would be with the other's bones");
  // A highlight rings the posed body, not its bind pose.
  auto* h = world_.Find("Turned")->AddComponent<HighlightEffect>();
  h->outlineColor = {0.f, 1.f, 0.f, 1.f};
  h->outlineWidth = 5.f;
  h->highlighted = true;
  Draw();
  // The camera sees the box's right side too: its silhouette ends at the far corner.
  const glm::vec3 rightEdge = turned + glm::vec3(0.4f, 0.f, 0.4f);
  ExpectNear(At(rightEdge, 2), {0.f, 1.f, 0.f, 1.f}, 8, "just outside the posed silhouette");
  ExpectNear(At({-0.5f, 0.f, -0.4f}), kBackground, 2, "no outline where it was bound");
}

}  // namespace

#include "game/ui/markers/indicator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "tests/game/ui/ui_scene.hpp"

namespace {

using game::Indicator;

// A camera at the origin looking along +Z, the marker in a full-screen area of 1280 x 720.
class IndicatorTest : public ui_test::UiSceneTest {
 protected:
  IndicatorTest() {
    engine::GameObject* camGo = world.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<engine::render::Camera>();

    area = MakeRect("IndicatorArea")->GetComponent<engine::ui::RectTransform>();
    engine::GameObject* markerGo = MakeRect("Marker", &area->transform(), {32.f, 32.f});
    icon = MakeRect("Icon", &markerGo->transform(), {32.f, 32.f})->AddComponent<engine::ui::Image>();
    marker = markerGo->AddComponent<Indicator>();
    marker->rendererRectTransform = area;
    marker->notRotateRectTransform = icon->GetComponent<engine::ui::RectTransform>();
    marker->listImageDisplay.emplace_back(icon);
    targetTf = &world.CreateGameObject("Target")->transform();
    world.Step(ui_test::kFrameDt);
  }

  // The marker's point in the area's local space.
  glm::vec2 Local() const { return glm::vec2(area->transform().InverseTransformPoint(marker->transform().position())); }
  // Where the marker's lower side points, in the area's plane.
  glm::vec2 LowerSide() const { return glm::vec2(marker->transform().localRotation() * glm::vec3(0.f, -1.f, 0.f)); }

  void Aim(glm::vec3 worldPoint) {
    targetTf->SetPosition(worldPoint);
    marker->SetTarget(targetTf);
    world.Step(ui_test::kFrameDt);
  }

  engine::ui::RectTransform* area = nullptr;
  engine::ui::Image* icon = nullptr;
  Indicator* marker = nullptr;
  engine::Transform* targetTf = nullptr;
};

// W and H of the usable area: 1280 - 2 * 32 - 32 and 720 - 2 * 32 - 32.
constexpr float kW = 1184.f;
constexpr float kH = 624.f;

TEST_F(IndicatorTest, VisibleTargetHasTheMarkerAboveItUnrotated) {
  Aim({0.f, 0.f, 10.f});
  EXPECT_TRUE(marker->gameObject().activeSelf());
  EXPECT_NEAR(Local().x, 0.f, 1e-3f);
  EXPECT_NEAR(Local().y, 120.f, 1e-3f);
  EXPECT_NEAR(glm::angle(marker->transform().localRotation()), 0.f, 1e-4f);
}

// The area moved or shrunk since the last frame: the marker is placed on the area as it stands
// now, over the target's screen point and at the new edge.
TEST_F(IndicatorTest, TheMarkerFollowsTheAreaChangedSinceTheLastFrame) {
  Aim({0.f, 0.f, 10.f});
  area->SetAnchoredPosition({100.f, -40.f});
  world.Step(ui_test::kFrameDt);
  EXPECT_NEAR(Local().x, -100.f, 1e-3f);
  EXPECT_NEAR(Local().y, 40.f + 120.f, 1e-3f);

  area->SetAnchoredPosition({0.f, 0.f});
  area->SetSizeDelta({-200.f, 0.f});  // 1080 wide
  Aim({100.f, 0.f, 10.f});
  EXPECT_NEAR(Local().x, (1080.f - 2 * 32.f - 32.f) / 2, 0.05f);
  EXPECT_NEAR(Local().y, 0.f, 0.05f);
}

TEST_F(IndicatorTest, OffScreenTargetsPutTheMarkerAtTheEdgePointingAtThem) {
  struct Case {
    const char* name;
    glm::vec3 target;
    glm::vec2 edge;   // expected local point; NaN leaves that axis unchecked
    glm::vec2 faces;  // expected direction of the lower side
  };
  const float any = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"right", {100.f, 0.f, 10.f}, {kW / 2, 0.f}, {1.f, 0.f}},
      {"left", {-100.f, 0.f, 10.f}, {-kW / 2, 0.f}, {-1.f, 0.f}},
      {"above", {0.f, 100.f, 10.f}, {0.f, kH / 2}, {0.f, 1.f}},
      {"below", {0.f, -100.f, 10.f}, {0.f, -kH / 2}, {0.f, -1.f}},
      // Behind the camera the naive projection lands left; the mirrored one puts it right.
      {"behind on the right", {3.f, 0.f, -10.f}, {kW / 2, 0.f}, {1.f, 0.f}},
      {"upper right corner side", {100.f, 30.f, 10.f}, {kW / 2, any}, {any, any}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Aim(c.target);
    const glm::vec2 p = Local();
    if (!std::isnan(c.edge.x)) {
      EXPECT_NEAR(p.x, c.edge.x, 0.05f);
    }
    if (!std::isnan(c.edge.y)) {
      EXPECT_NEAR(p.y, c.edge.y, 0.05f);
    }
    // The lower side always faces the marker's own offset from the centre, toward the target.
    const glm::vec2 lower = LowerSide();
    EXPECT_NEAR(glm::dot(lower, glm::normalize(p)), 1.f, 1e-4f);
    if (!std::isnan(c.faces.x)) {
      EXPECT_NEAR(lower.x, c.faces.x, 1e-4f);
    }
    if (!std::isnan(c.faces.y)) {
      EXPECT_NEAR(lower.y, c.faces.y, 1e-4f);
    }
    EXPECT_NEAR(glm::angle(icon->transform().localRotation()), 0.f, 1e-4f);
  }
}

TEST_F(IndicatorTest, NoTargetHidesTheMarker) {
  Aim({0.f, 0.f, 10.f});
  marker->SetTarget(nullptr);
  EXPECT_FALSE(marker->gameObject().activeSelf());
}

TEST_F(IndicatorTest, BlockedLineOfSightDimsTheImagesAtOnce) {
  engine::physics::Install(world);
  engine::Transform* playerTf = &world.CreateGameObject("Player")->transform();
  marker->player = playerTf;
  marker->blocklayerMask = 1;  // the default layer
  engine::GameObject* wall = world.CreateGameObject("Wall");
  wall->transform().SetPosition({0.f, 1.f, 5.f});
  wall->AddComponent<engine::physics::BoxCollider>()->size = {4.f, 4.f, 0.2f};

  Aim({0.f, 1.f, 10.f});
  world.Step(ui_test::kFrameDt);
  EXPECT_TRUE(marker->isBlockedView);
  EXPECT_FLOAT_EQ(icon->GetAlpha(), 0.5f);

  wall->SetActive(false);
  world.Step(ui_test::kFrameDt);
  world.Step(ui_test::kFrameDt);
  EXPECT_FALSE(marker->isBlockedView);
  EXPECT_FLOAT_EQ(icon->GetAlpha(), 1.f);
}

}  // namespace

/*
 * Runs the overview orbit in a hand-built world and checks its path, its aim and the layers it
 * takes out of the main camera's culling mask. The fixture gives the orbit's virtual camera
 * priority 5 and a rival priority 10 that starts inactive, so switching the rival on or off
 * decides which of them is live. The default blend is zero, and each test reads the outcome after
 * frames of 0.02 s.
 */
#include "game/core/startup/overview_camera.hpp"

#include <gtest/gtest.h>

#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

namespace {

class OverviewCameraTest : public ::testing::Test {
 protected:
  OverviewCameraTest() {
    engine::World::SetCurrent(&world);
    world.CreateScene("Game");
    engine::GameObject* camGo = world.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    cam = camGo->AddComponent<engine::render::Camera>();
    camGo->AddComponent<engine::render::CameraBrain>()->defaultBlend = 0.f;
    engine::GameObject* go = world.CreateGameObject("Overview Camera");
    go->AddComponent<engine::render::VirtualCamera>()->priority = 5;
    overview = go->AddComponent<game::OverviewCamera>();
    overview->centerPoint = {2.f, 0.f, -1.f};
    overview->radius = 10.f;
    overview->height = 6.f;
    overview->degreesPerSecond = 90.f;
    overview->hiddenLayers = {"TransparentFX"};
    player = world.CreateGameObject("Player Camera");
    player->AddComponent<engine::render::VirtualCamera>()->priority = 10;
    player->SetActive(false);
  }
  // The world is shut down while it is still the current one, and the pointer is cleared before
  // the member it points to is destroyed.
  ~OverviewCameraTest() override {
    world.Shutdown();
    engine::World::SetCurrent(nullptr);
  }
  void Frames(int n) { world.StepFrames(n, 0.02); }
  bool RoofDrawn() const { return cam->DrawsLayer(engine::Layers::NameToLayer("TransparentFX")); }

  engine::World world;
  engine::render::Camera* cam = nullptr;
  game::OverviewCamera* overview = nullptr;
  engine::GameObject* player = nullptr;
};

TEST_F(OverviewCameraTest, OrbitsTheCentreLookingAtIt) {
  Frames(50);  // 1 s at 90 degrees a second
  // 50 frames turn the orbit by 1.8 degrees each; the margin of 2 allows for one frame more or
  // less.
  EXPECT_NEAR(overview->angle, 90.f, 2.f);
  const glm::vec3 p = overview->transform().position();
  EXPECT_NEAR(glm::distance(glm::vec2(p.x, p.z), glm::vec2(2.f, -1.f)), 10.f, 1e-3f);
  EXPECT_NEAR(p.y, 6.f, 1e-4f);
  const glm::vec3 toCentre = glm::normalize(overview->Centre() - p);
  EXPECT_GT(glm::dot(overview->transform().forward(), toCentre), 0.9999f);
}

TEST_F(OverviewCameraTest, LeavesTheRoofOutOnlyWhileItIsTheLiveCamera) {
  const int before = cam->cullingMask;
  Frames(2);
  EXPECT_TRUE(overview->isLive());
  EXPECT_FALSE(RoofDrawn());
  EXPECT_EQ(cam->cullingMask | (1 << engine::Layers::NameToLayer("TransparentFX")), before) << "only the roof is left out";

  player->SetActive(true);  // the player's own camera takes over
  Frames(2);
  EXPECT_FALSE(overview->isLive());
  EXPECT_EQ(cam->cullingMask, before);

  player->SetActive(false);
  Frames(2);
  EXPECT_FALSE(RoofDrawn());
  overview->gameObject().SetActive(false);
  // No frame runs after the switch-off, so the deactivation itself has to restore the mask.
  EXPECT_EQ(cam->cullingMask, before) << "switched off, it gives the layers back";
}

}  // namespace

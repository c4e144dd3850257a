/*
 * Steps a small world frame by frame and reads a label's orientation back, so the billboard
 * component is judged by what one step does to the transform. The fixture supplies the world and a
 * tagged main camera. One test moves the camera around a fixed label, the other keeps the camera
 * still and disturbs the label or its parent.
 */
#include "game/core/billboard_2d.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

namespace {

// A scene with its main camera.
class BillboardTest : public ::testing::Test {
 protected:
  BillboardTest() {
    engine::World::SetCurrent(&world);
    world.CreateScene("Main");
    cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::render::Camera>();
  }

  engine::World world;
  engine::GameObject* cameraObject = nullptr;
};

TEST_F(BillboardTest, LabelTurnsOnlyAroundTheVerticalAxisTowardTheCamera) {
  auto* label = world.CreateGameObject("Label");
  label->transform().SetPosition({0, 0, 0});
  label->AddComponent<game::_2DBillboard>();

  struct Case {
    glm::vec3 camera;
    float heading;  // degrees
  };
  // The heading is atan2(x, z) of the camera's offset from the label, with height ignored. {10, 8,
  // 0} gives atan2(10, 0) = 90, and {-4, -6, 0} gives -90, which reads back as 270. EXPECT_NEAR
  // does not wrap, so the 0 case would fail on an angle just below 360.
  const Case cases[] = {{{0, 5, 10}, 0}, {{10, 8, 0}, 90}, {{0, 20, -3}, 180}, {{-4, -6, 0}, 270}};
  for (const auto& c : cases) {
    cameraObject->transform().SetPosition(c.camera);
    world.Step(1.0 / 60);
    const glm::vec3 euler = label->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3) << c.heading;
    EXPECT_NEAR(euler.z, 0, 1e-3) << c.heading;
    EXPECT_NEAR(euler.y, c.heading, 1e-3);
    EXPECT_NEAR(label->transform().up().y, 1, 1e-5);  // upright even with the camera above or below
  }
}

// With the camera standing still the label keeps facing it whatever else turns it or its parent.
TEST_F(BillboardTest, LabelFacesAStillCameraAgainAfterItOrItsParentIsTurned) {
  cameraObject->transform().SetPosition({10, 3, 0});
  auto* holder = world.CreateGameObject("Holder");
  auto* label = world.CreateGameObject("Label", &holder->transform());
  label->AddComponent<game::_2DBillboard>();
  struct Step {
    const char* change;
    std::function<void()> run;
  };
  // The steps run in order on one label and their turns carry over. With the parent at 45 the
  // label must still read 90, so its rotation relative to the parent has to become 45.
  const Step steps[] = {
      {"nothing", [] {}},
      {"the label turned by something else",
       [&] {
         label->transform().SetEulerAngles({0, 200, 0});
       }},
      {"the parent turned",
       [&] {
         holder->transform().SetEulerAngles({0, 45, 0});
       }},
      {"the parent turned back",
       [&] {
         holder->transform().SetEulerAngles({0, 0, 0});
       }},
  };
  for (const Step& step : steps) {
    step.run();
    world.Step(1.0 / 60);
    EXPECT_NEAR(label->transform().eulerAngles().y, 90, 1e-3) << step.change;
  }
}

}  // namespace

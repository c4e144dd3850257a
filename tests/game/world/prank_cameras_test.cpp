// The prank cameras of the shipped Game scene: each stands above the floor under it at a height a
// person could hold a camera from, and shows its prank's prop and the spot where the prank plays
// inside its picture, in front of it.
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera_brain.hpp"
#include "tests/support/test_world.hpp"

namespace {

// Where a point falls in a camera's picture: x and y from -1 to 1 across it, depth in metres.
struct InPicture {
  float x = 0.f;
  float y = 0.f;
  float depth = 0.f;
};

InPicture Project(const engine::render::VirtualCamera& camera, glm::vec3 point, float aspect) {
  const engine::Transform& t = camera.transform();
  const glm::vec3 d = point - t.position();
  const float depth = glm::dot(d, t.forward());
  const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  if (depth <= 0.f) return {2.f, 2.f, depth};
  return {glm::dot(d, t.right()) / depth / (halfHeight * aspect), glm::dot(d, t.up()) / depth / halfHeight, depth};
}

class PrankCamerasTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  PrankCamerasTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
  }
  // Any object of that name, shown or hidden (the cameras and the spots start hidden).
  engine::GameObject* Named(const std::string& name) {
    engine::GameObject* found = nullptr;
    world.ForEachObject([&](engine::GameObject& go) {
      if (!found && go.name() == name) found = &go;
    });
    return found;
  }
};

TEST_F(PrankCamerasTest, EachPrankCameraStandsAboveItsFloorAndShowsItsPropAndWhereThePrankPlays) {
  struct Case {
    const char* camera;
    const char* prop;                  // the prank's prop or spot
    std::vector<const char*> anchors;  // where the victim stands for the prank
  };
  const Case cases[] = {
      // Brother's pranks in his room: he sleeps in the bed by the alarm clock, burns at his
      // desk while Father puts it out, and finds the doodle in the notebook on that desk.
      {"Cam Prank Clock", "Đồng hồ báo thức", {"Anh trai ngủ"}},
      {"Cam Prank BrotherTable", "Bàn học", {"Anh trai trước bàn cháy", "Bố dập lửa bàn học"}},
      {"Cam Prank BrotherBook", "Vở ghi", {"Anh trai xem vở"}},
      // The spots in the garden and the living room, and the pen's gate.
      {"Cam Prank Rake", "Cào Pos", {}},
      {"Cam Prank Rockball", "RockPos", {}},
      {"Cam Prank BeeHive", "ToOng Pos", {}},
      {"Cam Prank Bone", "Cục xương Pos", {}},
      {"Cam Prank BananaPeel", "Vỏ chuối Pos", {}},
      {"Cam Prank Pig", "Cổng chuồng lợn", {}},
      // The living room: Mother before the bird cage; Mother watching the cassette on the
      // television, then running to the sofa in her fright.
      {"Cam Prank Cage", "Lồng chim", {"Mẹ trước lồng chim"}},
      {"Cam Prank Cassette", "Ti vi", {"Mẹ xem ti vi", "Mẹ chạy tới sofa"}},
      // The kitchen: Mother at the microwave oven and at the burning stove (Father puts it
      // out), Grandpa eating the hamburger, Granny drinking her tea.
      {"Cam Prank Microwave", "Lò vi sóng", {"Mẹ trước lò vi sóng"}},
      {"Cam Prank GasOven", "Bếp ga", {"Mẹ trước bếp", "Bố dập lửa bếp"}},
      {"Cam Prank Hamburger", "Bánh hamburger", {"Ông ăn bánh"}},
      {"Cam Prank CupOfTea", "Tách trà", {"Bà uống trà"}},
      // The gardens: the mower runs over the flower bed where Granny gardens; the rockets go up
      // from their spots before Granny; she looks at the drawn board.
      {"Cam Prank LawnMower", "Luống hoa", {"Bà làm vườn"}},
      {"Cam Prank FireworkBox", "Chỗ đặt pháo hoa 2", {"Bà xem pháo hoa"}},
      {"Cam Prank ArcheryBoard", "Bảng vẽ", {"Bà xem bảng vẽ"}},
      // Cameras that show only the thing the player uses. (The vending machine's camera is a
      // close-up of its snack window, which leaves the machine's foot out of the picture.)
      {"Cam Prank LuckyWheel", "Vòng quay may mắn", {}},
      {"Cam Prank MonkeyHouse", "Nhà khỉ", {}},
  };
  engine::physics::PhysicsWorld& physics = engine::physics::PhysicsWorld::Of(world);
  const uint32_t ground = engine::Layers::GetMask({"Ground"});
  constexpr float kAspect = 1280.f / 720.f;
  constexpr float kBodyMiddle = 0.9f;  // m above the anchor
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camera);
    engine::GameObject* go = Named(c.camera);
    ASSERT_NE(go, nullptr);
    auto* camera = go->GetComponent<engine::render::VirtualCamera>();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 at = go->transform().position();
    const auto floor = physics.Raycast(at, {0.f, -1.f, 0.f}, 50.f, ground, engine::physics::TriggerRule::Ignore);
    if (!floor) {
      ADD_FAILURE() << "no floor under the camera at " << at.x << ", " << at.y << ", " << at.z;
      continue;
    }
    EXPECT_GE(floor->distance, 1.2f) << "above the floor (" << floor->distance << " m)";
    EXPECT_LE(floor->distance, 6.f) << "not up in the sky (" << floor->distance << " m)";
    // The prop where it lies; a person on an anchor by the middle of the body.
    std::vector<std::pair<const char*, float>> shown{{c.prop, 0.f}};
    for (const char* anchor : c.anchors) shown.emplace_back(anchor, kBodyMiddle);
    for (const auto& [name, lift] : shown) {
      SCOPED_TRACE(name);
      engine::GameObject* target = Named(name);
      ASSERT_NE(target, nullptr);
      const InPicture p = Project(*camera, target->transform().position() + glm::vec3(0.f, lift, 0.f), kAspect);
      EXPECT_GT(p.depth, 0.5f) << "in front of the camera";
      EXPECT_LT(p.depth, 15.f) << "near enough to be seen";
      EXPECT_LT(std::abs(p.x), 0.85f) << "inside the picture across (at " << p.x << ", " << p.y << ")";
      EXPECT_LT(std::abs(p.y), 0.85f) << "inside the picture up and down (at " << p.x << ", " << p.y << ")";
    }
  }
}

}  // namespace

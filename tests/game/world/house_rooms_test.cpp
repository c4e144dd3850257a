// The shipped house's rooms and the portals of its doorways and windows: each door opens and
// closes its doorway's portal, the portals join the rooms they stand between, and leaving out
// what the portals hide changes nothing that a camera in the garden or the hall shows. The
// ground round the house leaves no gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/occlusion_portal.hpp"
#include "engine/render/offscreen_context.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/room_visibility.hpp"
#include "game/props/house/door.hpp"
#include "tests/game/props/household_scene.hpp"

namespace {

using engine::render::OcclusionPortal;
using engine::render::RenderRegistry;
using engine::render::RoomVisibility;

class HouseRoomsTest : public household_test::HouseholdScene {
 protected:
  RenderRegistry& registry() { return RenderRegistry::Of(world); }
  // The house's rooms alone, with no portal yet.
  RoomVisibility Rooms() {
    RoomVisibility v;
    std::vector<engine::render::Bounds> rooms;
    for (auto* room : registry().rooms) rooms.push_back(room->worldBox());
    v.SetRooms(rooms);
    return v;
  }
  std::string SpaceName(int cell) {
    if (cell < 0 || cell >= static_cast<int>(registry().rooms.size())) return "outside";
    return registry().rooms[static_cast<size_t>(cell)]->gameObject().name();
  }
  std::vector<game::Door*> Doors() {
    std::vector<game::Door*> doors;
    world.ForEachObject([&](engine::GameObject& go) {
      if (auto* door = go.GetComponent<game::Door>()) doors.push_back(door);
    });
    return doors;
  }
};

TEST_F(HouseRoomsTest, EachDoorOpensAndClosesTheRoomsOnEitherSideOfIt) {
  const std::map<std::string, std::set<std::string>> joins = {
      {"Cửa chính", {"Hành lang", "outside"}},
      {"Cửa sau", {"Nhà bếp", "outside"}},
      {"Cửa phòng khách", {"Phòng khách", "Hành lang"}},
      {"Cửa nhà bếp", {"Nhà bếp", "Hành lang"}},
      {"Cửa phòng anh trai", {"Phòng anh trai", "Hành lang"}},
      {"Cửa phòng tắm", {"Phòng tắm", "Hành lang"}},
      {"Cửa phòng giặt", {"Phòng giặt", "Hành lang"}},
      {"Cửa phòng bố mẹ", {"Phòng bố mẹ", "Hành lang"}},
  };
  std::set<std::string> seen;
  for (game::Door* door : Doors()) {
    if (!joins.count(door->name())) continue;  // a garden gate stands between nothing
    ASSERT_EQ(door->portal.size(), 1u) << door->name();
    OcclusionPortal* portal = door->portal[0].Get();
    ASSERT_NE(portal, nullptr) << door->name();
    RoomVisibility v = Rooms();
    ASSERT_TRUE(v.AddPortal(portal->worldBox(), true)) << door->name() << " joins two spaces";
    const auto [a, b] = v.SidesOf(0);
    EXPECT_EQ((std::set<std::string>{SpaceName(a), SpaceName(b)}), joins.at(door->name())) << door->name();
    seen.insert(door->name());
    EXPECT_FALSE(portal->open) << door->name() << " starts closed, its portal too";
    door->Use();
    EXPECT_TRUE(portal->open) << door->name() << " opened";
    door->ClosePortal();
    EXPECT_FALSE(portal->open) << door->name() << ": ClosePortal";
    EXPECT_TRUE(door->isOpening);
    door->Use();
    door->Use();
    EXPECT_TRUE(portal->open) << door->name() << " opened again";
    door->Use();
    EXPECT_FALSE(portal->open) << door->name() << " closed";
  }
  EXPECT_EQ(seen.size(), joins.size()) << "every house door was found";
  RoomVisibility all;
  all.Build(registry());
  EXPECT_EQ(all.portalCount(), registry().portals.size()) << "every window and opening joins two spaces";
}

TEST_F(HouseRoomsTest, FromTheHallTheKitchenShowsOnlyThroughItsOpenDoor) {
  auto* floor = Find<engine::render::MeshRenderer>("Sàn Nhà bếp");
  auto* door = Find<game::Door>("Cửa nhà bếp");
  ASSERT_TRUE(floor && door);
  engine::render::Camera* cam = engine::render::Camera::main();
  ASSERT_NE(cam, nullptr);
  cam->transform().SetPosition({5.f, 1.5f, -1.5f});
  cam->transform().LookAt({5.f, 0.5f, 3.f});
  for (bool open : {false, true}) {
    if (open) door->Use();
    RoomVisibility v;
    v.Build(registry());
    v.Compute(cam->viewProjectionMatrix(), cam->transform().position());
    const auto box = floor->worldBounds();
    EXPECT_EQ(v.Visible(v.CellOf(box), box), open) << "the kitchen floor, door open " << open;
    if (!open) {
      EXPECT_FALSE(v.CellVisible(v.outside())) << "the garden, with every door shut";
    }
  }
}

TEST_F(HouseRoomsTest, AClosingDoorShowsTheRoomBehindItUntilItsLeafHasSwungShut) {
  auto* floor = Find<engine::render::MeshRenderer>("Sàn Nhà bếp");
  auto* door = Find<game::Door>("Cửa nhà bếp");
  ASSERT_TRUE(floor && door);
  engine::render::Camera* cam = engine::render::Camera::main();
  ASSERT_NE(cam, nullptr);
  const auto kitchenShows = [&] {
    // From the hall (the world's steps move the camera with the player).
    cam->transform().SetPosition({5.f, 1.5f, -1.5f});
    cam->transform().LookAt({5.f, 0.5f, 3.f});
    RoomVisibility v;
    v.Build(registry());
    v.Compute(cam->viewProjectionMatrix(), cam->transform().position());
    const auto box = floor->worldBounds();
    return v.Visible(v.CellOf(box), box);
  };
  door->Use();
  StepSeconds(1.0);
  ASSERT_TRUE(kitchenShows()) << "open";
  door->Use();
  EXPECT_FALSE(door->portal[0]->open);
  EXPECT_TRUE(kitchenShows()) << "the leaf has only begun to swing";
  StepSeconds(0.2);
  EXPECT_TRUE(kitchenShows()) << "half way";
  StepSeconds(0.3);
  EXPECT_FALSE(kitchenShows()) << "shut";
}

// The lawn leaves out what the house's foundation covers and the field what the lawn covers:
// seen from above, the three leave no point of the field uncovered.
TEST_F(HouseRoomsTest, TheGroundLeavesNoGapBetweenTheFieldTheLawnAndTheHouse) {
  constexpr float kCell = 0.25f, kHalf = 100.f;  // m: points at the cells' centres, over the whole field
  constexpr int kCells = static_cast<int>(2.f * kHalf / kCell);
  std::vector<char> covered(static_cast<size_t>(kCells * kCells), 0);
  const auto centre = [&](int x, int z) {
    return glm::vec2(-kHalf + (static_cast<float>(x) + 0.5f) * kCell, -kHalf + (static_cast<float>(z) + 0.5f) * kCell);
  };
  for (const char* name : {"Cánh đồng", "Bãi cỏ", "Móng nhà"}) {
    auto* r = Find<engine::render::MeshRenderer>(name);
    ASSERT_TRUE(r && r->mesh()) << name;
    const engine::render::Mesh& m = *r->mesh();
    const glm::mat4 world = r->transform().localToWorldMatrix();
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      glm::vec2 p[3];
      for (size_t k = 0; k < 3; ++k) {
        const glm::vec4 q = world * glm::vec4(m.positions[m.indices[t + k]], 1.f);
        p[k] = {q.x, q.z};
      }
      const auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      };
      const float area = cross(p[0], p[1], p[2]);
      if (std::abs(area) < 1e-6f) continue;  // a side seen edge-on
      const glm::vec2 lo = glm::min(p[0], glm::min(p[1], p[2])), hi = glm::max(p[0], glm::max(p[1], p[2]));
      const int x0 = std::max(0, static_cast<int>(std::floor((lo.x + kHalf) / kCell)));
      const int x1 = std::min(kCells - 1, static_cast<int>(std::ceil((hi.x + kHalf) / kCell)));
      const int z0 = std::max(0, static_cast<int>(std::floor((lo.y + kHalf) / kCell)));
      const int z1 = std::min(kCells - 1, static_cast<int>(std::ceil((hi.y + kHalf) / kCell)));
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
          const glm::vec2 c = centre(x, z);
          const float a = cross(p[1], p[2], c) / area, b = cross(p[2], p[0], c) / area, d = cross(p[0], p[1], c) / area;
          if (a >= 0.f && b >= 0.f && d >= 0.f) covered[static_cast<size_t>(z * kCells + x)] = 1;
        }
    }
  }
  int gaps = 0;
  glm::vec2 first(0.f);
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x)
      if (!covered[static_cast<size_t>(z * kCells + x)] && gaps++ == 0) first = centre(x, z);
  EXPECT_EQ(gaps, 0) << "points with no ground over them, the first at x " << first.x << ", z " << first.y;
}

// Culling with the rooms and without them, from the places the player sees most and from a room
// looking out of its window: the same picture.
TEST_F(HouseRoomsTest, LeavingOutWhatThePortalsHideChangesNoPixel) {
  constexpr int kW = 640, kH = 360;
  std::string error;
  auto context = engine::render::OffscreenContext::Create(kW, kH, &error);
  if (!context) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
  auto renderer = engine::render::MakeGlRenderer(&error);
  ASSERT_TRUE(renderer) << error;
  engine::render::Camera* cam = engine::render::Camera::main();
  ASSERT_NE(cam, nullptr);
  engine::GameObject* rooms = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (!rooms && go.GetComponent<engine::render::OcclusionRoom>()) rooms = &go.transform().parent()->gameObject();
  });
  ASSERT_NE(rooms, nullptr);
  const char* shots = std::getenv("LARKWOOD_SHOTS_DIR");  // where to keep the pictures, when set
  struct Place {
    const char* name;
    glm::vec3 eye, at;
    bool hides;   // something is left out from here
    bool behind;  // some of it stands in the garden behind the house
  } places[] = {
      {"front_door", {13.f, 1.7f, -1.f}, {10.f, 1.2f, -1.f}, true, true},
      {"hall", {9.f, 1.6f, -1.f}, {-8.f, 1.2f, -1.f}, true, false},
      {"back_garden", {4.f, 2.f, 15.f}, {1.f, 1.f, 7.f}, true, true},
      // Two windows in view: the garden is drawn within the box round both, scissored to it.
      {"kitchen_window", {5.f, 1.6f, 2.f}, {7.f, 1.5f, 7.f}, false, false},
      // The house from the garden: its back, its side with the stair to the roof, a corner seen
      // across with windows on both sides, and from low down, where the walls meet the ground.
      {"back", {1.f, 1.7f, 22.f}, {0.f, 1.5f, 0.f}, true, true},
      {"side", {-24.f, 1.7f, 1.f}, {0.f, 1.5f, 0.f}, true, true},
      {"corner", {17.f, 2.5f, 15.f}, {0.f, 1.f, 0.f}, true, true},
      {"low", {14.f, 0.15f, 4.f}, {0.f, 0.3f, 4.f}, true, true},
  };
  for (const Place& p : places) {
    cam->transform().SetPosition(p.eye);
    cam->transform().LookAt(p.at);
    std::vector<uint8_t> culled, whole;
    rooms->SetActive(true);
    renderer->Render(world, context->target());
    ASSERT_TRUE(renderer->ReadPixels(context->target(), culled));
    const int hidden = renderer->stats().objectsBehindPortals + renderer->stats().objectsBehindHouse;
    const int behind = renderer->stats().objectsBehindHouse;
    rooms->SetActive(false);
    renderer->Render(world, context->target());
    ASSERT_TRUE(renderer->ReadPixels(context->target(), whole));
    rooms->SetActive(true);
    int differ = 0;
    for (size_t i = 0; i < culled.size(); i += 4)
      differ += std::max({std::abs(culled[i] - whole[i]), std::abs(culled[i + 1] - whole[i + 1]),
                          std::abs(culled[i + 2] - whole[i + 2])}) > 8;
    EXPECT_EQ(hidden > 0, p.hides) << p.name << ": " << hidden << " objects left out";
    EXPECT_EQ(behind > 0, p.behind) << p.name << ": " << behind << " objects left out behind the house";
    EXPECT_LE(differ, kW * kH / 1000) << p.name << ": pixels that differ";
    if (shots) {
      const std::filesystem::path dir(shots);
      EXPECT_TRUE(engine::render::WritePng(dir / (std::string(p.name) + "_rooms.png"), kW, kH, culled));
      EXPECT_TRUE(engine::render::WritePng(dir / (std::string(p.name) + "_whole.png"), kW, kH, whole));
    }
  }
}

}  // namespace

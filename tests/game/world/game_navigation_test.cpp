// The shipped game scene's navigation mesh: baked at load from the house and garden, with the
// authored links joined, doors passable while closed and the pig pen shut by its gate.
#include <gtest/gtest.h>

#include "engine/data/scene_loader.hpp"
#include "engine/navigation/nav_mesh_obstacle.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/canvas.hpp"
#include "game/characters/animals/animal.hpp"
#include "game/characters/animals/chicken.hpp"
#include "game/characters/animals/chicken_coop_door.hpp"
#include "game/family/father.hpp"
#include "game/props/house/door.hpp"
#include "game/ui/markers/arrow_indicator.hpp"
#include "tests/engine/navigation/mesh_bytes.hpp"
#include "tests/support/test_world.hpp"

namespace {

namespace nav = engine::nav;

test_support::TestWorldOptions NavigationScenes() {
  test_support::TestWorldOptions options;
  options.scene.clear();
  return options;
}

class GameNavigationTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  GameNavigationTest() : TestWorld(NavigationScenes()) {}
  void SetUp() override {
    const auto status = engine::data::LoadScene("Game");
    ASSERT_TRUE(status.ok) << status.message;
    navigation = nav::Navigation::Find(world);
    ASSERT_NE(navigation, nullptr) << "the scene's surface installs navigation";
    ASSERT_TRUE(navigation->hasMesh());
  }
  nav::PathStatus Status(glm::vec3 from, glm::vec3 to, int mask = nav::kAllAreas) {
    nav::NavMeshPath p;
    navigation->CalculatePath(from, to, mask, p);
    return p.status;
  }
  nav::Navigation* navigation = nullptr;
};

const glm::vec3 kNavFrontLawn{12.5f, 0.f, -1.f};  // where the player starts

TEST_F(GameNavigationTest, EveryRoomTheRoofAndThePenAreReachableFromTheLawn) {
  EXPECT_EQ(navigation->lastBake().offMeshLinks, 2) << "the roof climb and the pen jump both join the mesh";
  const int noLinks = ~((1 << nav::kJumpArea) | (1 << nav::kClimbArea));
  struct Case {
    const char* place;
    glm::vec3 at;
    bool needsALink;
  };
  const Case cases[] = {
      {"hall", {0, 0.05f, -1}, false},         {"living room", {-5, 0.05f, 3.5f}, false},
      {"kitchen", {6.5f, 0.05f, 4.5f}, false}, {"bathroom", {-2, 0.05f, -4}, false},
      {"son's room", {-7, 0.05f, -4}, false},  {"parents' room", {7.5f, 0.05f, -4.5f}, false},
      {"laundry", {2, 0.05f, -4.5f}, false},   {"back garden", {-15, 0, 10}, false},
      {"roof", {0, 3.25f, 3}, false},          {"pig pen", {21, 0, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    EXPECT_TRUE(navigation->SamplePosition(c.at, 0.3f)) << "on the mesh";
    EXPECT_EQ(Status(kNavFrontLawn, c.at), nav::PathStatus::Complete);
    EXPECT_EQ(Status(kNavFrontLawn, c.at, noLinks),
              c.needsALink ? nav::PathStatus::Partial : nav::PathStatus::Complete);
  }
}

TEST_F(GameNavigationTest, TheHouseBakedOnSeveralThreadsIsTheBakeOfOne) {
  navigation->impl().bakeThreads = 1;
  ASSERT_TRUE(navigation->Bake().ok);
  const std::vector<std::string> one = nav_test::MeshBytes(*navigation);
  navigation->impl().bakeThreads = 4;
  ASSERT_TRUE(navigation->Bake().ok);
  EXPECT_TRUE(nav_test::MeshBytes(*navigation) == one) << "the tiles' bytes differ";
}

// The house's voxels are made as the scene is built, before it wakes; what it wakes to is the mesh
// a fresh bake of the woken scene makes.
TEST_F(GameNavigationTest, TheHouseWakesToTheBakeOfItsWokenSelfWithTheVoxelsMadeAsItWasBuilt) {
  EXPECT_TRUE(navigation->lastBake().voxelisedAhead) << "what the bake collects changed as the scene woke";
  const std::vector<std::string> woken = nav_test::MeshBytes(*navigation);
  engine::GameObject* surface = world.Find("NavMesh");
  ASSERT_NE(surface, nullptr);
  surface->GetComponent<nav::NavMeshSurface>()->BuildNavMesh();
  EXPECT_FALSE(navigation->lastBake().voxelisedAhead);
  EXPECT_TRUE(nav_test::MeshBytes(*navigation) == woken) << "the tiles' bytes differ";
}

TEST_F(GameNavigationTest, TheBakeLeavesOutBodiesTriggersAndClosedDoors) {
  // Closed doors carve nothing (characters open them on their way); the pen gate stays shut.
  int doors = 0;
  world.ForEachObject([&](engine::GameObject& go) {
    if (!go.CompareTag("Door")) return;
    ++doors;
    const auto* o = go.GetComponent<nav::NavMeshObstacle>();
    ASSERT_NE(o, nullptr) << go.name();
    EXPECT_EQ(o->carving, go.name() == "Cổng chuồng lợn") << go.name();
  });
  EXPECT_EQ(doors, 9);
  // Thrown and carried things are no ground: no mesh on top of the table's plates or on a trigger.
  EXPECT_FALSE(navigation->SamplePosition({4.6f, 0.83f, 3.55f}, 0.1f)) << "a plate on the dining table";
  EXPECT_FALSE(navigation->SamplePosition({0, 4.35f, 0}, 0.5f)) << "the roof's trigger volume";
}

// Every door of the house standing open carves its leaf out of the walks, and the walks go round
// the leaves: every room is still reached from the lawn. Shut again, the doorways are walkable.
TEST_F(GameNavigationTest, OpenDoorsAreCarvedAndTheWalksGoRoundThem) {
  std::vector<game::Door*> doors;
  world.ForEachObject([&](engine::GameObject& go) {
    auto* door = go.GetComponent<game::Door>();
    if (door && go.CompareTag("Door") && !door->carveWhileClosed) doors.push_back(door);
  });
  ASSERT_EQ(doors.size(), 8u);
  // The outer half of the leaf, where the obstacle stands, in the door's space.
  auto leaf = [](const game::Door& d) { return d.transform().TransformPoint({0.72f, 0.05f, 0.f}); };
  std::vector<glm::vec3> doorways;
  for (game::Door* d : doors) doorways.push_back(d->transform().TransformPoint({0.5f, 0.05f, 0.f}));
  for (game::Door* d : doors) d->Use();
  StepSeconds(1);
  for (game::Door* d : doors) {
    SCOPED_TRACE(d->name());
    ASSERT_TRUE(d->isOpening);
    EXPECT_FALSE(navigation->SamplePosition(leaf(*d), 0.1f)) << "the open leaf is carved";
  }
  const glm::vec3 rooms[] = {{0, 0.05f, -1},  {-5, 0.05f, 3.5f},    {6.5f, 0.05f, 4.5f}, {-2, 0.05f, -4},
                             {-7, 0.05f, -4}, {7.5f, 0.05f, -4.5f}, {2, 0.05f, -4.5f},   {-15, 0, 10}};
  for (const glm::vec3& room : rooms) {
    SCOPED_TRACE(testing::Message() << "room at " << room.x << ", " << room.z);
    EXPECT_EQ(Status(kNavFrontLawn, room), nav::PathStatus::Complete);
  }
  for (game::Door* d : doors) d->Use();
  StepSeconds(1);
  for (size_t i = 0; i < doors.size(); ++i) {
    SCOPED_TRACE(doors[i]->name());
    EXPECT_TRUE(navigation->SamplePosition(doorways[i], 0.1f)) << "the shut doorway is walkable";
  }
}

TEST_F(GameNavigationTest, ThePenGateShutKeepsTheAnimalsInAndOpenLetsThemOut) {
  engine::GameObject* gateObject = world.Find("Cổng chuồng lợn");
  ASSERT_NE(gateObject, nullptr);
  auto* gate = gateObject->GetComponent<game::Door>();
  auto* lock = world.FindObjectOfType<game::ChickenCoopDoor>();
  ASSERT_TRUE(gate && lock);
  const int noLinks = ~((1 << nav::kJumpArea) | (1 << nav::kClimbArea));  // not over the fence
  const glm::vec3 inPen{21.f, 0.f, 2.f};
  const glm::vec3 byTheGate{15.f, 0.f, 2.f};  // on the lawn outside it
  auto way = [&] { return Status(inPen, byTheGate, noLinks); };
  ASSERT_FALSE(gate->isOpening);
  EXPECT_EQ(way(), nav::PathStatus::Partial) << "shut at the start";
  // The pig prank holds the lock open while it runs (no shutting by the lock); the gate is
  // opened and shut by its use, as the lock and the prank do it.
  lock->isInPrank = true;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    gate->Use();
    StepSeconds(1);
    ASSERT_TRUE(gate->isOpening);
    EXPECT_EQ(way(), nav::PathStatus::Complete) << "open: the animals walk out";
    gate->Use();
    StepSeconds(1);
    ASSERT_FALSE(gate->isOpening);
    EXPECT_EQ(way(), nav::PathStatus::Partial) << "shut again after being open";
  }
}

TEST_F(GameNavigationTest, ThePenAnimalsTakeNoLinkOverTheFenceWhichTheFamilyTakesIntoThePen) {
  std::vector<game::Chicken*> animals;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* animal = go.GetComponent<game::Chicken>()) animals.push_back(animal);
  });
  ASSERT_EQ(animals.size(), 3u);
  auto* father = world.FindObjectOfType<game::Father>();
  engine::GameObject* penAnchor = world.Find("Bố ngắm chuồng lợn");
  ASSERT_TRUE(father && father->agent() && penAnchor);
  const glm::vec3 byTheJumpInside{20.5f, 0.f, 4.6f};
  const glm::vec3 byTheJumpOutside{20.5f, 0.f, 8.f};
  // Father looks at the pigs from inside the pen: with the gate shut he gets in over the fence.
  EXPECT_EQ(Status(kNavFrontLawn, penAnchor->transform().position(), father->agent()->areaMask),
            nav::PathStatus::Complete);
  for (game::Chicken* animal : animals) {
    SCOPED_TRACE(animal->gameObject().name());
    nav::NavMeshAgent* agent = animal->agent();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(Status(byTheJumpInside, byTheJumpOutside, agent->areaMask), nav::PathStatus::Partial);
  }
  // Sent beside the link to a spot just over the fence, an animal stays in the pen.
  StepFrames(1);  // the animals' first steps, which send them wandering
  game::Chicken* pig = animals.front();
  pig->StopAllRoutines();
  pig->transform().SetPosition(byTheJumpInside);
  pig->agent()->Warp(byTheJumpInside);
  pig->MoveTo(byTheJumpOutside);
  for (int i = 0; i < 8 * 50; ++i) {
    StepFrames(1);
    ASSERT_LT(pig->transform().position().z, 5.9f) << "over the fence after " << i << " frames";
  }
}

TEST_F(GameNavigationTest, TheArrowTrailLeadsThePlayerToThePenOfMissionOne) {
  auto* arrows = world.FindObjectOfType<game::ArrowIndicator>();
  ASSERT_NE(arrows, nullptr);
  engine::GameObject* pen = world.Find("Bút bi");
  ASSERT_NE(pen, nullptr);
  arrows->target = &pen->transform();
  arrows->StartIndicator();
  ASSERT_GT(arrows->currentArrowCount, 20) << "from the lawn through the front door to the son's desk";
  const engine::Transform& first = arrows->arrowList.front()->transform();
  EXPECT_LT(glm::distance(first.position(), kNavFrontLawn), 0.5f) << "the trail starts at the player";
  // World objects on the floor, not widgets of a screen canvas.
  EXPECT_EQ(first.gameObject().GetComponentInParent<engine::ui::Canvas>(true), nullptr);
  EXPECT_NEAR(first.position().y, 0.05f, 0.06f);
}

// A walk goes forward along its path: it never jumps back, not even round a corner of its path
// that lies where the mesh's tiles meet (the dog's way between its two dropping spots turns on one).
TEST_F(GameNavigationTest, AWalkNeverJumpsBackAlongItsPath) {
  game::Animal* dog = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* npc = go.GetComponent<game::NPC>()) {
      npc->StopAllRoutines();
      npc->SetActiveAgent(false);
      npc->isMoving = false;
    }
    if (go.name() == "Chó") dog = go.GetComponent<game::Animal>();
  });
  ASSERT_TRUE(dog && dog->agent());
  struct Case {
    glm::vec3 from, to;
  };
  const Case cases[] = {{{7.f, 0.f, -16.f}, {-7.5f, 0.f, -21.5f}}, {{-7.5f, 0.f, -21.5f}, {7.f, 0.f, -16.f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.x << ", " << c.from.z);
    dog->StopAllRoutines();
    dog->SetActiveAgent(false);
    dog->isMoving = false;
    dog->transform().SetPosition(c.from);
    dog->agent()->Warp(c.from);
    dog->MoveTo(c.to);
    glm::vec3 last = dog->transform().position();
    for (int frame = 0; frame < 60 * 20 && dog->isMoving; ++frame) {
      StepFrames(1);
      const glm::vec3 at = dog->transform().position();
      ASSERT_LT(glm::distance(at, last), 0.1f) << "a jump from (" << last.x << ", " << last.z << ") at frame " << frame;
      last = at;
    }
    EXPECT_LT(glm::distance(glm::vec2(last.x, last.z), glm::vec2(c.to.x, c.to.z)), 0.6f) << "it got there";
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/navigation/detail/nav_impl.hpp"
#include "tests/engine/navigation/mesh_bytes.hpp"
#include "tests/engine/navigation/nav_fixture.hpp"

namespace nav_test {
namespace {

// A box standing in the 2 m gap of the wall, cutting the yard in two while it carves.
nav::NavMeshObstacle* GapBlock(Yard& yard, glm::vec3 size, float yawDegrees = 0.f) {
  GameObject* go = yard.world.CreateGameObject("Door");
  go->transform().SetPosition({7, 1, 0});
  go->transform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
  auto* o = go->AddComponent<nav::NavMeshObstacle>();
  o->shape = nav::ObstacleShape::Box;
  o->size = size;
  o->carving = true;
  return o;
}

TEST(NavMeshObstacleTest, CarvingBlocksTheGapUntilItStopsCarving) {
  const std::pair<const char*, std::function<void(nav::NavMeshObstacle&)>> reopenings[] = {
      {"carving switched off", [](nav::NavMeshObstacle& o) { o.carving = false; }},
      {"component disabled", [](nav::NavMeshObstacle& o) { o.SetEnabled(false); }},
      {"object switched off", [](nav::NavMeshObstacle& o) { o.gameObject().SetActive(false); }},
      {"moved out of the gap", [](nav::NavMeshObstacle& o) { o.transform().SetPosition({0, 1, -8}); }},
      {"destroyed", [](nav::NavMeshObstacle& o) { o.gameObject().world().Destroy(&o.gameObject()); }},
  };
  for (const auto& [what, reopen] : reopenings) {
    SCOPED_TRACE(what);
    Yard yard;
    nav::NavMeshAgent* agent = yard.Agent(kSouth);
    agent->isStopped = true;
    ASSERT_TRUE(agent->SetDestination(kNorth));
    nav::NavMeshObstacle* o = GapBlock(yard, {2.4f, 2, 0.6f});
    yard.Steps(1);
    EXPECT_EQ(yard.Path(kSouth, kNorth).status, nav::PathStatus::Partial);
    EXPECT_EQ(agent->pathStatus(), nav::PathStatus::Partial) << "the agent plans again on the cut mesh";
    reopen(*o);
    yard.Steps(2);
    EXPECT_EQ(yard.Path(kSouth, kNorth).status, nav::PathStatus::Complete);
    EXPECT_EQ(agent->pathStatus(), nav::PathStatus::Complete);
  }
}

TEST(NavMeshObstacleTest, BoxCarvesWhereItsTurnPutsIt) {
  struct Case {
    glm::vec3 size;
    float yaw;
    nav::PathStatus status;
  };
  // Walkable in the gap: 1.4 m once the walls' agent radius is taken off. A 0.4 m board along
  // the walk leaves 0.4 m free beside it (cut 0.3 m wider each side); turned across, it closes it.
  const Case cases[] = {
      {{0.4f, 2, 2.4f}, 0.f, nav::PathStatus::Complete},
      {{0.4f, 2, 2.4f}, 90.f, nav::PathStatus::Partial},
      {{0.4f, 2, 2.4f}, 60.f, nav::PathStatus::Partial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "turned " << c.yaw);
    Yard yard;
    GapBlock(yard, c.size, c.yaw);
    yard.navigation->SyncObstacles();
    EXPECT_EQ(yard.Path(kSouth, kNorth).status, c.status);
  }
}

TEST_F(YardTest, TurnedBoxCarvesAlongItsTurnedLength) {
  // A 3 m plank lying along its own x axis, turned 45 degrees about +Y in the open yard: its
  // length runs toward +x -z in the world, not toward +x +z.
  GameObject* go = world.CreateGameObject("Plank");
  const glm::vec3 center(2, 0.5f, -4);
  go->transform().SetPosition(center);
  go->transform().SetRotation(glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
  auto* o = go->AddComponent<nav::NavMeshObstacle>();
  o->shape = nav::ObstacleShape::Box;
  o->size = {3, 1, 0.3f};
  o->carving = true;
  navigation->SyncObstacles();
  const glm::vec3 along = go->transform().right();
  ASSERT_GT(along.x, 0.5f);
  ASSERT_LT(along.z, -0.5f);
  const glm::vec3 ground(0, -0.5f, 0);
  EXPECT_FALSE(navigation->SamplePosition(center + ground + 1.2f * along, 0.1f)) << "on the plank";
  EXPECT_FALSE(navigation->SamplePosition(center + ground - 1.2f * along, 0.1f)) << "on the plank";
  const glm::vec3 across(-along.z, 0, along.x);
  EXPECT_TRUE(navigation->SamplePosition(center + ground + 1.2f * across, 0.1f)) << "beside it";
  EXPECT_TRUE(navigation->SamplePosition(center + ground - 1.2f * across, 0.1f)) << "beside it";
}

TEST(NavMeshObstacleTest, AnObstacleThatKeepsPassagesIsNotCutWhereItWouldCloseOne) {
  struct Case {
    const char* what;
    glm::vec3 at;
    bool keepPassages;
    bool cut;  // the shape's middle left the mesh
    nav::PathStatus southToNorth;
  };
  const Case cases[] = {
      {"across the only gap", {7, 1, 0}, false, true, nav::PathStatus::Partial},
      {"across the only gap, keeping passages", {7, 1, 0}, true, false, nav::PathStatus::Complete},
      {"in the open, keeping passages", {0, 1, -6}, true, true, nav::PathStatus::Complete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Yard yard;
    nav::NavMeshObstacle* o = GapBlock(yard, {2.4f, 2, 0.6f});
    o->transform().SetPosition(c.at);
    o->keepPassages = c.keepPassages;
    yard.Steps(1);
    EXPECT_EQ(!yard.navigation->SamplePosition(c.at - glm::vec3(0, 1, 0), 0.1f).has_value(), c.cut);
    EXPECT_EQ(yard.Path(kSouth, kNorth).status, c.southToNorth);
    yard.Steps(3);
    EXPECT_EQ(!yard.navigation->SamplePosition(c.at - glm::vec3(0, 1, 0), 0.1f).has_value(), c.cut) << "not tried again";
    if (c.cut) continue;
    // Moved where it closes nothing, it is cut.
    o->transform().SetPosition({0, 1, -6});
    yard.Steps(1);
    EXPECT_FALSE(yard.navigation->SamplePosition({0, 0, -6}, 0.1f).has_value());
  }
}

TEST(NavMeshObstacleTest, AnObstacleThatKeepsPassagesShutsNoAgentIn) {
  // A dead end against the wall's north side, open to the north: a box across its mouth would
  // shut the agent at its end in, though the yard around stays joined.
  Yard yard;
  yard.Box("Pocket west", {4.6f, 1, 1.4f}, {0.4f, 2, 2.4f}, 0);
  yard.Box("Pocket east", {6.0f, 1, 1.4f}, {0.4f, 2, 2.4f}, 0);
  ASSERT_TRUE(yard.navigation->Bake().ok);
  const glm::vec3 mouth{5.3f, 0, 2.2f};
  nav::NavMeshAgent* agent = yard.Agent({5.3f, 0, 0.8f});
  ASSERT_EQ(yard.Path({5.3f, 0, 0.8f}, kNorth).status, nav::PathStatus::Complete);
  for (const bool keepPassages : {false, true}) {
    SCOPED_TRACE(keepPassages ? "keeping passages" : "cutting all");
    nav::NavMeshObstacle* o = GapBlock(yard, {1.4f, 2, 0.2f});
    o->transform().SetPosition(mouth + glm::vec3(0, 1, 0));
    o->keepPassages = keepPassages;
    yard.Steps(1);
    EXPECT_EQ(yard.navigation->SamplePosition(mouth, 0.1f).has_value(), keepPassages) << "cut";
    ASSERT_TRUE(agent->SetDestination(kNorth));
    EXPECT_EQ(agent->pathStatus(), keepPassages ? nav::PathStatus::Complete : nav::PathStatus::Partial);
    yard.world.Destroy(&o->gameObject());
    yard.Steps(1);
  }
}

// The passage checks keep what each polygon reaches while the mesh stays as it is: a cut that
// parts the yard and the cut taken out again must each be seen.
TEST_F(YardTest, WhatTheMeshReachesFollowsEachRecut) {
  engine::nav::detail::Impl& impl = navigation->impl();
  auto reaches = [&] {
    const engine::nav::detail::Impl::MeshSpot south = impl.Spot(kSouth), north = impl.Spot(kNorth);
    return south.ref && north.ref && impl.Reaches(south.ref, north.ref);
  };
  EXPECT_TRUE(reaches());
  nav::NavMeshObstacle* o = GapBlock(*this, {2.4f, 2, 0.6f});
  Steps(1);
  EXPECT_FALSE(reaches()) << "cut across the gap";
  Steps(1);
  EXPECT_FALSE(reaches()) << "a frame with nothing to build";
  o->carving = false;
  Steps(1);
  EXPECT_TRUE(reaches()) << "the cut taken out";
}

TEST(NavMeshObstacleTest, ObstacleEnabledBeforeTheBakeCarvesTheNewMesh) {
  Yard yard(false);
  GapBlock(yard, {2.4f, 2, 0.6f});
  ASSERT_TRUE(yard.navigation->Bake().ok);
  EXPECT_EQ(yard.Path(kSouth, kNorth).status, nav::PathStatus::Partial);
}

// A door leaf turning on its hinge: a turn that moves its rim less than the threshold keeps the
// old cut; past it, the cut follows the leaf to where it now points.
TEST_F(YardTest, TurningLeafIsCutAgainOnlyPastTheThresholdAndAlongItsNewTurn) {
  const glm::vec3 hinge(-4, 0, 5);
  GameObject* go = world.CreateGameObject("Leaf");
  go->transform().SetPosition(hinge);
  auto* o = go->AddComponent<nav::NavMeshObstacle>();
  o->shape = nav::ObstacleShape::Box;
  o->center = {0.8f, 1, 0};
  o->size = {1.4f, 2, 0.1f};
  o->carving = true;
  navigation->SyncObstacles();
  const glm::vec3 shut = hinge + glm::vec3(1.2f, 0, 0), open = hinge + glm::vec3(0, 0, -1.2f);
  EXPECT_FALSE(navigation->SamplePosition(shut, 0.05f));
  EXPECT_TRUE(navigation->SamplePosition(open, 0.05f));

  // 2 degrees move the rim 5 cm, under the 10 cm threshold: no recut.
  const uint64_t cut = navigation->revision();
  go->transform().SetRotation(glm::angleAxis(glm::radians(2.f), glm::vec3(0, 1, 0)));
  Steps(1);
  EXPECT_EQ(navigation->revision(), cut);

  go->transform().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
  Steps(1);
  EXPECT_GT(navigation->revision(), cut);
  EXPECT_TRUE(navigation->SamplePosition(shut, 0.05f)) << "the old cut is gone";
  EXPECT_FALSE(navigation->SamplePosition(open, 0.05f)) << "the leaf is cut where it points now";
}

// The tile cache queues a limited number of requests; a crowd of carving posts moving in one
// frame asks for more, and every old cut must still go.
TEST_F(YardTest, ManyObstaclesMovingInOneFrameLeaveNoOldCutsBehind) {
  std::vector<nav::NavMeshObstacle*> posts;
  std::vector<glm::vec3> spots;
  for (int i = 0; i < 40; ++i) {
    GameObject* go = world.CreateGameObject("Post");
    const glm::vec3 p(-9.f + 0.45f * static_cast<float>(i), 0.5f, i % 2 ? -2.f : -3.2f);
    go->transform().SetPosition(p);
    auto* o = go->AddComponent<nav::NavMeshObstacle>();
    o->radius = 0.1f;
    o->height = 1.f;
    o->carving = true;
    posts.push_back(o);
    spots.push_back({p.x, 0.f, p.z});
  }
  navigation->SyncObstacles();
  for (auto* o : posts) o->transform().SetPosition(o->transform().position() + glm::vec3(0.f, 0.f, 7.f));
  navigation->SyncObstacles();
  int stillCut = 0;
  for (const glm::vec3& p : spots) stillCut += !navigation->SamplePosition(p, 0.05f);
  EXPECT_EQ(stillCut, 0) << "old spots still cut after the posts moved away";
}

// Every polygon of every agent's corridor is one of the mesh's now.
void ExpectCorridorsOnTheMesh(const Yard& yard) {
  const nav::detail::Impl& impl = yard.navigation->impl();
  for (const auto& s : impl.agents)
    for (int i = 0; i < s->corridor.getPathCount(); ++i)
      EXPECT_TRUE(impl.mesh->isValidPolyRef(s->corridor.getPath()[i])) << "corridor polygon " << i;
}

// The navigation cuts its obstacles into the tiles it touches exactly as the tile cache's own
// obstacles would be cut.
TEST(NavMeshObstacleTest, CutsAreTheTileCachesOwn) {
  struct Case {
    const char* what;
    nav::ObstacleShape shape;
    glm::vec3 at;
    float yawDegrees;
  };
  const Case cases[] = {
      {"turned box", nav::ObstacleShape::Box, {2, 0.5f, -4}, 30.f},
      {"box across a tile seam", nav::ObstacleShape::Box, {-2.8f, 0.5f, 4.4f}, 75.f},
      {"cylinder across a tile seam", nav::ObstacleShape::Cylinder, {4.4f, 0.5f, 2}, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Yard plain;
    const std::vector<std::string> uncut = MeshShape(*plain.navigation);
    Yard yard;
    GameObject* go = yard.world.CreateGameObject("Block");
    go->transform().SetPosition(c.at);
    go->transform().SetRotation(glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)));
    auto* o = go->AddComponent<nav::NavMeshObstacle>();
    o->shape = c.shape;
    o->size = {3, 1, 0.3f};
    o->radius = 0.5f;
    o->height = 1.f;
    o->carving = true;
    yard.navigation->SyncObstacles();

    // The same cut, one agent radius wider and a climb higher and lower, through the cache.
    const nav::Settings& s = plain.navigation->settings();
    dtTileCache& cache = *plain.navigation->impl().cache;
    dtNavMesh& mesh = *plain.navigation->impl().mesh;
    dtObstacleRef ref = 0;
    const glm::vec3 center = go->transform().position();
    if (c.shape == nav::ObstacleShape::Box) {
      const glm::vec3 forward = go->transform().rotation() * glm::vec3(0, 0, 1);
      const glm::vec3 half = 0.5f * o->size + glm::vec3(s.agentRadius, s.agentMaxClimb, s.agentRadius);
      ASSERT_TRUE(dtStatusSucceed(cache.addBoxObstacle(&center.x, &half.x, std::atan2(forward.x, forward.z), &ref)));
    } else {
      const glm::vec3 base = center - glm::vec3(0, 0.5f + s.agentMaxClimb, 0);
      ASSERT_TRUE(
          dtStatusSucceed(cache.addObstacle(&base.x, 0.5f + s.agentRadius, 2.f * (0.5f + s.agentMaxClimb), &ref)));
    }
    for (bool upToDate = false; !upToDate;) ASSERT_TRUE(dtStatusSucceed(cache.update(0.f, &mesh, &upToDate)));
    EXPECT_TRUE(MeshShape(*yard.navigation) == MeshShape(*plain.navigation)) << "not the tile cache's cut";
    EXPECT_FALSE(MeshShape(*yard.navigation) == uncut) << "nothing was cut";
  }
}

// A cut refused for closing the only gap leaves the mesh as it was, and the agent walking
// elsewhere on the path it had.
TEST_F(YardTest, RefusedCutLeavesTheMeshAndTheAgentsAsTheyWere) {
  nav::NavMeshAgent* agent = Agent({-6, 0, 6});
  ASSERT_TRUE(agent->SetDestination({4, 0, 8}));
  Steps(10);
  const std::vector<std::string> before = MeshShape(*navigation);
  const std::vector<glm::vec3> corners = agent->path().corners;
  const float remaining = agent->remainingDistance();
  ASSERT_GT(remaining, 1.f);
  nav::NavMeshObstacle* o = GapBlock(*this, {2.4f, 2, 0.6f});
  o->keepPassages = true;
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt ? "moved and refused again" : "refused");
    o->transform().SetPosition({7, 1, attempt ? 0.3f : 0.f});
    navigation->SyncObstacles();
    EXPECT_TRUE(navigation->SamplePosition({7, 0, 0}, 0.1f).has_value()) << "cut";
    EXPECT_TRUE(MeshShape(*navigation) == before) << "the mesh changed";
    EXPECT_EQ(agent->pathStatus(), nav::PathStatus::Complete);
    EXPECT_EQ(agent->path().corners, corners);
    EXPECT_FLOAT_EQ(agent->remainingDistance(), remaining);
    ExpectCorridorsOnTheMesh(*this);
  }
}

// A leaf cut where an agent walks through its tile, uncut and cut again: the mesh comes back
// as it was each time, and the agent, placed again on the rebuilt tiles, walks on to its end.
TEST_F(YardTest, LeafCutAndUncutGivesTheSameMeshesAndKeepsTheAgentWalking) {
  const std::vector<std::string> baked = MeshShape(*navigation);
  nav::NavMeshAgent* agent = Agent({-8, 0, 8});
  const glm::vec3 end(-1, 0, 8);
  ASSERT_TRUE(agent->SetDestination(end));
  GameObject* go = world.CreateGameObject("Leaf");
  go->transform().SetPosition({-4, 1, 5});
  auto* o = go->AddComponent<nav::NavMeshObstacle>();
  o->shape = nav::ObstacleShape::Box;
  o->center = {0.8f, 0, 0};
  o->size = {1.4f, 2, 0.1f};
  std::vector<std::string> cut;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round ? "cut again" : "first cut");
    o->carving = true;
    Steps(1);
    if (round == 0) cut = MeshShape(*navigation);
    EXPECT_FALSE(cut == baked) << "nothing was cut";
    EXPECT_TRUE(MeshShape(*navigation) == cut);
    ExpectCorridorsOnTheMesh(*this);
    o->carving = false;
    Steps(1);
    EXPECT_TRUE(MeshShape(*navigation) == baked);
    ExpectCorridorsOnTheMesh(*this);
  }
  Steps(300);
  EXPECT_LT(glm::distance(agent->transform().position(), end), 0.05f);
}

// A leaf on a hinge in the open, recut at every turn (no threshold), as a fresh yard cuts it.
nav::NavMeshObstacle* HingedLeaf(Yard& yard, float yawDegrees) {
  GameObject* go = yard.world.CreateGameObject("Leaf");
  go->transform().SetPosition({-4, 0, 5});
  go->transform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
  auto* o = go->AddComponent<nav::NavMeshObstacle>();
  o->shape = nav::ObstacleShape::Box;
  o->center = {0.8f, 1, 0};
  o->size = {1.4f, 2, 0.1f};
  o->carvingMoveThreshold = 0.f;
  o->carving = true;
  return o;
}

// A turn that marks the same cells as a kept tile takes that tile; any other builds its own.
// Either way the mesh is the one a fresh yard cuts for the leaf's turn.
TEST_F(YardTest, LeafTurnedTakesAKeptTileOnlyForTheSameCells) {
  const float turns[] = {0.3f, 25.f, 25.4f, 0.2f, 60.f, 0.f, 24.8f};
  std::vector<std::vector<std::string>> own;
  for (const float yaw : turns) {
    Yard fresh;
    HingedLeaf(fresh, yaw);
    fresh.navigation->SyncObstacles();
    own.push_back(MeshShape(*fresh.navigation));
  }
  World::SetCurrent(&world);
  nav::NavMeshObstacle* leaf = HingedLeaf(*this, 0.f);
  navigation->SyncObstacles();
  int kept = 0, built = 0;
  for (size_t i = 0; i < std::size(turns); ++i) {
    SCOPED_TRACE(turns[i]);
    const uint64_t tiles = navigation->impl().recutTilesBuilt, revision = navigation->revision();
    leaf->transform().SetRotation(glm::angleAxis(glm::radians(turns[i]), glm::vec3(0, 1, 0)));
    navigation->SyncObstacles();
    ASSERT_GT(navigation->revision(), revision) << "not recut";
    (navigation->impl().recutTilesBuilt == tiles ? kept : built) += 1;
    EXPECT_TRUE(MeshShape(*navigation) == own[i]) << "not the leaf's own cut";
  }
  EXPECT_GT(kept, 0) << "no kept tile was taken";
  EXPECT_GT(built, 0) << "no tile was built";
}

// A cut held while nothing moves is looked at again after any change its pose or threshold
// depends on.
TEST(NavMeshObstacleTest, HeldCutIsRecutAfterAnyChangeItsPoseDependsOn) {
  const std::pair<const char*, std::function<void(nav::NavMeshObstacle&)>> changes[] = {
      {"parent moved",
       [](nav::NavMeshObstacle& o) {
         o.transform().parent()->SetPosition({0.5f, 0, 0});
       }},
      {"scaled",
       [](nav::NavMeshObstacle& o) {
         o.transform().SetLocalScale({1.5f, 1, 1.5f});
       }},
      {"centre moved",
       [](nav::NavMeshObstacle& o) {
         o.center = {0.5f, 0, 0};
       }},
      {"size grown",
       [](nav::NavMeshObstacle& o) {
         o.size = {2, 1, 2};
       }},
      {"cylinder", [](nav::NavMeshObstacle& o) { o.shape = nav::ObstacleShape::Cylinder; }},
      {"threshold under an earlier small move", [](nav::NavMeshObstacle& o) { o.carvingMoveThreshold = 0.01f; }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    Yard yard;
    GameObject* holder = yard.world.CreateGameObject("Holder");
    GameObject* go = yard.world.CreateGameObject("Block", &holder->transform());
    go->transform().SetLocalPosition({2, 0.5f, -4});
    auto* o = go->AddComponent<nav::NavMeshObstacle>();
    o->shape = nav::ObstacleShape::Box;
    o->size = {1, 1, 1};
    o->carving = true;
    yard.Steps(2);
    // Under the threshold: the cut stays where it is.
    go->transform().SetLocalPosition({2.05f, 0.5f, -4});
    const uint64_t held = yard.navigation->revision();
    yard.Steps(2);
    ASSERT_EQ(yard.navigation->revision(), held);
    change(*o);
    yard.Steps(1);
    EXPECT_GT(yard.navigation->revision(), held) << "not cut again";
  }
}

}  // namespace
}  // namespace nav_test

/*
 * Checks path, nearest-point and ray queries on the baked mesh of a small walled yard, then the
 * project's settings file and one query on a much larger floor. The yard cases lean on the
 * fixture's named points and links; one of them clears the mesh halfway, so its queries that need
 * a mesh come first. The last test builds and bakes its own world, because it needs far more
 * polygons than the yard has.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/settings.hpp"
#include "tests/engine/navigation/nav_fixture.hpp"

namespace nav_test {
namespace {

// Where the path crosses the wall line z = 0, segment by segment.
std::vector<float> WallCrossings(const nav::NavMeshPath& p) {
  // Segments with both ends on one side are skipped, so a.z - b.z is never zero in the division. A
  // corner exactly on z = 0 counts as north, which keeps a path through it from being counted
  // twice. From (0, -3) to (6, 3) in x and z, t = -3 / -6 = 0.5 and the crossing is at x = 3.
  // Fewer than two corners give an empty list.
  std::vector<float> xs;
  for (size_t i = 1; i < p.corners.size(); ++i) {
    const glm::vec3 a = p.corners[i - 1], b = p.corners[i];
    if ((a.z < 0.f) == (b.z < 0.f)) continue;
    const float t = a.z / (a.z - b.z);
    xs.push_back(a.x + (b.x - a.x) * t);
  }
  return xs;
}

TEST_F(YardTest, PathAroundTheWallGoesThroughTheGapAndIsComplete) {
  const nav::NavMeshPath p = Path(kSouth, kNorth);
  ASSERT_EQ(p.status, nav::PathStatus::Complete);
  // Start, end and at least one turn; a straight path would have two corners.
  ASSERT_GE(p.corners.size(), 3u);
  EXPECT_LT(glm::distance(p.corners.front(), kSouth), 0.05f);
  EXPECT_LT(glm::distance(p.corners.back(), kNorth), 0.05f);
  const std::vector<float> crossings = WallCrossings(p);
  ASSERT_EQ(crossings.size(), 1u);
  // The length bound below fits this gap: two legs of 6.3 m sideways and 3 m forward are 2 x 6.98
  // = 13.96 m, less 0.2 m of slack.
  EXPECT_GT(crossings[0], 6.f);
  EXPECT_LT(crossings[0], 8.f);
  // Around the end of the wall, not through it: longer than the straight 6 m.
  EXPECT_GT(p.Length(), 2.f * std::sqrt(6.3f * 6.3f + 3.f * 3.f) - 0.2f);
}

TEST_F(YardTest, PathsOverLinksAndToUnreachablePlaces) {
  // Every area bit except the climb's, so the link is closed to the query while the floor stays
  // open.
  const int noClimb = ~(1 << nav::kClimbArea);
  struct Case {
    const char* what;
    glm::vec3 from, to;
    int mask;
    nav::PathStatus status;
    bool endsOnTop;  // the last corner lies on a 2 m top
  };
  const Case cases[] = {
      {"up the climb link", kSouth, kPlatformTop, nav::kAllAreas, nav::PathStatus::Complete, true},
      {"down the same link, which goes both ways", kPlatformTop, kSouth, nav::kAllAreas, nav::PathStatus::Complete, false},
      {"up, with climbing masked out", kSouth, kPlatformTop, noClimb, nav::PathStatus::Partial, false},
      {"onto the island", kSouth, kIslandTop, nav::kAllAreas, nav::PathStatus::Partial, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nav::NavMeshPath p;
    // A partial path still counts as found: the call returns true and the status tells the two
    // apart.
    ASSERT_TRUE(navigation->CalculatePath(c.from, c.to, c.mask, p));
    EXPECT_EQ(p.status, c.status);
    ASSERT_FALSE(p.corners.empty());
    EXPECT_NEAR(p.corners.back().y, c.endsOnTop ? 2.f : 0.f, 0.05f);
    // A partial path stops short of its target, so there the height check above has to do: it must
    // end on the floor.
    if (c.status == nav::PathStatus::Complete) {
      EXPECT_LT(glm::distance(p.corners.back(), c.to), 0.05f);
    }
  }
  // The climb's corners are the link's ends.
  const nav::NavMeshPath up = Path(kSouth, kPlatformTop);
  bool foot = false, top = false;
  for (glm::vec3 c : up.corners) {
    foot |= glm::distance(c, kLinkStart) < 0.5f;
    top |= glm::distance(c, kLinkEnd) < 0.5f;
  }
  EXPECT_TRUE(foot && top);
}

TEST_F(YardTest, NothingIsFoundOffTheMeshOrWithoutOne) {
  nav::NavMeshPath p;
  EXPECT_FALSE(navigation->CalculatePath({0, 5, -3}, kNorth, nav::kAllAreas, p)) << "start 5 m up in the air";
  EXPECT_EQ(p.status, nav::PathStatus::Invalid);
  EXPECT_FALSE(navigation->CalculatePath(kSouth, {40, 0, 0}, nav::kAllAreas, p)) << "target outside the yard";
  // Both points were good a moment ago, so from here on it is the missing mesh that makes the
  // queries fail.
  navigation->Clear();
  EXPECT_FALSE(navigation->CalculatePath(kSouth, kNorth, nav::kAllAreas, p));
  EXPECT_FALSE(navigation->SamplePosition(kSouth, 1.f));
  EXPECT_FALSE(navigation->Raycast(kSouth, kNorth));
}

TEST_F(YardTest, SamplePositionHitsOnlyWithinTheStraightLineDistance) {
  auto above = [&](float h) { return navigation->SamplePosition(kSouth + glm::vec3(0, h, 0), 0.1f); };
  const auto near = above(0.05f);
  ASSERT_TRUE(near);
  EXPECT_NEAR(near->position.y, 0.f, 0.03f);
  EXPECT_NEAR(near->distance, 0.05f, 0.03f);
  EXPECT_EQ(near->area, nav::kWalkableArea);
  EXPECT_FALSE(above(0.2f));

  // Beside the mesh's east edge and above it: each offset alone is within 0.1 m, together not.
  const auto edge = navigation->SamplePosition({12, 0, 3}, 3.f);
  ASSERT_TRUE(edge);
  // The mesh ends an agent's radius inside the yard's edge at x = 10.
  EXPECT_NEAR(edge->position.x, 10.f - YardSettings().agentRadius, 0.15f);
  // Offsets of 0.08 m on two axes are 0.113 m apart in a straight line, past the 0.1 m limit; 0.05
  // m on both is 0.071 m and within it.
  EXPECT_FALSE(navigation->SamplePosition(edge->position + glm::vec3(0.08f, 0.08f, 0), 0.1f));
  EXPECT_TRUE(navigation->SamplePosition(edge->position + glm::vec3(0.05f, 0.05f, 0), 0.1f));
}

TEST_F(YardTest, RaycastStopsAtTheWall) {
  const auto hit = navigation->Raycast(kSouth, kNorth);
  ASSERT_TRUE(hit);
  EXPECT_LT(hit->position.z, -0.2f);
  EXPECT_GT(hit->position.z, -0.7f);
  // The ray runs along z, so its length is the difference in z alone. The normal points back
  // south, toward the start.
  EXPECT_NEAR(hit->distance, hit->position.z - kSouth.z, 0.05f);
  EXPECT_LT(hit->normal.z, -0.9f);
  // A ray that ends before the wall meets nothing, and the result is empty.
  EXPECT_FALSE(navigation->Raycast(kSouth, {0, 0, -1}));
}

TEST(NavigationSettingsTest, ProjectFileLoadsAndNamesOnlyKnownLayers) {
  const std::filesystem::path assets(LARKWOOD_SOURCE_ASSETS);
  std::string error;
  const auto nav = engine::nav::LoadSettings(assets / "settings/navigation.json", &error);
  ASSERT_TRUE(nav) << error;
  const auto physics = engine::physics::LoadSettings(assets / "settings/physics.json", &error);
  ASSERT_TRUE(physics) << error;
  // Compares whole names, so a navigation layer spelled differently from the physics one fails,
  // with its name in the message.
  auto known = [&](const std::string& name) {
    for (const std::string& l : physics->layerNames)
      if (l == name) return true;
    return false;
  };
  for (const auto* list : {&nav->walkableLayers, &nav->blockingLayers})
    for (const std::string& name : *list) EXPECT_TRUE(known(name)) << name;
  EXPECT_EQ(nav->AreaFromName("Jump"), engine::nav::kJumpArea);
  EXPECT_EQ(nav->AreaFromName("Climb"), engine::nav::kClimbArea);
}

// A wide search box holds more polygons than one batch: the nearest one must still win.
TEST(NavigationQueryTest, WideSampleStillFindsTheNearestPoint) {
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  nav::Settings s;
  s.walkableLayers = {"Ground"};
  s.blockingLayers = {"Default"};
  auto& navigation = nav::Install(world, s);
  auto box = [&](glm::vec3 pos, glm::vec3 size, int layer) {
    GameObject* go = world.CreateGameObject("Box");
    go->SetLayer(layer);
    go->transform().SetPosition(pos);
    go->AddComponent<engine::physics::BoxCollider>()->size = size;
  };
  box({0, -0.5f, 0}, {60, 1, 60}, engine::Layers::NameToLayer("Ground"));
  // Pillars cut the floor into thousands of polygons.
  for (int x = -28; x <= 28; x += 2)
    for (int z = -28; z <= 28; z += 2) box({x + 0.5f, 1, z + 0.5f}, {0.3f, 2, 0.3f}, 0);
  // The loops above place 29 x 29 = 841 pillars, 2 m apart.
  ASSERT_TRUE(navigation.Bake().ok);
  const glm::vec3 p(25.f, 0.3f, 25.f);
  auto nearHit = navigation.SamplePosition(p, 1.f);
  // Same point, but the box now reaches far across the floor. The answer may not depend on the
  // search size, so both distances must agree to a millimetre.
  auto wideHit = navigation.SamplePosition(p, 40.f);
  ASSERT_TRUE(nearHit && wideHit);
  EXPECT_NEAR(wideHit->distance, nearHit->distance, 1e-3f);
  world.Shutdown();
  World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace nav_test

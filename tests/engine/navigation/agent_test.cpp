#include <gtest/gtest.h>

#include "tests/engine/navigation/nav_fixture.hpp"

namespace nav_test {
namespace {

// The arrival test the characters run every frame.
bool Arrived(const nav::NavMeshAgent& a) {
  return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance &&
         (!a.hasPath() || a.velocity() == glm::vec3(0.f));
}

TEST(NavMeshAgentTest, WalksAroundTheWallAndStopsAtItsStoppingDistance) {
  struct Case {
    float stoppingDistance;
    float baseOffset;
    bool keepsPath;  // short of the end the path is kept; at the end it is done
  };
  for (const Case c : {Case{0.5f, 0.f, true}, Case{0.f, 0.5f, false}}) {
    SCOPED_TRACE(testing::Message() << "stopping distance " << c.stoppingDistance);
    Yard yard;
    nav::NavMeshAgent* agent = yard.Agent(kSouth + glm::vec3(0, c.baseOffset, 0));
    agent->stoppingDistance = c.stoppingDistance;
    agent->baseOffset = c.baseOffset;
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(kNorth));
    // Known at once: no frame passes with a path pending or an empty remaining distance.
    const float length = yard.Path(kSouth, kNorth).Length();
    EXPECT_NEAR(agent->remainingDistance(), length, 0.05f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(Arrived(*agent));

    engine::Transform& t = agent->transform();
    glm::vec3 before = t.position();
    double seconds = 0;
    while (!Arrived(*agent) && seconds < 20) {
      yard.Steps(1);
      seconds += kDt;
      const glm::vec3 now = t.position();
      if ((before.z < 0.f) != (now.z < 0.f)) {
        EXPECT_TRUE(now.x > 6.f && now.x < 8.f) << "crossed the wall at " << now.x;
      }
      EXPECT_NEAR(now.y, c.baseOffset, 0.03f);
      EXPECT_LE(glm::length(agent->velocity()), agent->speed + 1e-4f);
      before = now;
    }
    ASSERT_TRUE(Arrived(*agent)) << "still walking after 20 s";
    EXPECT_GE(seconds, (length - c.stoppingDistance) / agent->speed) << "faster than its top speed";
    EXPECT_LT(seconds, (length - c.stoppingDistance) / agent->speed + 1.5);
    const glm::vec3 end = t.position() - glm::vec3(0, c.baseOffset, 0);
    EXPECT_NEAR(glm::distance(end, kNorth), c.stoppingDistance, 0.05f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.f));
    EXPECT_EQ(agent->hasPath(), c.keepsPath);
    // Facing where it last went: north-west, toward the target from the gap.
    EXPECT_LT(t.forward().x, 0.f);
  }
}

TEST_F(YardTest, AgentWaitsOnALinkUntilToldItIsAcross) {
  nav::NavMeshAgent* agent = Agent({-6, 0, -9.5f});
  agent->autoTraverseOffMeshLink = false;
  ASSERT_TRUE(agent->SetDestination(kPlatformTop));
  for (int i = 0; i < 200 && !agent->isOnOffMeshLink(); ++i) Steps(1);
  ASSERT_TRUE(agent->isOnOffMeshLink());
  const nav::OffMeshLinkData link = agent->currentOffMeshLinkData();
  EXPECT_TRUE(link.valid);
  EXPECT_EQ(link.area, nav::kClimbArea);
  EXPECT_EQ(link.owner.Get(), climb);
  EXPECT_LT(glm::distance(link.startPos, kLinkStart), 0.1f);
  EXPECT_LT(glm::distance(link.endPos, kLinkEnd), 0.1f);
  engine::Transform& t = agent->transform();
  EXPECT_LT(glm::distance(t.position(), link.startPos), 0.01f);

  // The caller carries the body across; the agent leaves the Transform alone meanwhile.
  const glm::vec3 halfway = 0.5f * (link.startPos + link.endPos);
  t.SetPosition(halfway);
  Steps(10);
  EXPECT_TRUE(agent->isOnOffMeshLink());
  EXPECT_LT(glm::distance(t.position(), halfway), 1e-4f);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.f));

  agent->CompleteOffMeshLink();
  EXPECT_FALSE(agent->isOnOffMeshLink());
  EXPECT_FALSE(agent->currentOffMeshLinkData().valid);
  EXPECT_LT(glm::distance(t.position(), link.endPos), 0.01f);
  for (int i = 0; i < 200 && !Arrived(*agent); ++i) Steps(1);
  EXPECT_TRUE(Arrived(*agent));
  EXPECT_LT(glm::distance(t.position(), kPlatformTop), 0.05f);
}

TEST_F(YardTest, AgentCrossesALinkByItselfWhenAllowed) {
  nav::NavMeshAgent* agent = Agent({-6, 0, -9.5f});
  ASSERT_TRUE(agent->SetDestination(kPlatformTop));
  bool sawLink = false;
  for (int i = 0; i < 300 && !Arrived(*agent); ++i) {
    Steps(1);
    sawLink |= agent->isOnOffMeshLink();
  }
  EXPECT_TRUE(sawLink);
  EXPECT_TRUE(Arrived(*agent));
  EXPECT_LT(glm::distance(agent->transform().position(), kPlatformTop), 0.05f);
}

TEST_F(YardTest, AgentFollowsItsTransformWhenOtherCodeMovesItAndStandsStillOnPausedTime) {
  nav::NavMeshAgent* agent = Agent(kSouth);
  agent->isStopped = true;
  ASSERT_TRUE(agent->SetDestination(kNorth));
  // A placement while stopped: the agent takes the new spot instead of pulling the body back.
  agent->transform().SetPosition({3, 0, -5});
  Steps(3);
  EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(3, 0, -5)), 1e-4f);
  EXPECT_LT(glm::distance(agent->nextPosition(), glm::vec3(3, 0, -5)), 0.01f);
  EXPECT_NEAR(agent->remainingDistance(), Path({3, 0, -5}, kNorth).Length(), 0.05f);

  agent->isStopped = false;
  world.time().timeScale = 0;
  Steps(20);
  EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(3, 0, -5)), 1e-4f);
  world.time().timeScale = 1;
  Steps(20);
  EXPECT_GT(glm::distance(agent->transform().position(), glm::vec3(3, 0, -5)), 0.3f);

  // Warp: at once, with no path left.
  EXPECT_TRUE(agent->Warp({-2, 0, 5}));
  EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(-2, 0, 5)), 0.01f);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->Warp({0, 0, 40}));
}

TEST_F(YardTest, MoveSlidesAlongTheMeshAndNeverThroughAWall) {
  nav::NavMeshAgent* agent = Agent({-2, 0, -1});
  ASSERT_TRUE(agent->SetDestination(kSouth));
  agent->Move({1, 0, 0});
  EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(-1, 0, -1)), 0.01f);
  EXPECT_TRUE(agent->hasPath()) << "a push keeps the path";
  // Pushed north into the wall: it stops at the mesh edge, on its own side.
  agent->Move({0, 0, 3});
  const glm::vec3 p = agent->transform().position();
  EXPECT_LT(p.z, -0.2f);
  EXPECT_GT(p.z, -0.7f);
  EXPECT_NEAR(p.x, -1.f, 0.01f);
}

TEST(NavMeshAgentTest, AgentEnabledBeforeTheBakeIsPlacedByIt) {
  Yard yard(false);
  nav::NavMeshAgent* agent = yard.Agent(kSouth);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination(kNorth));
  ASSERT_TRUE(yard.navigation->Bake().ok);
  EXPECT_TRUE(agent->SetDestination(kNorth)) << "placed by the bake itself";
  yard.Steps(20);
  EXPECT_GT(glm::distance(agent->transform().position(), kSouth), 0.1f);
}

TEST(NavMeshAgentTest, WalksAlongAWallEdgeThatLiesOnATileSeam) {
  // A 20 m floor from x = -10 makes tiles of 7.2 m with a seam at x = 4.4; the doorway in the
  // wall along z = 0 spans x 3.1 to 4.7, so the way through it, kept 0.3 m from the walls, ends
  // exactly on the seam. Walks that follow that edge must go through.
  struct Case {
    glm::vec3 from, to;
  };
  const Case cases[] = {
      {{4.4f, 0.f, -2.f}, {6.f, 0.f, 3.f}},
      {{4.4f, 0.f, -0.5f}, {6.f, 0.f, 3.f}},
      {{4.4f, 0.f, 2.f}, {6.f, 0.f, -3.f}},
      {{6.f, 0.f, -3.f}, {4.4f, 0.f, 3.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.x << ", " << c.from.z);
    World world;
    World::SetCurrent(&world);
    world.CreateScene("Main");
    nav::Navigation& navigation = nav::Install(world, YardSettings());
    auto box = [&](glm::vec3 position, glm::vec3 size, int layer) {
      GameObject* go = world.CreateGameObject("Box");
      go->SetLayer(layer);
      go->transform().SetPosition(position);
      go->AddComponent<engine::physics::BoxCollider>()->size = size;
    };
    box({0, -0.5f, 0}, {20, 1, 20}, engine::Layers::NameToLayer("Ground"));
    box({-3.45f, 1, 0}, {13.1f, 2, 0.2f}, 0);
    box({7.35f, 1, 0}, {5.3f, 2, 0.2f}, 0);
    ASSERT_TRUE(navigation.Bake().ok);
    GameObject* go = world.CreateGameObject("Agent");
    go->transform().SetPosition(c.from);
    nav::NavMeshAgent* agent = go->AddComponent<nav::NavMeshAgent>();
    agent->stoppingDistance = 0.1f;
    ASSERT_TRUE(agent->SetDestination(c.to));
    ASSERT_EQ(agent->pathStatus(), nav::PathStatus::Complete);
    double seconds = 0;
    while (agent->remainingDistance() > agent->stoppingDistance + 0.01f && seconds < 10) {
      world.StepFrames(1, kDt);
      seconds += kDt;
    }
    EXPECT_LT(seconds, 10) << "stuck at " << go->transform().position().x << ", " << go->transform().position().z;
    EXPECT_LT(glm::distance(go->transform().position(), c.to), 0.2f);
    world.Shutdown();
    World::SetCurrent(nullptr);
  }
}

}  // namespace
}  // namespace nav_test

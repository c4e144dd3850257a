// The agents keep their corridor's straight path between frames: these tests hold it to what
// Detour strings afresh, and to the destination, position and mesh it was strung for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/navigation/detail/nav_impl.hpp"
#include "tests/engine/navigation/nav_fixture.hpp"

namespace nav_test {
namespace {

namespace detail = engine::nav::detail;

detail::AgentState& StateOf(Yard& yard, const nav::NavMeshAgent& agent) {
  for (auto& s : yard.navigation->impl().agents)
    if (s->agent.Get() == &agent) return *s;
  ADD_FAILURE() << "the agent is not registered";
  return *yard.navigation->impl().agents.front();
}

// Walls across the north half with gaps at alternate ends: a walk from the south through all of
// them turns at more corners than one look ahead holds.
void AddSlalom(Yard& yard) {
  yard.Box("Slalom 1", {2, 1, 2.5f}, {16, 2, 0.4f}, 0);
  yard.Box("Slalom 2", {-2, 1, 5}, {16, 2, 0.4f}, 0);
  yard.Box("Slalom 3", {2, 1, 7.5f}, {16, 2, 0.4f}, 0);
}

TEST(StraightPathTest, KeptPathAndItsCornersAreDetoursOwnAlongTheWalk) {
  struct Case {
    const char* what;
    glm::vec3 from, to;
    bool slalom;
  };
  const Case cases[] = {
      {"through the gap", kSouth, kNorth, false},
      {"up the climb link", {-2, 0, -9}, kPlatformTop, false},
      {"through the slalom", kSouth, {8, 0, 9}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Yard yard(false);
    if (c.slalom) AddSlalom(yard);
    ASSERT_TRUE(yard.navigation->Bake().ok);
    nav::NavMeshAgent* agent = yard.Agent(c.from);
    ASSERT_TRUE(agent->SetDestination(c.to));
    ASSERT_EQ(agent->pathStatus(), nav::PathStatus::Complete);
    detail::Impl& impl = yard.navigation->impl();
    detail::AgentState& s = StateOf(yard, *agent);
    const dtQueryFilter filter = impl.Filter(agent->areaMask);
    int kept = 0, longest = 0;
    for (int frame = 0; frame < 1500 && agent->hasPath(); ++frame) {
      yard.Steps(1);
      if (!agent->hasPath() || s.onLink) continue;
      impl.Remaining(s);
      const detail::StraightPathMemo& m = s.straight;
      if (!(m.valid && m.pos == detail::V(s.corridor.getPos()))) continue;
      ++kept;
      longest = std::max(longest, m.count);
      // The whole kept path, however it was come by, is the one Detour strings afresh.
      std::vector<float> verts(detail::kMaxStraightPath * 3);
      std::vector<unsigned char> pathFlags(detail::kMaxStraightPath);
      std::vector<dtPolyRef> refs(detail::kMaxStraightPath);
      int count = 0;
      impl.query->findStraightPath(s.corridor.getPos(), s.corridor.getTarget(), s.corridor.getPath(),
                                   s.corridor.getPathCount(), verts.data(), pathFlags.data(), refs.data(), &count,
                                   detail::kMaxStraightPath);
      ASSERT_EQ(m.count, count) << "frame " << frame;
      ASSERT_TRUE(std::equal(verts.begin(), verts.begin() + 3 * count, m.verts.begin())) << "frame " << frame;
      ASSERT_TRUE(std::equal(pathFlags.begin(), pathFlags.begin() + count, m.flags.begin())) << "frame " << frame;
      ASSERT_TRUE(std::equal(refs.begin(), refs.begin() + count, m.refs.begin())) << "frame " << frame;
      float want[detail::kMaxCorners * 3], got[detail::kMaxCorners * 3];
      unsigned char wantFlags[detail::kMaxCorners], gotFlags[detail::kMaxCorners];
      dtPolyRef wantPolys[detail::kMaxCorners], gotPolys[detail::kMaxCorners];
      const int n = s.corridor.findCorners(want, wantFlags, wantPolys, detail::kMaxCorners, impl.query, &filter);
      ASSERT_EQ(impl.FindCorners(s, filter, got, gotFlags, gotPolys), n) << "frame " << frame;
      ASSERT_TRUE(std::equal(want, want + 3 * n, got)) << "frame " << frame;
      // The walk reads the flags and polygon of the first corner; a full look ahead may end on a
      // corner whose flags differ (see FindCorners), the others are the same.
      const int same = n == detail::kMaxCorners ? n - 1 : n;
      ASSERT_TRUE(std::equal(wantFlags, wantFlags + same, gotFlags)) << "frame " << frame;
      ASSERT_TRUE(std::equal(wantPolys, wantPolys + same, gotPolys)) << "frame " << frame;
    }
    EXPECT_GT(kept, 50) << "the kept path was rarely there to compare";
    if (c.slalom) {
      EXPECT_GT(longest, detail::kMaxCorners) << "the slalom has more corners than one look ahead";
    }
    EXPECT_LT(glm::distance(agent->transform().position(), c.to), 0.05f);
  }
}

// What the agent reports right after a change, without a frame between: a kept path strung for
// the old destination, position or mesh must not be what it reads.
TEST(StraightPathTest, RemainingDistanceAndPathFollowEachChangeAtOnce) {
  struct Case {
    const char* what;
    // Changes the agent's path and returns where it must lead now.
    std::function<glm::vec3(Yard&, nav::NavMeshAgent&)> change;
  };
  const glm::vec3 west{-8, 0, 6}, east{9, 0, 6};
  const Case cases[] = {
      {"a new destination",
       [&](Yard&, nav::NavMeshAgent& a) {
         EXPECT_TRUE(a.SetDestination(west));
         return west;
       }},
      {"a warp with a new destination",
       [&](Yard&, nav::NavMeshAgent& a) {
         EXPECT_TRUE(a.Warp({-3, 0, -6}));
         EXPECT_TRUE(a.SetDestination(east));
         return east;
       }},
      {"a push along the mesh",
       [&](Yard&, nav::NavMeshAgent& a) {
         a.Move({0, 0, -2});
         return kNorth;
       }},
      {"the way closed by a carving obstacle",
       [&](Yard& yard, nav::NavMeshAgent&) {
         GameObject* go = yard.world.CreateGameObject("Block");
         go->transform().SetPosition({7, 1, 0});
         auto* o = go->AddComponent<nav::NavMeshObstacle>();
         o->shape = nav::ObstacleShape::Box;
         o->size = {2.4f, 2, 0.6f};
         o->carving = true;
         yard.navigation->SyncObstacles();
         return kNorth;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Yard yard;
    nav::NavMeshAgent* agent = yard.Agent(kSouth + glm::vec3(-3, 0, 0));
    ASSERT_TRUE(agent->SetDestination(kNorth));
    yard.Steps(30);
    // Standing still on its path, then read: the kept path is the one for this spot.
    agent->isStopped = true;
    yard.Steps(1);
    const float before = agent->remainingDistance();
    ASSERT_FALSE(agent->path().corners.empty());
    const glm::vec3 to = c.change(yard, *agent);
    const glm::vec3 at = agent->nextPosition();
    const nav::NavMeshPath fresh = yard.Path(at, to);
    ASSERT_FALSE(fresh.corners.empty());
    EXPECT_NEAR(agent->remainingDistance(), fresh.Length(), 0.05f) << "it was " << before;
    const nav::NavMeshPath& path = agent->path();
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(glm::distance(path.corners.back(), fresh.corners.back()), 0.05f);
    EXPECT_EQ(agent->pathStatus(), fresh.status);
  }
}

}  // namespace
}  // namespace nav_test

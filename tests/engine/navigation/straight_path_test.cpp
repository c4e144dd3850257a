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

// The agents' own stringing keeps what it read of the mesh (portals, the end put onto the last
// polygon) from one corridor to the next: each answer must be Detour's, bit for bit, after the
// target, the corridor's head or the mesh changed under the kept reads.
TEST(StraightPathTest, OwnStringingIsDetoursThroughKeptReads) {
  Yard yard(false);
  AddSlalom(yard);
  ASSERT_TRUE(yard.navigation->Bake().ok);
  detail::Impl& impl = yard.navigation->impl();
  const dtQueryFilter& filter = impl.Filter(nav::kAllAreas);
  detail::StraightPathMemo memo;
  int compared = 0, cut = 0, partial = 0;
  // Strings `path` from `from` to `to` through the memo at several buffer sizes.
  auto check = [&](const char* what, glm::vec3 from, glm::vec3 to, const std::vector<dtPolyRef>& path) {
    SCOPED_TRACE(what);
    const int count = static_cast<int>(path.size());
    impl.KeepMeshReads(memo, path.data(), count);
    for (const int max : {1, 2, 3, detail::kMaxCorners, detail::kMaxStraightPath}) {
      std::vector<float> wantVerts(static_cast<size_t>(max) * 3), gotVerts(static_cast<size_t>(max) * 3);
      std::vector<unsigned char> wantFlags(static_cast<size_t>(max)), gotFlags(static_cast<size_t>(max));
      std::vector<dtPolyRef> wantRefs(static_cast<size_t>(max)), gotRefs(static_cast<size_t>(max));
      int want = -1, got = -1;
      const dtStatus wantStatus =
          impl.query->findStraightPath(detail::F(from), detail::F(to), path.data(), count, wantVerts.data(),
                                       wantFlags.data(), wantRefs.data(), &want, max);
      const dtStatus gotStatus = impl.StringPath(memo, from, to, path.data(), count, gotVerts.data(), gotFlags.data(),
                                                 gotRefs.data(), &got, max);
      ASSERT_EQ(gotStatus, wantStatus) << "at most " << max;
      ASSERT_EQ(got, want) << "at most " << max;
      EXPECT_TRUE(std::equal(wantVerts.begin(), wantVerts.begin() + 3 * want, gotVerts.begin())) << "at most " << max;
      EXPECT_TRUE(std::equal(wantFlags.begin(), wantFlags.begin() + want, gotFlags.begin())) << "at most " << max;
      EXPECT_TRUE(std::equal(wantRefs.begin(), wantRefs.begin() + want, gotRefs.begin())) << "at most " << max;
      ++compared;
      cut += dtStatusDetail(wantStatus, DT_BUFFER_TOO_SMALL);
      partial += dtStatusDetail(wantStatus, DT_PARTIAL_RESULT);
    }
    memo.polys = path;
  };
  auto corridor = [&](glm::vec3 from, glm::vec3 to, glm::vec3& start, glm::vec3& end) {
    dtPolyRef ref = 0;
    std::vector<dtPolyRef> polys;
    nav::PathStatus status;
    EXPECT_TRUE(impl.Nearest(from, impl.PlaceExtents(), filter, ref, start));
    EXPECT_TRUE(impl.FindPath(ref, start, to, filter, polys, end, status));
    return polys;
  };
  struct Case {
    const char* what;
    glm::vec3 from, to;
  };
  const Case cases[] = {
      {"through the slalom", kSouth, {8, 0, 9}},
      {"up the climb link", {-2, 0, -9}, kPlatformTop},
      {"toward the island nothing reaches", {3, 0, -9}, kIslandTop},
      {"from inside a wall", {-2, 1, 0.1f}, {8, 0, 9}},
  };
  for (const Case& c : cases) {
    glm::vec3 start, end;
    const std::vector<dtPolyRef> path = corridor(c.from, c.to, start, end);
    ASSERT_GT(path.size(), 2u) << c.what;
    check(c.what, start, end, path);
    check("from off the mesh", c.from, end, path);
    check("a target moved a centimetre", start, end + glm::vec3(0.01f, 0, 0.01f), path);
    const std::vector<dtPolyRef> tail(path.begin() + 2, path.end());
    check("the corridor's tail", c.from, end, tail);
    check("the corridor again from the start", start, end, path);
  }
  // A recut changes polygons the kept corridor runs through: its stale references end it
  // where Detour's do, and the new corridor reads the new mesh.
  glm::vec3 start, end;
  const std::vector<dtPolyRef> before = corridor(kSouth, {8, 0, 9}, start, end);
  check("before the cut", start, end, before);
  GameObject* go = yard.world.CreateGameObject("Block");
  go->transform().SetPosition({-7, 1, 2.5f});
  auto* o = go->AddComponent<nav::NavMeshObstacle>();
  o->shape = nav::ObstacleShape::Box;
  o->size = {3.f, 2, 1.f};
  o->carving = true;
  o->keepPassages = false;
  yard.navigation->SyncObstacles();
  check("the old corridor on the cut mesh", start, end, before);
  check("the new corridor", start, end, corridor(kSouth, {8, 0, 9}, start, end));
  EXPECT_GT(compared, 100);
  EXPECT_GT(cut, 20) << "few answers were cut short by the buffer";
  EXPECT_GT(partial, 0) << "no stringing ended early";
}

}  // namespace
}  // namespace nav_test

// The prank props as the Game scene ships them: the cage's reset against a new prank begun at
// once, and the clock's second tap before its first prank began.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/characters/npc.hpp"
#include "game/family/granny.hpp"
#include "game/props/pranks/cage.hpp"
#include "game/props/pranks/clock.hpp"
#include "game/props/pranks/lawn_mower.hpp"
#include "tests/support/test_world.hpp"
#include "tests/support/timed_log.hpp"

namespace {

using test_support::Find;

class PrankPropsTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  PrankPropsTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    const engine::data::LoadStatus loaded = engine::data::LoadScene("Game");
    ASSERT_TRUE(loaded.ok) << loaded.message;
    log = std::make_unique<test_support::TimedLog>();
    StepFrames(2);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / test_support::kFrameDt + 0.5); ++i) {
      StepFrames(1);
      log->Take(world.time().time, lines);
    }
  }
  template <class Pred>
  bool RunUntil(Pred done, double limit) {
    for (int i = 0; i < static_cast<int>(limit / test_support::kFrameDt) && !done(); ++i) Run(test_support::kFrameDt);
    return done();
  }
  std::vector<double> Times(const std::string& text) const {
    std::vector<double> out;
    for (const auto& l : lines)
      if (l.text == text) out.push_back(l.t);
    return out;
  }
  std::unique_ptr<test_support::TimedLog> log;
  std::vector<test_support::TimedLine> lines;
};

// Mother's routine resets the cage before her prank ends, and the prank's closing resets it once
// more a moment later; a prank begun in between keeps its door open and its cage in use.
TEST_F(PrankPropsTest, ACagePrankBegunRightAfterTheDoorClosedIsNotShutByTheLastPranksClosing) {
  auto* cage = Find<game::Cage>(world);
  ASSERT_TRUE(cage);
  cage->Use();
  ASSERT_TRUE(RunUntil([&] { return cage->doorOpen(); }, 1));
  ASSERT_TRUE(RunUntil([&] { return cage->resetPending(); }, 20)) << "Mother's routine resets the cage";
  ASSERT_TRUE(RunUntil([&] { return !cage->InUse; }, 5)) << "the door is shut and the cage free";
  EXPECT_FALSE(cage->doorOpen());
  cage->Use();
  Run(4);
  EXPECT_TRUE(cage->doorOpen()) << "the new prank's door stays open";
  EXPECT_TRUE(cage->InUse) << "and its cage in use";
  EXPECT_FALSE(cage->resetPending());
}

TEST_F(PrankPropsTest, ATapOnTheCageWhileItsDoorIsOpenDoesNothing) {
  auto* cage = Find<game::Cage>(world);
  ASSERT_TRUE(cage);
  cage->Use();
  Run(0.5);
  cage->Use();
  Run(2);
  EXPECT_EQ(AnalyticsCount("PRANK_INTERACT_Cage"), 1u);
}

// The clock keeps no in-use mark: a second tap before the first prank began asks for a second
// prank, which starts only after the first one's closing.
TEST_F(PrankPropsTest, ASecondTapOnTheClockPlaysASecondPrankAfterTheFirstClosed) {
  auto* clock = Find<game::Clock>(world);
  ASSERT_TRUE(clock);
  clock->Use();
  Run(0.5);
  clock->Use();
  EXPECT_EQ(AnalyticsCount("PRANK_INTERACT_Clock"), 2u);
  Run(40);
  const auto starts = Times("prank Clock: camera Cam Prank Clock in, Anh trai starts");
  const auto backs = Times("prank: camera back to the player");
  ASSERT_EQ(starts.size(), 2u);
  ASSERT_EQ(backs.size(), 2u);
  EXPECT_LT(starts[0], backs[0]);
  EXPECT_GT(starts[1], backs[0]) << "the second prank waits for the first one's closing";
  EXPECT_EQ(AnalyticsCount("PRANK_COMPLETE_Clock"), 2u);
}

// Only the mower's blow ends Granny's garden prank in her own routine; a drive that never reaches
// her still ends it, at the route's end or at the drive's time-out, with the camera back.
TEST_F(PrankPropsTest, AMowerDriveThatMissesGrannyEndsHerPrankAtTheRoutesEndOrItsTimeOut) {
  struct Case {
    const char* how;
    std::function<void(game::LawnMower&)> route;
  };
  const Case cases[] = {
      {"the route ends before her spot", [](game::LawnMower& m) { m.listMovePos.resize(1); }},
      {"the drive runs past its time-out",
       [](game::LawnMower& m) {
         m.listMovePos.resize(1);
         m.routeTimeout = 0.5f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SetUp();
    auto* mower = Find<game::LawnMower>(world);
    auto* granny = Find<game::Granny>(world);
    ASSERT_TRUE(mower && granny);
    c.route(*mower);
    const float hp = granny->hpPercent();
    const size_t completed = AnalyticsCount("PRANK_COMPLETE_LawnMower");
    ASSERT_FALSE(mower->listFlower.empty());
    mower->listFlower.front().Get()->SetActive(false);  // one mowed earlier
    mower->Use();
    ASSERT_TRUE(RunUntil([&] { return granny->IsInPrankAction(); }, 8));
    ASSERT_TRUE(RunUntil([&] { return !mower->isMoving; }, 20));
    ASSERT_TRUE(RunUntil([&] { return !granny->IsInPrankAction(); }, 3)) << "the prank closed";
    EXPECT_FALSE(mower->camPrank.Get()->activeSelf()) << "the camera is back with the player";
    EXPECT_FLOAT_EQ(granny->hpPercent(), hp - 20.f);
    EXPECT_FALSE(mower->InUse);
    EXPECT_EQ(AnalyticsCount("PRANK_COMPLETE_LawnMower"), completed + 1);
    EXPECT_TRUE(mower->listFlower.front().Get()->activeSelf()) << "the reset shows the flowers again";
  }
}

}  // namespace

// Father of the real Game scene fighting back, under scripted input, read back from the lines the
// game journals: a hit makes him chase the player and slap it; a player who climbs to the roof is
// stoned while out of reach and laughed at; at zero health his raged form hunts the player until
// it dies and then gives him back.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/paths.hpp"
#include "game/family/father.hpp"
#include "game/player/player.hpp"
#include "game/player/player_stat.hpp"
#include "tests/support/test_world.hpp"
#include "tests/support/timed_log.hpp"

namespace {

using Line = test_support::TimedLine;

class PursuitRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    bindings_ = engine::input::InputBindings::Load(engine::platform::AssetPath("settings/input.json"), &error);
    ASSERT_TRUE(bindings_) << error;
    input_ = std::make_unique<engine::input::InputSystem>(w.world, *bindings_);
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    w.StepFrames(1);
    player = game::ScenePlayer();
    father = test_support::Find<game::Father>(w.world);
    ASSERT_TRUE(player && father);
    log_ = std::make_unique<test_support::TimedLog>();
    start_ = w.world.time().time;
  }
  void Script(const std::string& fixture) {
    std::string error;
    auto script = engine::input::InputScript::Load(test_support::SourcePath("tests/e2e/fixtures/" + fixture), &error);
    ASSERT_TRUE(script) << error;
    input_->SetScript(std::move(*script));
  }
  double now() const { return w.world.time().time - start_; }
  // Runs until `until` s after the start, calling `each` every frame.
  void RunTo(double until, const std::function<void()>& each = {}) {
    while (now() < until) {
      w.StepFrames(1);
      log_->Take(now(), lines);
      if (each) each();
    }
  }
  double First(const std::string& text, double after = 0) const {
    for (const Line& l : lines)
      if (l.t >= after && l.text.find(text) != std::string::npos) return l.t;
    return -1;
  }
  int Count(const std::string& text, double after = 0, double before = 1e9) const {
    int n = 0;
    for (const Line& l : lines) n += l.t >= after && l.t < before && l.text.find(text) != std::string::npos;
    return n;
  }
  std::string Dump(const std::string& who) const {
    std::string out;
    for (const Line& l : lines)
      if (l.text.find(who) != std::string::npos || l.text.rfind("player:", 0) == 0)
        out += std::to_string(l.t) + " " + l.text + "\n";
    return out;
  }

  test_support::TestWorld w{test_support::NoSceneOptions()};
  game::Player* player = nullptr;
  game::Father* father = nullptr;
  std::vector<Line> lines;

 private:
  std::optional<engine::input::InputBindings> bindings_;
  std::unique_ptr<engine::input::InputSystem> input_;
  std::unique_ptr<test_support::TimedLog> log_;  // from the first frame on
  double start_ = 0;
};

// The player's hands are not in this build: the hit is the thrown prop's reaction as it ends, the
// angry pose and then the chase.
TEST_F(PursuitRun, AHitFatherChasesThePlayerAcrossTheLawnAndSlapsIt) {
  Script("pursuit_walk_away.json");
  RunTo(1.0);
  father->StopAllRoutines();
  father->StartRoutine(father->IEAngry([f = father] { f->ChasePlayer(); }));
  const float hp = player->playerStat->hp();
  RunTo(40.0);
  const double chase = First("activity Bố: BeHitted -> ChasePlayer");
  ASSERT_GT(chase, 0) << Dump("Bố");
  const double slap = First("slap Bố: hits the player", chase);
  ASSERT_GT(slap, chase) << Dump("Bố");
  EXPECT_GT(slap - chase, 2.0) << "the player walked away first";
  EXPECT_FLOAT_EQ(player->playerStat->hp(), hp - father->dameToPlayer) << "one slap";
  EXPECT_GT(First("activity Bố: Attack ->", slap), slap) << "back to his routine after the slap";
}

// The house's flat roof has its stairs and a climb link: a pursuer follows the player up, and
// the pursuit ends with the laugh at its time limit if it does not get there first.
TEST_F(PursuitRun, FatherFollowsThePlayerUpToTheRoofAndGivesUpWithALaughAtHisTimeLimit) {
  // Only Father: the others' days (a teasing grandparent in the monkey's scripted path, Mother
  // calling him to talk) are not under test.
  w.world.ForEachObject([&](engine::GameObject& go) {
    if (auto* npc = go.GetComponent<game::NPC>(); npc && npc != father) go.SetActive(false);
  });
  // He waits on the east lawn, out of the monkey's way to the pond and the wall.
  father->StopAllRoutines();
  father->SetActiveAgent(false);
  father->isMoving = false;
  father->agent()->Warp({12.f, 0.f, 5.f});
  father->transform().SetPosition({12.f, 0.f, 5.f});
  Script("pursuit_roof.json");
  RunTo(17.5);
  father->StopAllRoutines();
  // Wherever his routine took him (some days the pond), the chase starts on the east lawn.
  if (father->IsSwimming()) father->SetIsSwimming(false);
  father->isMoving = false;
  father->agent()->Warp({12.f, 0.f, 5.f});
  father->transform().SetPosition({12.f, 0.f, 5.f});
  father->StartRoutine(father->IEAngry([f = father] { f->ChasePlayer(); }));
  float highest = 0.f;
  const int anger = player->playerStat->angry();
  RunTo(40.0, [&] { highest = std::max(highest, father->transform().position().y); });
  const double chase = First("activity Bố: BeHitted -> ChasePlayer");
  const double roof = First("player: on the roof", chase);
  ASSERT_GT(roof, chase) << Dump("Bố");
  const double gaveUp = First("pursuit Bố: gives up after 15 s", roof);
  ASSERT_GT(gaveUp, roof) << Dump("Bố");
  EXPECT_NEAR(gaveUp - chase, 15.0, 0.05);
  EXPECT_GT(highest, 2.5f) << "he went up after the player";
  EXPECT_EQ(Count("slap Bố", chase), 0);
  EXPECT_GE(player->playerStat->angry(), anger + 3) << "the laugh raises the player's anger";
  EXPECT_GT(First("activity Bố: Ready -> ", gaveUp), 0) << "back to his routine";
}

TEST_F(PursuitRun, FatherAtZeroHealthTurnsIntoHisRagedFormWhichHuntsThePlayerToDeathAndGivesHimBack) {
  Script("pursuit_walk_away.json");
  RunTo(1.0);
  father->AddHP(-100);
  RunTo(90.0);
  const double rage = First("form Bố: Bố giận takes over");
  ASSERT_GT(rage, 2.9) << Dump("Bố");
  const double firstSlap = First("slap Bố giận: hits the player", rage);
  ASSERT_GT(firstSlap, rage) << Dump("Bố");
  EXPECT_GE(Count("slap Bố giận: hits the player"), 2) << "it slaps, waits and hunts again";
  const double back = First("form Bố giận: Bố comes back", firstSlap);
  ASSERT_GT(back, firstSlap) << Dump("Bố");
  EXPECT_TRUE(player->isDead());
  EXPECT_TRUE(father->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(father->hpPercent(), 100);
}

}  // namespace

// The monkey's tour of the real Game scene under a scripted input, read back from the log lines
// the game journals: it walks from its start to the pond and swims, climbs a house wall to the
// roof, jumps down, turns into the gorilla and is the monkey again 30 s later.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/scene_loader.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/paths.hpp"
#include "game/player/player.hpp"
#include "game/player/player_stat.hpp"
#include "game/characters/npc.hpp"
#include "tests/support/test_world.hpp"
#include "tests/support/timed_log.hpp"

namespace {

using Line = test_support::TimedLine;

TEST(PlayerTourTest, WalksToThePondSwimsClimbsToTheRoofJumpsDownAndIsTheGorillaForThirtySeconds) {
  test_support::TestWorld w(test_support::NoSceneOptions());
  std::string error;
  auto bindings = engine::input::InputBindings::Load(engine::platform::AssetPath("settings/input.json"), &error);
  ASSERT_TRUE(bindings) << error;
  engine::input::InputSystem input(w.world, *bindings);
  ASSERT_TRUE(engine::data::LoadScene("Game").ok);
  // The tour is the player's own: the household stays out of its scripted path (a character
  // stopping on the way to tease the monkey would turn it off the route).
  w.world.ForEachObject([](engine::GameObject& go) {
    if (go.GetComponent<game::NPC>()) go.SetActive(false);
  });
  auto script = engine::input::InputScript::Load(test_support::SourcePath("tests/e2e/fixtures/player_tour.json"), &error);
  ASSERT_TRUE(script) << error;
  input.SetScript(std::move(*script));

  auto log = std::make_unique<test_support::TimedLog>();
  std::vector<Line> lines;
  game::Player* player = game::ScenePlayer();
  ASSERT_NE(player, nullptr);
  const double start = w.world.time().time;
  auto now = [&] { return w.world.time().time - start; };
  while (now() < 70.0) {
    w.StepFrames(1);
    log->Take(now(), lines);
    // No prank of the tour fills the anger meter: the meter is filled as a prank would.
    if (std::abs(now() - 32.0) < 0.011) player->playerStat->angry(100);
  }
  log.reset();

  auto first = [&](const std::string& text, double after = 0) -> double {
    for (const Line& l : lines)
      if (l.t >= after && l.text == text) return l.t;
    return -1;
  };
  const double swims = first("player: swims");
  ASSERT_GT(swims, 0) << "reached the pond";
  const double climbs = first("player: starts climbing", swims);
  ASSERT_GT(climbs, swims) << "climbed a house wall after the swim";
  const double vault = first("player: vaults over the top of a wall", climbs);
  const double roof = first("player: on the roof", climbs);
  ASSERT_GT(vault, climbs);
  ASSERT_GT(roof, vault) << "over the top and onto the roof";
  const double jump = first("player: jumps", roof);
  const double offRoof = first("player: off the roof", jump);
  ASSERT_GT(jump, roof);
  ASSERT_GT(offRoof, jump) << "jumped down";
  const double windUp = first("player: winding up to the gorilla", offRoof);
  const double gorilla = first("player: form gorilla", windUp);
  const double monkey = first("player: form monkey", gorilla);
  ASSERT_GT(windUp, offRoof);
  EXPECT_NEAR(gorilla - windUp, 1.6, 0.05);
  EXPECT_NEAR(monkey - gorilla, 30.0, 0.05);
  EXPECT_FALSE(player->isGorilla());
  EXPECT_EQ(player->playerStat->angry(), 0);
  EXPECT_LT(player->transform().position().y, 0.2f) << "back on the lawn";
}

}  // namespace

// The monkey's first-person walk into the house under a scripted input, read back from the log
// lines the game journals: it opens the front door from the porch, walks down the hall, turns to
// the kitchen door a metre away and opens it with the hand button.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/scene_loader.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/paths.hpp"
#include "game/characters/npc.hpp"
#include "game/player/player.hpp"
#include "tests/support/test_world.hpp"
#include "tests/support/timed_log.hpp"

namespace {

using Line = test_support::TimedLine;

TEST(HallDoorRunTest, OpensTheFrontDoorWalksDownTheHallAndOpensTheKitchenDoorAMetreAhead) {
  test_support::TestWorld w(test_support::NoSceneOptions());
  std::string error;
  auto bindings = engine::input::InputBindings::Load(engine::platform::AssetPath("settings/input.json"), &error);
  ASSERT_TRUE(bindings) << error;
  engine::input::InputSystem input(w.world, *bindings);
  ASSERT_TRUE(engine::data::LoadScene("Game").ok);
  // The walk is the player's own: nobody of the household opens a door or stands in the hall.
  w.world.ForEachObject([](engine::GameObject& go) {
    if (go.GetComponent<game::NPC>()) go.SetActive(false);
  });
  auto script =
      engine::input::InputScript::Load(test_support::SourcePath("tests/e2e/fixtures/hall_kitchen_door.json"), &error);
  ASSERT_TRUE(script) << error;
  input.SetScript(std::move(*script));

  auto log = std::make_unique<test_support::TimedLog>();
  std::vector<Line> lines;
  game::Player* player = game::ScenePlayer();
  ASSERT_NE(player, nullptr);
  const double start = w.world.time().time;
  auto now = [&] { return w.world.time().time - start; };
  glm::vec3 openedFrom{0.f};
  while (now() < 7.0) {
    w.StepFrames(1);
    const size_t before = lines.size();
    log->Take(now(), lines);
    for (size_t i = before; i < lines.size(); ++i)
      if (lines[i].text == "door Cửa nhà bếp: opens") openedFrom = player->transform().position();
  }
  log.reset();

  auto first = [&](const std::string& text, double after = 0) -> double {
    for (const Line& l : lines)
      if (l.t >= after && l.text == text) return l.t;
    return -1;
  };
  const double front = first("quest: Dùng:Cửa chính");
  ASSERT_GT(front, 0) << "the front door is used from the porch";
  EXPECT_GE(first("door Cửa chính: opens"), front);
  const double kitchen = first("quest: Dùng:Cửa nhà bếp", front);
  ASSERT_GT(kitchen, front) << "the kitchen door is aimed at and used from the hall";
  EXPECT_GE(first("door Cửa nhà bếp: opens", kitchen), kitchen);
  // From the hall, inside the front door, about a metre from the kitchen door's leaf.
  EXPECT_LT(openedFrom.x, 9.5f);
  EXPECT_NEAR(openedFrom.z, -1.f, 0.2f);
  EXPECT_NEAR(openedFrom.x, 5.f, 0.3f);
}

}  // namespace

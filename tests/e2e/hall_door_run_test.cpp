// The monkey's first-person walk into the house under a scripted input, read back from the log
// lines the game journals: it opens the front door from the porch, walks down the hall, turns to
// the kitchen door a metre away and opens it with the hand button.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_script.hpp"
#include "game/characters/npc.hpp"
#include "tests/e2e/input_run.hpp"

namespace {

TEST(HallDoorRunTest, OpensTheFrontDoorWalksDownTheHallAndOpensTheKitchenDoorAMetreAhead) {
  e2e::InputRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  // The walk is the player's own: nobody of the household opens a door or stands in the hall.
  run.w.world.ForEachObject([](engine::GameObject& go) {
    if (go.GetComponent<game::NPC>()) go.SetActive(false);
  });
  auto script =
      engine::input::InputScript::Load(test_support::SourcePath("tests/e2e/fixtures/hall_kitchen_door.json"), &error);
  ASSERT_TRUE(script) << error;
  run.input->SetScript(std::move(*script));

  glm::vec3 openedFrom{0.f};
  while (run.now() < 7.0) {
    const size_t before = run.lines.size();
    run.Step();
    for (size_t i = before; i < run.lines.size(); ++i)
      if (run.lines[i].text == "door Cửa nhà bếp: opens") openedFrom = run.pos();
  }
  run.log.reset();

  const double front = run.First("quest: Dùng:Cửa chính");
  ASSERT_GT(front, 0) << "the front door is used from the porch";
  EXPECT_GE(run.First("door Cửa chính: opens"), front);
  const double kitchen = run.First("quest: Dùng:Cửa nhà bếp", front);
  ASSERT_GT(kitchen, front) << "the kitchen door is aimed at and used from the hall";
  EXPECT_GE(run.First("door Cửa nhà bếp: opens", kitchen), kitchen);
  // From the hall, inside the front door, about a metre from the kitchen door's leaf.
  EXPECT_LT(openedFrom.x, 9.5f);
  EXPECT_NEAR(openedFrom.z, -1.f, 0.2f);
  EXPECT_NEAR(openedFrom.x, 5.f, 0.3f);
}

}  // namespace

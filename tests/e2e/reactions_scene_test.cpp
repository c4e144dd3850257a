// The reactions scene from its start to its end: Father plays every reaction entry in turn, each
// announced in the log, and nothing is logged as an error on the way.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/scene_loader.hpp"
#include "game/characters/npc.hpp"
#include "game/demo/reactions_demo.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/test_world.hpp"

namespace {

// The scene runs by itself. The test gives no input, steps the world through it, then judges by
// the lines logged and by the state the demo component is left in.
TEST(ReactionsSceneTest, FatherPlaysEveryEntryToTheEndWithoutAnError) {
  test_support::TestWorld w(test_support::NoSceneOptions());
  // Created before the scene is loaded, so that errors logged during loading count against the run
  // too.
  test_support::LogCapture log;
  ASSERT_TRUE(engine::data::LoadScene("Reactions").ok);
  w.StepFrames(1);
  game::ReactionsDemo* demo = nullptr;
  // The demo is found by its component, not by an object's name. The pointer stays null when the
  // scene has none, and the ASSERT below then stops the test before it is read.
  w.world.ForEachObject([&](engine::GameObject& go) {
    if (auto* d = go.GetComponent<game::ReactionsDemo>()) demo = d;
  });
  ASSERT_NE(demo, nullptr);
  // This has to cover all twenty entries: 120 / 20 leaves 6 s for each on average. A demo that
  // takes longer misses the "done" line below.
  w.StepSeconds(120);
  EXPECT_TRUE(log.Has("reactions demo: done"));
  const std::vector<std::string> entries = {
      "Hit",       "HitWithMultiple", "HitBySnowball",  "HitBySnowball + Hit", "StartHitByWater", "StartLaserHit",
      "BeFired",   "BeeHitted",       "HitByDiscoBall", "HitByBubble",         "AddBalloon",      "BeGrab",
      "Startle",   "SlowDown",        "BeScale",        "BePushBack",          "BeVomit",         "HitByShit",
      "Campuchia", "HitByExplosion"};
  for (const std::string& entry : entries) EXPECT_TRUE(log.Has("reactions demo: " + entry)) << entry;
  // Each entry took the hit: the character logs the reaction it starts.
  const std::vector<std::string> reactions = {"Hit 10",          "HitWithMultiple 4x5",
                                              "HitBySnowball",   "the ice shatters",
                                              "StartHitByWater", "StartLaserHit",
                                              "BeFired",         "BeeHitted",
                                              "HitByDiscoBall",  "HitByBubble",
                                              "AddBalloon",      "the balloon pops",
                                              "BeGrab",          "released from the grab",
                                              "lands",           "Startle",
                                              "SlowDown",        "BeScale up",
                                              "BeScale down",    "BeVomit",
                                              "HitByShit",       "Campuchia",
                                              "HitByExplosion"};
  for (const std::string& reaction : reactions) EXPECT_TRUE(log.Has("reaction Bố: " + reaction)) << reaction;
  // Goes through the whole capture, so one error line from anywhere in the run fails the test and
  // is shown.
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    EXPECT_EQ(line.find("[critical]"), std::string::npos) << line;
  }
  // No entry is current any more once the demo has finished.
  EXPECT_EQ(demo->current, -1);
  game::NPC* father = demo->target.Get();
  ASSERT_NE(father, nullptr);
  EXPECT_FLOAT_EQ(father->hpPercent(), father->maxHP) << "each entry ends with the member put back whole";
}

}  // namespace

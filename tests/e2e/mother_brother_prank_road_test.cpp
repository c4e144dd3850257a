// The rake for Mother and the rock ball for Brother through the real Game scene, read back from
// outside as the banana peel's road is: the analytics events, the quest messages and the
// journalled log lines, from the pick-up to the quest message of the prank, and on to the chase,
// the 20 health off the victim and the 2 experience for the player.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/quest/message_system.hpp"
#include "game/core/interaction/place_to_put.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/prefs.hpp"
#include "game/family/brother.hpp"
#include "game/family/mother.hpp"
#include "tests/support/ordered_lines.hpp"
#include "tests/support/test_world.hpp"
#include "tests/support/timed_log.hpp"

namespace {

using test_support::Find;

struct MotherBrotherRoad {
  const char* name;
  const char* item;
  const char* spot;
  std::vector<std::string> steps;  // in order; a '*' matches any text there
  const char* victim;              // the victim's object name
  const char* pranked;             // its activity when the prank-done sequence makes it chase
};

const MotherBrotherRoad kMotherBrotherRoads[] = {
    {"Rake",
     "Cào",
     "Cào Pos",
     {"analytics PRANK_PICK_Rake", "quest Nhặt:Cào", "quest Tương tác:Cào Pos Cào", "analytics PRANK_INTERACT_Rake",
      "prank Rake: camera Cam Prank Rake in, Mẹ starts", "activity Mẹ: * -> Rake", "arrival Mẹ: Rake",
      "arrival Mẹ: Rake", "prank Mẹ: the rake hits her", "activity Mẹ: Rake -> BeHitted", "quest Prank:Rake",
      "analytics PRANK_COMPLETE_Rake"},
     "Mẹ",
     "BeHitted"},
    {"Rockball",
     "Rock_Ball",
     "RockPos",
     {"analytics PRANK_PICK_Rockball", "quest Nhặt:Rock_Ball", "quest Tương tác:RockPos Rock_Ball",
      "analytics PRANK_INTERACT_Rockball", "prank Rockball: camera Cam Prank Rockball in, Anh trai starts",
      "activity Anh trai: * -> KickRockball", "arrival Anh trai: KickRockball", "prank Anh trai: kicks the rock",
      "quest Prank:Rockball", "analytics PRANK_COMPLETE_Rockball"},
     "Anh trai",
     "KickRockball"},
};

class MotherBrotherPrankRoadTest : public ::testing::TestWithParam<const MotherBrotherRoad*>,
                                   protected test_support::TestWorld {
 protected:
  MotherBrotherPrankRoadTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    const engine::data::LoadStatus loaded = engine::data::LoadScene("Game");
    ASSERT_TRUE(loaded.ok) << loaded.message;
    log = std::make_unique<test_support::TimedLog>();
    for (const char* name : {"Nhặt", "Tương tác", "Prank"})
      engine::quest::Messages(world).AddListener(name, "", [this](const engine::quest::MessageArgs& a) {
        Flush();
        lines.push_back({world.time().time, "quest " + a.message + ":" + a.parameter});
      });
    StepFrames(2);
  }
  void TearDown() override {
    log.reset();
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / test_support::kFrameDt + 0.5); ++i) {
      StepFrames(1);
      Flush();
    }
  }
  void Flush() {
    log->Take(world.time().time, lines);
    const auto& events = sim().AnalyticsNames();
    for (size_t k = seenEvents; k < events.size(); ++k) lines.push_back({world.time().time, "analytics " + events[k]});
    seenEvents = events.size();
  }
  // Each step after the one before it; the time of the last one, or -1.
  double Expect(const std::vector<std::string>& steps, double at) {
    return test_support::ExpectInOrder(lines, steps, at, [this] { return Dump(); });
  }
  std::string Dump() const {
    std::string out;
    for (const auto& l : lines)
      if (!l.text.starts_with("activity B") && !l.text.starts_with("arrival B") && !l.text.starts_with("activity Ch") &&
          !l.text.starts_with("arrival Ch") && !l.text.starts_with("activity Mè") && !l.text.starts_with("arrival Mè"))
        out += std::to_string(l.t) + " " + l.text + "\n";
    return out;
  }
  using Line = test_support::TimedLine;
  std::unique_ptr<test_support::TimedLog> log;
  size_t seenEvents = 0;
  std::vector<Line> lines;
};

// Up to the quest message and "PRANK_COMPLETE_": the prank-done sequence then makes the victim chase
// the player, which is not built.
TEST_P(MotherBrotherPrankRoadTest, TheRoadRunsFromThePickUpThroughTheVictimsRoutineToTheQuestMessage) {
  const MotherBrotherRoad& road = *GetParam();
  auto* item = Find<game::PrankPlaceableObject>(world, road.item);
  auto* spot = Find<game::PrankNeighbourPos>(world, road.spot);
  ASSERT_TRUE(item && spot);
  const double t0 = world.time().time;
  // The hands' part, as the hand button does it: take the item, then hand it to its spot.
  item->Catch();
  game::InteractableObject::SendMissionMessage(game::QuestText::Pick(item->name()));
  EXPECT_TRUE(spot->gameObject().activeSelf()) << "the spot shows while its item is held";
  Run(0.5);
  game::InteractableObject::SendMissionMessage(game::QuestText::Interact(spot->name(), item->name()));
  spot->InteractWith(item, [item] { item->Drop(glm::vec3(0.f, 0.f, 1.f), true, false); }, {}, {});
  const std::string done = "quest Prank:" + std::string(road.name);
  auto seen = [&] { return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text == done; }); };
  for (int i = 0; i < 3000 && !seen(); ++i) Run(test_support::kFrameDt);
  Run(0.5);
  EXPECT_GT(Expect(road.steps, t0), t0);
}

// The whole road: the victim chases the player, the camera comes back, the victim loses 20 health,
// the player gains 2 experience and the item goes home.
TEST_P(MotherBrotherPrankRoadTest, TheWholeRoadEndsWithTheChaseTwentyHealthLessAndTwoExperienceMore) {
  const MotherBrotherRoad& road = *GetParam();
  auto* item = Find<game::PrankPlaceableObject>(world, road.item);
  auto* spot = Find<game::PrankNeighbourPos>(world, road.spot);
  auto* victim = Find<game::NPC>(world, road.victim);
  ASSERT_TRUE(item && spot && victim);
  const int xp = game::Prefs::SAVE_XP();
  const float hp = victim->hpPercent();
  const double t0 = world.time().time;
  item->Catch();
  game::InteractableObject::SendMissionMessage(game::QuestText::Pick(item->name()));
  Run(0.5);
  game::InteractableObject::SendMissionMessage(game::QuestText::Interact(spot->name(), item->name()));
  spot->InteractWith(item, [item] { item->Drop(glm::vec3(0.f, 0.f, 1.f), true, false); }, {}, {});
  Run(30);
  const double done = Expect(road.steps, t0);
  ASSERT_GT(done, t0);
  const std::string who = road.victim;
  EXPECT_GT(Expect({"activity " + who + ": " + road.pranked + " -> ChasePlayer", "prank: camera back to the player",
                    "health " + who + ": 100 -> 80"},
                   done),
            done);
  EXPECT_FLOAT_EQ(victim->hpPercent(), hp - 20);
  EXPECT_EQ(game::Prefs::SAVE_XP(), xp + 2);
  EXPECT_FALSE(item->InUse);
  EXPECT_FALSE(victim->IsInPrankAction());
  EXPECT_FALSE(spot->camPrank.Get()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Pranks, MotherBrotherPrankRoadTest,
                         ::testing::Values(&kMotherBrotherRoads[0], &kMotherBrotherRoads[1]),
                         [](const ::testing::TestParamInfo<const MotherBrotherRoad*>& info) {
                           return std::string(info.param->name);
                         });

}  // namespace

// The road of one prank through the real Game scene, read back from outside: the analytics
// events, the quest messages, the journalled log lines and the saved values. The banana peel for
// Father, step by step, and the bone for the dog's chase round the seesaw.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/quest/message_system.hpp"
#include "game/characters/animals/animal.hpp"
#include "game/core/interaction/place_to_put.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/prefs.hpp"
#include "game/family/father.hpp"
#include "game/player/player.hpp"
#include "tests/support/test_world.hpp"

namespace {

template <class T>
T* Find(engine::World& world, const std::string& name) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found && go.name() == name) found = c;
  });
  return found;
}

struct Line {
  double t;
  std::string text;
};

class PrankRoadTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  PrankRoadTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    const engine::data::LoadStatus loaded = engine::data::LoadScene("Game");
    ASSERT_TRUE(loaded.ok) << loaded.message;
    sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8192);
    sink->set_pattern("%v");
    engine::Log().sinks().push_back(sink);
    for (const char* name : {"Nhặt", "Tương tác", "Prank"})
      engine::quest::Messages(world).AddListener(name, "", [this](const engine::quest::MessageArgs& a) {
        Flush();
        lines.push_back({world.time().time, "quest " + a.message + ":" + a.parameter});
      });
    StepFrames(2);
    father = Find<game::Father>(world, "Bố");
    dog = Find<game::Animal>(world, "Chó");
    ASSERT_TRUE(father && dog);
  }
  void TearDown() override {
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
  }
  // Steps `seconds`, collecting the log lines and the analytics events as they come.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / test_support::kFrameDt + 0.5);
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      Flush();
    }
  }
  // Takes in the log lines and analytics events that came since the last call.
  void Flush() {
    const std::vector<std::string> all = sink->last_formatted();
    for (size_t k = seenLog; k < all.size(); ++k) {
      std::string text = all[k];
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      lines.push_back({world.time().time, text});
    }
    seenLog = all.size();
    const auto& events = sim().AnalyticsNames();
    for (size_t k = seenEvents; k < events.size(); ++k) lines.push_back({world.time().time, "analytics " + events[k]});
    seenEvents = events.size();
  }
  // The time of the first line equal to `text` (or starting with it, with `prefix`) at or after
  // `after`; -1 when there is none.
  double First(const std::string& text, double after, bool prefix = false) const {
    for (const Line& l : lines)
      if (l.t >= after && (prefix ? l.text.starts_with(text) : l.text == text)) return l.t;
    return -1;
  }
  std::string Dump() const {
    std::string out;
    for (const Line& l : lines)
      if (!l.text.starts_with("activity M") && !l.text.starts_with("arrival M"))
        out += std::to_string(l.t) + " " + l.text + "\n";
    return out;
  }

  // The hands' part of the road: take the item, then hand it to the spot, as the hand button does.
  void TakeAndPlace(game::PrankPlaceableObject& item, game::PrankNeighbourPos& spot) {
    item.Catch();
    game::InteractableObject::SendMissionMessage(game::QuestText::Pick(item.name()));
    Run(0.5);
    game::InteractableObject::SendMissionMessage(game::QuestText::Interact(spot.name(), item.name()));
    spot.InteractWith(&item, [&item] { item.Drop(glm::vec3(0.f, 0.f, 1.f), true, false); }, {}, {});
  }

  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
  size_t seenLog = 0;
  size_t seenEvents = 0;
  std::vector<Line> lines;
  game::Father* father = nullptr;
  game::Animal* dog = nullptr;
};

// One prank's road for the table below: the item and its spot, then each step after the one
// before it, as the journal reads.
struct Road {
  const char* item;
  const char* spot;
  std::vector<std::string> steps;  // a trailing '*' matches the start of a line
};

const Road kBanana = {
    "Vỏ chuối",
    "Vỏ chuối Pos",
    {"analytics PRANK_PICK_BananaPeel", "quest Nhặt:Vỏ chuối", "quest Tương tác:Vỏ chuối Pos Vỏ chuối",
     "analytics PRANK_INTERACT_BananaPeel", "prank BananaPeel: camera Cam Prank BananaPeel in, Bố starts",
     "activity Bố: * -> BananaPeel", "prank Bố: slips on the banana peel", "activity Bố: BananaPeel -> BeHitted",
     "quest Prank:BananaPeel", "analytics PRANK_COMPLETE_BananaPeel"}};
const Road kBone = {"Cục xương",
                    "Cục xương Pos",
                    {"analytics PRANK_PICK_Bone", "quest Nhặt:Cục xương", "quest Tương tác:Cục xương Pos Cục xương",
                     "analytics PRANK_INTERACT_Bone", "prank Bone: camera Cam Prank Bone in, Bố starts",
                     "activity Bố: * -> Bone", "activity Bố: Bone -> RunAwayFromDog", "activity Chó: * -> Chasing",
                     "activity Chó: Chasing -> Ready", "prank Bố: the dog caught him",
                     "activity Bố: RunAwayFromDog -> BeHitted", "quest Prank:Bone", "analytics PRANK_COMPLETE_Bone"}};
// What follows every prank once its quest message is out: the chase, the camera, the health.
const std::vector<std::string> kPrankDone = {"activity Bố: BeHitted -> *", "prank: camera back to the player",
                                             "health Bố: 100 -> 80"};

class PrankRoadTable : public PrankRoadTest, public ::testing::WithParamInterface<const Road*> {
 protected:
  // Checks the steps in order from `at`; returns the time of the last one.
  double Expect(const std::vector<std::string>& steps, double at) {
    for (const std::string& step : steps) {
      const bool wild = step.find('*') != std::string::npos;
      double t = -1;
      if (!wild) {
        t = First(step, at);
      } else {
        const std::string head = step.substr(0, step.find('*'));
        const std::string tail = step.substr(step.find('*') + 1);
        for (const Line& l : lines)
          if (l.t >= at && l.text.starts_with(head) && l.text.ends_with(tail)) {
            t = l.t;
            break;
          }
      }
      EXPECT_GE(t, at) << "missing after t=" << at << ": " << step << "\n" << Dump();
      if (t < at) return -1;
      at = t;
    }
    return at;
  }
};

// The prank's road up to its quest message and "PRANK_COMPLETE_", which go out before the 1 s
// transition that ends in the chase.
TEST_P(PrankRoadTable, TheRoadRunsFromThePickUpToTheQuestMessage) {
  const Road& road = *GetParam();
  auto* item = Find<game::PrankPlaceableObject>(world, road.item);
  auto* spot = Find<game::PrankNeighbourPos>(world, road.spot);
  ASSERT_TRUE(item && spot);
  const double t0 = world.time().time;
  TakeAndPlace(*item, *spot);
  // Until the quest message: the prank-done transition then still has most of its second to go.
  for (int i = 0; i < 2000 && First("quest Prank:", t0, true) < 0; ++i) Run(test_support::kFrameDt);
  Run(0.5);
  EXPECT_GT(Expect(road.steps, t0), t0);
  EXPECT_TRUE(item->InUse) << "busy until the prank-done sequence frees it";
  EXPECT_TRUE(spot->camPrank.Get()->activeSelf()) << "the prank camera stays until the sequence";
}

// The whole road: the prank-done sequence makes Father chase the player, which is not built yet
// (it stops the run with a "not built yet" error). Enable once the chase is in.
TEST_P(PrankRoadTable, DISABLED_TheWholeRoadEndsWithTheChaseTwentyHealthLessTwoExperienceMoreAndTheItemHome) {
  const Road& road = *GetParam();
  auto* item = Find<game::PrankPlaceableObject>(world, road.item);
  auto* spot = Find<game::PrankNeighbourPos>(world, road.spot);
  ASSERT_TRUE(item && spot);
  const int xp = game::Prefs::SAVE_XP();
  const float hp = father->hpPercent();
  const double t0 = world.time().time;
  TakeAndPlace(*item, *spot);
  Run(30);
  const double done = Expect(road.steps, t0);
  ASSERT_GT(done, t0);
  EXPECT_GT(Expect(kPrankDone, done), done);
  EXPECT_FLOAT_EQ(father->hpPercent(), hp - 20);
  EXPECT_EQ(game::Prefs::SAVE_XP(), xp + 2);
  EXPECT_LT(glm::distance(item->transform().position(), item->defaultPos), 1e-3f) << "the item is back at its start";
  EXPECT_FALSE(item->InUse);
  EXPECT_FALSE(father->IsInPrankAction());
  EXPECT_FALSE(spot->camPrank.Get()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Pranks, PrankRoadTable, ::testing::Values(&kBanana, &kBone),
                         [](const ::testing::TestParamInfo<const Road*>& info) {
                           return std::string(info.param == &kBanana ? "BananaPeel" : "Bone");
                         });

}  // namespace

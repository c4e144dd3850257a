/*
 * Drives a QuestContainer without a scene, mostly on two small missions built as JSON. Messages
 * and counters go in through the fixture's own objects, and the hooks record what comes out:
 * marker moves, completions, mission numbers and the skip button. Time passes only through Tick,
 * which also carries a skip forward one node at a time and runs the two-second wait between
 * missions. The last test leaves the built missions aside and has the container read quest files
 * through an asset overlay.
 */
#include "game/ui/quest/quest_container.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/platform/paths.hpp"
#include "engine/quest/quest_loader.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using engine::quest::NodeState;
using engine::quest::QuestState;
using nlohmann::json;

json Msg(const std::string& message, const std::string& parameter) {
  return {{"kind", "message"}, {"message", message}, {"parameter", parameter}};
}
// Mode "all" asks for every condition in the list. The same shape serves for completing a step and
// for undoing it.
json Set(std::vector<json> conds) { return {{"mode", "all"}, {"conditions", conds}}; }
// Links are written at both ends, so a step's parent must list it among its children and its child
// must name it as parent. The target is the text the marker hook receives while the step is
// current.
json QuestStep(const std::string& id, const std::string& parent, const std::string& child, const std::string& target,
               json conds) {
  return {{"id", id},         {"type", "condition"}, {"parents", {parent}}, {"children", {child}},
          {"target", target}, {"conds", conds}};
}

// Missions 1 and 2: pick the pen, give it to the notebook, scribble (dropping the pen undoes the
// first step), with a failure branch, listed first, when the notebook burns; mission 2 is met by holding anything.
json Mission(int n) {
  // Only 2 is special; another number gets the pen mission with that number as its id.
  if (n == 2)
    return {{"id", "2"},
            {"title", "Hold"},
            {"reward", 5},
            {"xp", 1},
            {"nodes",
             {{{"id", "start"}, {"type", "start"}, {"children", {"hold"}}},
              QuestStep("hold", "start", "done", "",
                        Set({{{"kind", "counter"}, {"quest", "Player"}, {"counter", "Carrying"}, {"value", 1}}})),
              {{"id", "done"}, {"type", "success"}, {"parents", {"hold"}}}}}};
  json pick = QuestStep("pick", "start", "give", "Bút bi", Set({Msg("Nhặt", "Bút bi")}));
  // This is the one step that can be undone: the drop message makes it active again after it was
  // met.
  pick["UncompleteConds"] = Set({Msg("Vứt", "Bút bi")});
  return {{"id", std::to_string(n)},
          {"title", "PenBook"},
          {"reward", 100},
          {"xp", 40},
          {"nodes",
           {{{"id", "start"}, {"type", "start"}, {"children", {"burn", "pick"}}},
            QuestStep("burn", "start", "lost", "", Set({Msg("Đốt", "Vở ghi")})),
            {{"id", "lost"}, {"type", "failure"}, {"parents", {"burn"}}},
            pick,
            QuestStep("give", "pick", "draw", "Vở ghi", Set({Msg("Tương tác", "Vở ghi Bút bi")})),
            QuestStep("draw", "give", "done", "Vở ghi", Set({Msg("Vẽ bậy", "Vở ghi")})),
            {{"id", "done"}, {"type", "success"}, {"parents", {"draw"}}}}}};
}

// The member order matters: flow holds pointers to messages, counters and journal, so they are
// declared before it, which builds them first and destroys them last.
struct Flow : ::testing::Test {
  engine::quest::MessageSystem messages;
  engine::quest::QuestCounters counters;
  engine::quest::QuestJournal journal{"Player"};
  std::vector<std::string> seen;  // what a player would see, in order
  int money = 0, xp = 0, number = 1;
  bool skipShown = false;
  // The hooks are given by position: marker, completion, mission number, skip button, all done.
  // The last two are left empty.
  game::QuestContainer flow{{&messages, &counters, &journal},
                            journal,
                            {[this](const std::string& t) { seen.push_back("marker " + t); },
                             [this](const engine::quest::Quest& q) {
                               // Rewards are added up, not assigned, so a mission paid twice would
                               // show as 200 money instead of 100.
                               money += q.reward();
                               xp += q.xp();
                               seen.push_back("completed " + q.id);
                             },
                             [this](int n) { number = n; },
                             [this](bool v) { skipShown = v; },
                             [this](int n) { seen.push_back("all done at " + std::to_string(n)); },
                             {},
                             {}}};

  void SetUp() override {
    // Replaces the source of the missions. A null quest for numbers above 2 is how the end of the
    // chain is told.
    flow.assets = [](int n) -> std::unique_ptr<engine::quest::Quest> {
      if (n > 2) return nullptr;
      engine::data::LoadStatus status;
      return engine::quest::LoadQuest(Mission(n), "quests/" + std::to_string(n) + ".json", status);
    };
  }
  void Send(const std::string& m, const std::string& p) { messages.SendMessage(nullptr, m, p); }
  // Needs a mission in flow.quest, which is null once all missions are done.
  NodeState State(const char* node) const { return flow.quest->node(node)->state(); }
};

TEST_F(Flow, AStepUndoneSetsTheLaterStepsInactiveAndMovesTheMarkerBack) {
  flow.SetQuest(1);
  Send("Nhặt", "Bút bi");
  Send("Tương tác", "Vở ghi Bút bi");
  ASSERT_EQ(State("draw"), NodeState::Active);
  // Emptied so that the last entry checked below can only come from the drop.
  seen.clear();
  Send("Vứt", "Bút bi");
  EXPECT_EQ(State("pick"), NodeState::Active);
  EXPECT_EQ(State("give"), NodeState::Inactive);
  EXPECT_EQ(State("draw"), NodeState::Inactive);
  EXPECT_EQ(seen.back(), "marker Bút bi");
  // Re-done, the steps follow again and the mission completes.
  Send("Nhặt", "Bút bi");
  Send("Tương tác", "Vở ghi Bút bi");
  Send("Vẽ bậy", "Vở ghi");
  // Only the last two entries are compared, since redoing the steps has put marker moves before
  // them.
  EXPECT_EQ(std::vector<std::string>(seen.end() - 2, seen.end()),
            (std::vector<std::string>{"marker ", "completed 1"}));  // the marker hidden, then the pay
  EXPECT_FALSE(skipShown);                                          // nothing to skip in the wait for the next mission
}

TEST_F(Flow, ASkipWalksOnlyTheSuccessPathOneNodePerFrameAndPaysOnceThenTheNextMissionComesAfterTwoSeconds) {
  flow.SetQuest(1);
  Send("Nhặt", "Bút bi");
  ASSERT_TRUE(skipShown);
  // The pen is already picked, so the skip starts in the middle of the mission with give, draw and
  // done still ahead.
  flow.Skip();
  EXPECT_FALSE(skipShown);
  int frames = 0;
  // The limit of 20 ends the loop even if the skip never finishes; the state check after it then
  // fails.
  while (flow.skipping() && frames < 20) {
    // A zero step advances the skip by a node but uses up none of the two-second wait, which keeps
    // the 1.9 and 0.2 below exact.
    flow.Tick(0.0f);
    ++frames;
    EXPECT_LE(std::count(seen.begin(), seen.end(), "completed 1"), 1);
  }
  EXPECT_EQ(flow.quest->state(), QuestState::Successful);
  EXPECT_EQ(State("burn"), NodeState::Active);  // the failure branch is left alone
  EXPECT_EQ(State("lost"), NodeState::Inactive);
  EXPECT_GE(frames, 3);  // give, draw, done: one a frame
  EXPECT_EQ(money, 100);
  EXPECT_EQ(xp, 40);
  // In the wait the skip button is hidden and a press does nothing.
  EXPECT_FALSE(skipShown);
  // Pressed after completion: a second skip would pay again, and money would no longer be 100.
  flow.Skip();
  flow.Tick(1.9f);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(money, 100);
  // 1.9 + 0.2 = 2.1 s, just past the wait, while 1.9 alone must still leave mission 1 in place.
  flow.Tick(0.2f);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(flow.ID, 2);
}

// The counter is set before the mission starts and does not change afterwards, so the step has to
// be checked against the current value at the start, not only on a change.
TEST_F(Flow, AStepMetWhileTheMissionIsGivenIsSeen) {
  counters.Set("Player", "Carrying", 1);  // the player already holds something
  flow.SetQuest(2);
  EXPECT_EQ(flow.quest->state(), QuestState::Successful);
  EXPECT_EQ(money, 5);
  EXPECT_FALSE(skipShown);
  // Exactly two seconds already end the wait. Mission 3 does not exist, so its number is reported,
  // the quest becomes null and the all-done hook runs.
  flow.Tick(2.0f);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(flow.quest, nullptr);
  EXPECT_EQ(seen.back(), "all done at 3");
  EXPECT_FALSE(skipShown);
}

// Past the last shipped mission the chain is done, which is no fault and logs none; a mission file
// that is there but cannot be read is one, and says why.
TEST(QuestContainerFiles, PastTheLastMissionIsAllDoneQuietlyWhileABrokenMissionFileIsAnError) {
  // The process id in the name keeps test runs at the same time out of each other's directory.
  const std::filesystem::path overlay =
      std::filesystem::path(testing::TempDir()) / ("larkwood_quest_files_" + std::to_string(getpid()));
  std::filesystem::create_directories(overlay / "quests");
  // The text breaks off inside the nodes array, so the file exists but cannot be parsed.
  std::ofstream(overlay / "quests" / "900.json") << "{\"id\": \"900\", \"nodes\": [";
  engine::platform::SetAssetOverlay(overlay);
  // Counts the missions numbered without a gap from 1, so last + 1 is the first number with no
  // file.
  int last = 0;
  while (std::filesystem::exists(engine::platform::AssetPath("quests/" + std::to_string(last + 1) + ".json"))) ++last;
  ASSERT_GE(last, 1);
  struct Case {
    int number;
    bool error;
  };
  for (const Case c : {Case{last + 1, false}, Case{900, true}}) {
    SCOPED_TRACE(c.number);
    engine::quest::MessageSystem messages;
    engine::quest::QuestCounters counters;
    engine::quest::QuestJournal journal{"Player"};
    std::vector<int> allDone;
    game::QuestContainer::Hooks hooks;
    hooks.allDone = [&](int n) { allDone.push_back(n); };
    game::QuestContainer flow{{&messages, &counters, &journal}, journal, std::move(hooks)};
    test_support::LogCapture log;
    flow.SetQuest(c.number);
    EXPECT_EQ(flow.quest, nullptr);
    // Both cases end the chain, and the hook is called once with the number asked for; only the
    // log tells them apart.
    EXPECT_EQ(allDone, std::vector<int>{c.number});
    EXPECT_FALSE(log.Has("[warning]")) << log.out.str();
    EXPECT_EQ(log.Has("[error]"), c.error) << log.out.str();
    EXPECT_EQ(log.Has("quests/900.json"), c.error) << log.out.str();
  }
  // The overlay applies to the whole process, so it is reset before its directory is deleted and
  // later tests do not look there.
  engine::platform::SetAssetOverlay({});
  std::filesystem::remove_all(overlay);
}

}  // namespace

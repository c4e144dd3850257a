/*
 * Runs a small quest from JSON through its whole life: loading, copying into a journal, starting,
 * advancing by messages, ending, and saving its state as bytes. The fixture holds the message
 * system, counters and journal that a started quest works with, and the tests drive it by sending
 * messages and reading node states. Loader tests spoil one part of the valid JSON at a time and
 * check the reported place. Record tests write a quest's state and read it into another quest
 * built from the same or a slightly different description.
 */
#include "engine/quest/quest.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/quest/quest_loader.hpp"
#include "engine/quest/quest_record.hpp"

namespace {

using namespace engine::quest;
using nlohmann::json;

// Builds the JSON of a condition that waits for this message with this parameter.
json Msg(const std::string& message, const std::string& parameter) {
  return {{"kind", "message"}, {"message", message}, {"parameter", parameter}};
}
// Wraps conditions in a set with mode "all", the form used for both "conds" and "UncompleteConds".
json Set(std::vector<json> conds) { return {{"mode", "all"}, {"conditions", conds}}; }

// Pick up the pen, use it on the notebook, close the notebook; dropping the pen undoes the first
// step. A side branch fails the quest when the notebook burns.
json ThreeSteps() {
  // The order of the nodes matters to the tests: 0 start, 1 pick, 2 use, 3 close, 4 done, 5 burn,
  // 6 lost. The loader cases and the record offsets count on it, and so do the digit strings from
  // States(), so a new node belongs at the end or those numbers must change too.
  return {{"id", "Pen"},
          {"title", "MissionPen"},
          {"reward", 100},
          {"xp", 40},
          {"nodes",
           {{{"id", "start"}, {"type", "start"}, {"children", {"pick", "use", "burn"}}},
            {{"id", "pick"},
             {"type", "condition"},
             {"parents", {"start"}},
             {"children", {"use"}},
             {"target", "Bút bi"},
             {"conds", Set({Msg("Pick", "Bút bi")})},
             {"UncompleteConds", Set({Msg("Drop", "Bút bi")})}},
            {{"id", "use"},
             {"type", "condition"},
             {"parents", {"start", "pick"}},  // active once both are true
             {"children", {"close"}},
             {"target", "Vở ghi"},
             {"conds", Set({Msg("Interact", "Vở ghi")})}},
            {{"id", "close"},
             {"type", "condition"},
             {"parents", {"use"}},
             {"children", {"done"}},
             {"conds", Set({Msg("Close", "Vở ghi")})}},
            {{"id", "done"}, {"type", "success"}, {"parents", {"close"}}},
            {{"id", "burn"},
             {"type", "condition"},
             {"parents", {"start"}},
             {"children", {"lost"}},
             {"conds", Set({Msg("Burn", "Vở ghi")})}},
            {{"id", "lost"}, {"type", "failure"}, {"parents", {"burn"}}}}}};
}

// Members are destroyed in reverse order, so the journal with its quests goes before the counters
// and the message system that the quests were started with.
struct QuestRun : ::testing::Test {
  MessageSystem messages;
  QuestCounters counters;
  QuestJournal journal{"Player"};
  std::vector<std::string> ends;

  // Loads the JSON, puts a copy in the journal and starts that copy. The returned reference points
  // to the journal's quest; the loaded asset is dropped on return.
  Quest& Begin(const json& j) {
    engine::data::LoadStatus status;
    auto asset = LoadQuest(j, "quests/test.json", status);
    EXPECT_TRUE(status.ok) << status.message;
    Quest& q = journal.Add(*asset);
    // Registered before Start so that an end reached while starting would be noted as well. Each
    // end adds one entry, which lets a test see a quest that ends twice.
    q.endListeners.push_back(
        [this](Quest& e) { ends.push_back(e.id + (e.state() == QuestState::Successful ? ":ok" : ":failed")); });
    q.Start({&messages, &counters, &journal}, "Player");
    return q;
  }
  void Send(const std::string& m, const std::string& p) { messages.SendMessage(nullptr, m, p); }
  // One digit for each node in file order: 0 inactive, 1 active, 2 true. "2100010" reads as start
  // true, pick and burn active, and the rest inactive.
  static std::string States(const Quest& q) {
    std::string s;
    for (const auto& n : q.nodes()) s += std::to_string(static_cast<int>(n->state()));
    return s;
  }
};

TEST_F(QuestRun, StepsAdvanceInOrderAndTheSuccessNodeEndsTheQuestOnce) {
  Quest& q = Begin(ThreeSteps());
  EXPECT_EQ(q.reward(), 100);
  EXPECT_EQ(q.xp(), 40);
  // Start is true at once and activates its children, except "use", which also needs its other
  // parent "pick".
  EXPECT_EQ(States(q), "2100010");
  Send("Interact", "Vở ghi");  // out of order: not yet listened for
  EXPECT_EQ(States(q), "2100010");
  Send("Pick", "Bút bi");
  // With pick true both parents of "use" are true, so the third digit turns to 1.
  EXPECT_EQ(States(q), "2210010");
  Send("Interact", "Vở ghi");
  Send("Close", "Vở ghi");
  EXPECT_EQ(q.state(), QuestState::Successful);
  // Success does not touch the side branch: burn stays active and lost stays inactive, which gives
  // the 1 and 0 at the end.
  EXPECT_EQ(States(q), "2222210");
  Send("Burn", "Vở ghi");  // the ended quest listens no more
  EXPECT_EQ(ends, std::vector<std::string>{"Pen:ok"});
  // While pick was true it was watching its uncomplete set; the end of the quest has to stop that
  // as well.
  EXPECT_EQ(q.node("pick")->m_isCheckingConditions1, false);
}

// The flag m_isCheckingConditions1 follows the uncomplete set: on while the node is true and could
// fall back, off while it is active and waits for its own conditions.
TEST_F(QuestRun, ATrueStepFallsBackWhenItsUncompleteSetIsMetAndCanBeRedoneAgainAndAgain) {
  Quest& q = Begin(ThreeSteps());
  QuestNode& pick = *q.node("pick");
  // One round would not reveal leftovers. A count or flag that stayed behind after the first
  // fallback would upset a later round.
  for (int round = 0; round < 3; ++round) {
    Send("Pick", "Bút bi");
    ASSERT_EQ(pick.state(), NodeState::True) << round;
    EXPECT_TRUE(pick.m_isCheckingConditions1);
    Send("Drop", "Bút bi");
    ASSERT_EQ(pick.state(), NodeState::Active) << round;
    EXPECT_FALSE(pick.m_isCheckingConditions1);
    // Both sets must be back at zero, and the condition must forget that it was met, or the next
    // "Pick" would not start from the same state.
    EXPECT_EQ(pick.conds.trueCount, 0);
    EXPECT_FALSE(pick.conds.conditions[0]->alreadyTrue);
    EXPECT_EQ(pick.uncompleteCondition.trueCount, 0);
  }
  EXPECT_EQ(q.state(), QuestState::Active);
}

TEST_F(QuestRun, TheSuccessPathSkipsEveryFailureBranchAndSucceeds) {
  Quest& q = Begin(ThreeSteps());
  std::vector<std::string> path;
  for (QuestNode* n : q.PathToSuccess()) path.push_back(n->id);
  EXPECT_EQ(path, (std::vector<std::string>{"start", "pick", "use", "close", "done"}));
  // The path is computed once, before the loop changes any state. Start is true already and is
  // skipped, so no node is set true twice.
  for (QuestNode* n : q.PathToSuccess())
    if (n->state() != NodeState::True) n->SetState(NodeState::True);
  EXPECT_EQ(ends, std::vector<std::string>{"Pen:ok"});
  // Completing the path by hand leaves the failure branch as it was at the start: burn still waits
  // and lost was never reached.
  EXPECT_EQ(q.node("burn")->state(), NodeState::Active);
  EXPECT_EQ(q.node("lost")->state(), NodeState::Inactive);
}

TEST_F(QuestRun, ANodeStateConditionTurnsTrueAndFalseWithTheWatchedNode) {
  json j = ThreeSteps();
  // The burn branch also waits for the pen to be held, and never gets its message.
  j["nodes"][5]["conds"] = {
      {"mode", "all"},
      {"conditions", {{{"kind", "nodeState"}, {"node", "pick"}, {"state", "true"}}, Msg("Burn", "Vở ghi")}}};
  Quest& q = Begin(j);
  ConditionSet& watch = q.node("burn")->conds;
  // Taken before any message, while pick is only active, so the first count is 0.
  std::vector<int> counts{watch.trueCount};
  // Pick makes the watched node true and the count 1, Drop takes it back to 0, and the second Pick
  // raises it to 1 again. The set never reaches its full 2, so burn stays unmet.
  for (const char* m : {"Pick", "Drop", "Pick"}) {
    Send(m, "Bút bi");
    counts.push_back(watch.trueCount);
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 0, 1}));
  // A reset set counts the still-true watched node once more when it checks again.
  watch.Reset();
  EXPECT_EQ(watch.trueCount, 0);
  // The cast relies on the node condition being the first entry of the set built above.
  EXPECT_FALSE(static_cast<NodeStateCondition&>(*watch.conditions[0]).isTrue);
  watch.StartChecking(*q.node("burn"), nullptr, nullptr);
  EXPECT_EQ(watch.trueCount, 1);
}

// Progress belongs to the journal's copy, so an asset can be handed out again without carrying
// over states or met conditions.
TEST_F(QuestRun, TheQuesterGetsADeepCopyOfTheAsset) {
  engine::data::LoadStatus status;
  auto asset = LoadQuest(ThreeSteps(), "quests/test.json", status);
  Quest& q = journal.Add(*asset);
  q.Start({&messages, &counters, &journal}, "Player");
  Send("Pick", "Bút bi");
  EXPECT_EQ(asset->node("pick")->state(), NodeState::Inactive);
  EXPECT_FALSE(asset->node("pick")->conds.conditions[0]->alreadyTrue);
  // Compares addresses: equal contents would not prove that the uncomplete set was copied deeply
  // rather than shared.
  EXPECT_NE(asset->node("pick")->uncompleteCondition.conditions[0].get(),
            q.node("pick")->uncompleteCondition.conditions[0].get());
  EXPECT_EQ(journal.Find("Missing"), nullptr);
}

TEST(QuestLoaderTest, ABadQuestIsRefusedWithTheFileThePathAndWhatWasExpected) {
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    std::string path;
  };
  // Paths are JSON pointers to the offending value, with list positions counted from 0. The last
  // case holds 256 conditions, one more than fits the count byte of the saved record, and the path
  // names the list rather than an entry.
  const std::vector<Case> cases = {
      {"no id", [](json& j) { j.erase("id"); }, "/id"},
      {"reward text", [](json& j) { j["reward"] = "lots"; }, "/reward"},
      {"no nodes", [](json& j) { j["nodes"] = json::array(); }, "/nodes"},
      {"unknown type", [](json& j) { j["nodes"][2]["type"] = "maybe"; }, "/nodes/2/type"},
      {"start not first", [](json& j) { j["nodes"][0]["type"] = "passthrough"; }, "/nodes/0/type"},
      {"missing parent", [](json& j) { j["nodes"][2]["parents"] = {"nowhere"}; }, "/nodes/2/parents/0"},
      {"missing child", [](json& j) { j["nodes"][1]["children"] = {"nowhere"}; }, "/nodes/1/children/0"},
      {"twice the id", [](json& j) { j["nodes"][2]["id"] = "pick"; }, "/nodes/2/id"},
      {"unknown kind", [](json& j) { j["nodes"][1]["UncompleteConds"]["conditions"][0]["kind"] = "wish"; },
       "/nodes/1/UncompleteConds/conditions/0/kind"},
      {"watched node missing",
       [](json& j) {
         // The outer braces make a list of one object, hence index 0 in the expected path.
         j["nodes"][3]["conds"]["conditions"] = {{{"kind", "nodeState"}, {"node", "nowhere"}, {"state", "true"}}};
       },
       "/nodes/3/conds/conditions/0/node"},
      {"too many conditions",
       [](json& j) { j["nodes"][3]["conds"]["conditions"] = std::vector<json>(256, Msg("A", "B")); },
       "/nodes/3/conds/conditions"},
  };
  for (const Case& c : cases) {
    // A fresh description for each case, so that one spoiled value cannot hide behind another.
    json j = ThreeSteps();
    c.spoil(j);
    engine::data::LoadStatus status;
    EXPECT_EQ(LoadQuest(j, "quests/Pen.json", status), nullptr) << c.name;
    EXPECT_EQ(status.file, "quests/Pen.json") << c.name;
    EXPECT_EQ(status.path, c.path) << c.name << ": " << status.message;
    // Looks only for the word "expected", which leaves the rest of the wording free to change.
    EXPECT_NE(status.what.find("expected"), std::string::npos) << c.name << ": " << status.message;
  }
  engine::data::LoadStatus status;
  // An asset is looked up by bare name; the file reported is "quests/" plus the name plus ".json",
  // even when nothing could be loaded.
  EXPECT_EQ(LoadQuestAsset("NoSuchQuest", status), nullptr);
  EXPECT_EQ(status.file, "quests/NoSuchQuest.json");
  // A name that leads out of the quests folder gives no quest either.
  EXPECT_EQ(LoadQuestAsset("../scenes/Game", status), nullptr);
}

TEST(QuestLoaderTest, TheDescriptionReadsBackWithBothSets) {
  engine::data::LoadStatus status;
  auto quest = LoadQuest(ThreeSteps(), "quests/Pen.json", status);
  // The description must be valid loader input, so a quest can go through it and come back with
  // both its normal and its uncomplete conditions.
  const json described = DescribeQuest(*quest);
  EXPECT_EQ(described["nodes"][1]["UncompleteConds"]["conditions"][0]["message"], "Drop");
  auto again = LoadQuest(described, "quests/Pen.json", status);
  ASSERT_TRUE(again) << status.message;
  // Compares two descriptions with each other, so the first need not be identical to the
  // hand-written JSON.
  EXPECT_EQ(DescribeQuest(*again), described);
}

TEST_F(QuestRun, TheNodeRecordRoundTripsAndAStoredCountThatDiffersKeepsTheStreamAligned) {
  Quest& q = Begin(ThreeSteps());
  Send("Pick", "Bút bi");  // pick true, use active
  // Set by hand so that the record holds at least one tag; start's record checks the case without
  // any.
  q.node("use")->tags = {"marked"};
  // Three bytes precede the first node, with the version at 0 and the node count at 2. Start then
  // takes bytes 3 to 8: one for its state, two for each of its two sets (true count, then size)
  // and one for the number of tags.
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(WriteQuestState(q, bytes, error)) << error;
  // start's record: state 2, own set (0 true of 0), the empty uncomplete set, no tags.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 3, bytes.begin() + 9), (std::vector<uint8_t>{2, 0, 0, 0, 0, 0}));

  engine::data::LoadStatus status;
  auto fresh = LoadQuest(ThreeSteps(), "quests/Pen.json", status);
  // The reader fills a quest that was never started, so the states come from the bytes alone and
  // no message is needed.
  ASSERT_TRUE(ReadQuestState(*fresh, bytes, error)) << error;
  EXPECT_EQ(States(*fresh), States(q));
  EXPECT_TRUE(fresh->node("pick")->conds.conditions[0]->alreadyTrue);
  EXPECT_EQ(fresh->node("pick")->conds.trueCount, 1);
  EXPECT_EQ(fresh->node("use")->tags, std::vector<std::string>{"marked"});

  // Saved when "pick" had three conditions and one of them true: the reader takes all three flags,
  // applies the one it has a condition for, caps the true count, and the next record is still read.
  json more = ThreeSteps();
  more["nodes"][1]["conds"]["conditions"] = {Msg("Pick", "Bút bi"), Msg("A", "1"), Msg("B", "2")};
  auto wider = LoadQuest(more, "quests/Pen.json", status);
  // Progress is put in directly, because this quest is not started and has no message system to
  // advance it.
  wider->node("pick")->SetInitialState(NodeState::True);
  wider->node("pick")->conds.conditions[0]->alreadyTrue = true;
  // Higher than the single flag set above, so that the cap is visible when the record is read.
  wider->node("pick")->conds.trueCount = 3;
  wider->node("use")->SetInitialState(NodeState::Active);
  bytes.clear();
  ASSERT_TRUE(WriteQuestState(*wider, bytes, error)) << error;
  auto narrow = LoadQuest(ThreeSteps(), "quests/Pen.json", status);
  ASSERT_TRUE(ReadQuestState(*narrow, bytes, error)) << error;
  // The stored 3 becomes 1, the number of conditions that this version of pick has.
  EXPECT_EQ(narrow->node("pick")->conds.trueCount, 1);
  EXPECT_TRUE(narrow->node("pick")->conds.conditions[0]->alreadyTrue);
  // The record of "use" follows that of pick. If the two surplus flags had not been consumed, its
  // state would be read from the wrong byte.
  EXPECT_EQ(narrow->node("use")->state(), NodeState::Active);
  EXPECT_EQ(narrow->node("done")->state(), NodeState::Inactive);

  // And the other way: fewer stored than the node has.
  bytes.clear();
  ASSERT_TRUE(WriteQuestState(*narrow, bytes, error));
  auto wide = LoadQuest(more, "quests/Pen.json", status);
  // Pick's record now brings one flag for three conditions, so the reader must go by the stored
  // size and not by the node's own.
  ASSERT_TRUE(ReadQuestState(*wide, bytes, error)) << error;
  EXPECT_EQ(wide->node("use")->state(), NodeState::Active);
  // The third condition has no flag in the record and stays unmet.
  EXPECT_FALSE(wide->node("pick")->conds.conditions[2]->alreadyTrue);
}

// Reading is all or nothing: a refused record must not leave some nodes changed and others not.
TEST(QuestRecordTest, BadRecordsAreRefusedAndLeaveTheQuestAsItWas) {
  engine::data::LoadStatus status;
  auto quest = LoadQuest(ThreeSteps(), "quests/Pen.json", status);
  std::vector<uint8_t> good;
  std::string error;
  ASSERT_TRUE(WriteQuestState(*quest, good, error));
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
  };
  // The shortened record is the telling case, because only its last byte is missing and the nodes
  // before it are complete. Start must still be untouched, so states cannot be applied while
  // reading.
  const std::vector<Case> cases = {
      {"state above 2", [](auto& b) { b[3] = 3; }},
      {"cut short", [](auto& b) { b.resize(b.size() - 1); }},
      {"another version", [](auto& b) { b[0] = 2; }},
      {"another node count", [](auto& b) { b[2] += 1; }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.spoil(bytes);
    // Cleared so that a text found below must come from this case.
    error.clear();
    EXPECT_FALSE(ReadQuestState(*quest, bytes, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(quest->node("start")->state(), NodeState::Inactive) << c.name;
  }
  // The writer refuses a set too big for its count byte.
  QuestNode& pick = *quest->node("pick");
  // Pick has one condition already, so 255 more make 256, which no longer fits in a byte.
  for (int i = 0; i < 255; ++i) pick.conds.conditions.push_back(std::make_unique<MessageCondition>());
  std::vector<uint8_t> out;
  EXPECT_FALSE(WriteQuestState(*quest, out, error));
  // A refused write hands back no partial record.
  EXPECT_TRUE(out.empty());
  EXPECT_NE(error.find("255"), std::string::npos);
}

}  // namespace

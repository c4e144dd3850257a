// The shipped main missions: numbered from 1 without gaps, each loads, its title reads in every
// language, every step's target is an object of the game scene, every message it waits for is a
// text the game sends (its names those of scene objects), every step but those done anywhere has
// a target, the start node is the first parent of every step, and sending its messages in step
// order completes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/data/scene_loader.hpp"
#include "engine/quest/quest.hpp"
#include "engine/quest/quest_loader.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::quest::NodeType;
namespace QuestText = game::QuestText;

// The base is protected, so a test body reaches the world directly. The world starts without a
// scene, and the test loads the one it needs.
class MissionsTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  MissionsTest() : TestWorld(test_support::NoSceneOptions()) {}
};

// Parses one locale's string table straight from the source assets. A missing or malformed file
// makes the parse throw, which ends the test as a failure before any mission is looked at.
nlohmann::json MissionStrings(const char* locale) {
  std::ifstream in(std::filesystem::path(LARKWOOD_SOURCE_ASSETS) / "strings" /
                   (std::string("Game.") + locale + ".json"));
  return nlohmann::json::parse(in);
}

// The forms of the message vocabulary with names in them; "\x01" and "\x02" stand for the names.
const std::vector<std::function<std::string(std::string_view, std::string_view)>> kMissionNamedForms = {
    [](auto a, auto) { return QuestText::Pick(a); },
    [](auto a, auto) { return QuestText::Drop(a); },
    [](auto a, auto) { return QuestText::ForceDrop(a); },
    [](auto a, auto) { return QuestText::Use(a); },
    [](auto a, auto) { return QuestText::Punch(a); },
    [](auto a, auto) { return QuestText::Slash(a); },
    [](auto a, auto) { return QuestText::Smash(a); },
    [](auto a, auto) { return QuestText::ThrowMissed(a); },
    [](auto a, auto) { return QuestText::DartHit(a); },
    [](auto a, auto) { return QuestText::LaserHit(a); },
    [](auto a, auto) { return QuestText::WaterHit(a); },
    [](auto a, auto) { return QuestText::StinkHit(a); },
    [](auto a, auto) { return QuestText::Slow(a); },
    [](auto a, auto) { return QuestText::Pee(a); },
    [](auto a, auto) { return QuestText::Burn(a); },
    [](auto a, auto) { return QuestText::Harvest(a); },
    [](auto a, auto) { return QuestText::Plant(a); },
    [](auto a, auto) { return QuestText::Defeated(a); },
    [](auto a, auto b) { return QuestText::Interact(a, b); },
    [](auto a, auto b) { return QuestText::ThrowHit(a, b); },
    [](auto a, auto b) { return QuestText::ProjectileHit(a, b); },
};

// The texts of the vocabulary that name no scene object.
std::set<std::string> MissionFixedTexts() {
  // Whole texts in the "message:parameter" shape that the test rebuilds from a condition. A text
  // found here is accepted as it stands, and nothing in it is looked up among the scene objects.
  std::set<std::string> texts = {QuestText::kFireworksLit,   QuestText::kPlacedOnMissionSpot,
                                 QuestText::kPooped,         QuestText::kPeeEnded,
                                 QuestText::kParrotFreed,    QuestText::kPigPenOpened,
                                 QuestText::kGardenWrecked,  QuestText::kNotebookScribbled,
                                 QuestText::kLuckyWheelSpun, QuestText::kMonkeyHouseRebuilt,
                                 QuestText::kWashStart,      QuestText::kWashEnd,
                                 QuestText::kDryStart,       QuestText::kDryEnd,
                                 QuestText::kTicTacToeWon,   QuestText::kFishingStopped,
                                 QuestText::kLeftPiano};
  // The names given to Play and Prank are listed by hand, so a mission that waits for a new one
  // needs it added here first.
  for (const char* t : {"Boxing", "Fishing", "Piano"}) texts.insert(QuestText::Play(t));
  for (const char* p : {"BananaPeel", "Rake", "Bone", "Rockball", "BrotherTable", "Cage", "Pig", "CupOfTea", "Cassette",
                        "FireworkBox", "GasOven", "Hamburger"})
    texts.insert(QuestText::Prank(p));
  // Five ranks with three texts each put 15 upgrade texts in the set. A step waiting for rank 6
  // would not match any of them.
  for (int rank = 1; rank <= 5; ++rank)
    for (const std::string& t :
         {QuestText::UpgradeRoof(rank), QuestText::UpgradeWall(rank), QuestText::UpgradeFloor(rank)})
      texts.insert(t);
  return texts;
}

// The names a text of the vocabulary carries, or nullopt when it is no text of the vocabulary.
std::optional<std::vector<std::string>> MissionNamesIn(const std::string& text, const std::set<std::string>& fixed,
                                                       const std::set<std::string>& names) {
  // An empty list means a known text with no names to check, while nullopt means an unknown text.
  // The caller fails only on the second.
  if (fixed.count(text)) return std::vector<std::string>{};
  // The first reading that fits is kept as a fallback, and a later one replaces it only when its
  // names are in the scene. A text with a misspelt name thus still yields that name for the
  // failure message.
  std::optional<std::vector<std::string>> best;
  for (const auto& form : kMissionNamedForms) {
    // Running the form with marker characters shows where its names go, so the fixed parts around
    // them are never spelled out here. The cuts below rely on the first name standing before the
    // second.
    const std::string pattern = form("\x01", "\x02");
    const size_t a = pattern.find('\x01'), b = pattern.find('\x02');
    const std::string pre = pattern.substr(0, a);
    if (text.rfind(pre, 0) != 0) continue;
    if (b == std::string::npos) {
      const std::string suf = pattern.substr(a + 1);
      // The length test must come first: it keeps prefix and suffix from overlapping and the
      // subtractions from wrapping below zero. With a prefix of 4 and a suffix of 3, a text of 6
      // characters is refused and one of 7 gives an empty name.
      if (text.size() < pre.size() + suf.size() || text.compare(text.size() - suf.size(), suf.size(), suf) != 0)
        continue;
      const std::string name = text.substr(pre.size(), text.size() - pre.size() - suf.size());
      if (!best || names.count(name)) best = std::vector<std::string>{name};
      continue;
    }
    const std::string mid = pattern.substr(a + 1, b - a - 1), suf = pattern.substr(b + 1);
    // A name may itself contain the separator, so every place where it occurs is tried. With ":"
    // between the names, "a:b:c" is read as "a" and "b:c", then as "a:b" and "c".
    for (size_t at = text.find(mid, pre.size()); at != std::string::npos; at = text.find(mid, at + 1)) {
      const std::string first = text.substr(pre.size(), at - pre.size());
      const std::string second = text.substr(at + mid.size(), text.size() - at - mid.size() - suf.size());
      if (!best || (names.count(first) && names.count(second))) best = std::vector<std::string>{first, second};
    }
  }
  return best;
}

TEST_F(MissionsTest, EveryShippedMissionNamesSceneObjectsAndGameMessagesAndCompletesInStepOrder) {
  ASSERT_TRUE(engine::data::LoadScene("Game").ok);
  std::set<std::string> names;
  world.ForEachObject([&](engine::GameObject& go) { names.insert(go.name()); });
  const nlohmann::json en = MissionStrings("en"), vi = MissionStrings("vi");
  const std::set<std::string> fixed = MissionFixedTexts();

  // Counted apart from the loading loop, which stops at the first number that does not load and so
  // cannot see files beyond a gap.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(LARKWOOD_SOURCE_ASSETS) / "quests"))
    files += e.path().extension() == ".json";
  int n = 1;
  for (;; ++n) {
    engine::data::LoadStatus status;
    auto quest = engine::quest::LoadQuestAsset(std::to_string(n), status);
    if (!quest) {
      EXPECT_EQ(status.path, "") << status.message;  // only a missing file ends the chain
      break;
    }
    SCOPED_TRACE("mission " + std::to_string(n));
    EXPECT_TRUE(en.contains(quest->titleKey) && vi.contains(quest->titleKey)) << quest->titleKey;
    // Adds a failure without ending the test, so one run reports every wrong name in all the
    // missions it loads.
    const auto named = [&](const std::string& name, const std::string& what) {
      if (names.count(name)) return;
      ADD_FAILURE() << what << " names \"" << name << "\", no object of the game scene";
    };
    for (const auto& node : quest->nodes()) {
      if (node->type == NodeType::Condition) {
        // The empty test guards the call to front(). Further parents may follow "start", but it
        // has to come first.
        EXPECT_FALSE(node->parents.empty() || node->parents.front() != "start") << node->id;
        EXPECT_FALSE(node->conds.empty()) << node->id;
      }
      if (!node->target.empty()) named(node->target, node->id + "'s target");
      // The marker leads to every step but those done anywhere, with what the player holds.
      if (node->type == NodeType::Condition && node->target.empty())
        for (const auto& c : node->conds.conditions) {
          // A condition of another kind leaves the text empty, which matches neither allowed text,
          // so a step without a target may wait only for these two messages.
          const auto* m = dynamic_cast<const engine::quest::MessageCondition*>(c.get());
          const std::string text = m ? m->message + ":" + m->parameter : std::string();
          EXPECT_TRUE(text == QuestText::kPooped || text == QuestText::kTicTacToeWon)
              << node->id << " has no target to lead to, and \"" << text << "\" is not done just anywhere";
        }
      // The conditions that undo a step are held to the same vocabulary as those that complete it,
      // though the play-through below sends only the latter.
      for (const engine::quest::ConditionSet* set : {&node->conds, &node->uncompleteCondition})
        for (const auto& c : set->conditions) {
          const auto* m = dynamic_cast<const engine::quest::MessageCondition*>(c.get());
          if (!m) continue;
          const std::string text = m->message + ":" + m->parameter;
          const auto carried = MissionNamesIn(text, fixed, names);
          if (!carried) {
            ADD_FAILURE() << node->id << " waits for \"" << text << "\", which the game never sends";
            continue;
          }
          for (const std::string& name : *carried) named(name, node->id + "'s message \"" + text + "\"");
        }
    }
    // Played: every step's messages sent in node order (the first of an "any" set) complete it.
    engine::quest::MessageSystem messages;
    // Messages, counters and journal are made anew for each mission, so nothing sent for one can
    // advance the next.
    engine::quest::QuestCounters counters;
    engine::quest::QuestJournal journal("Player");
    engine::quest::Quest& given = journal.Add(*quest);
    given.Start({&messages, &counters, &journal}, "Player");
    for (const auto& node : given.nodes()) {
      if (node->type != NodeType::Condition) continue;
      // The step must already be active when its turn comes, so a step listed before one it
      // depends on fails here.
      EXPECT_EQ(node->state(), engine::quest::NodeState::Active) << node->id << " is not the step to do";
      for (const auto& c : node->conds.conditions) {
        if (const auto* m = dynamic_cast<const engine::quest::MessageCondition*>(c.get()))
          messages.SendMessage(nullptr, m->message, m->parameter);
        if (node->conds.mode == engine::quest::CountMode::Any) break;
      }
      // No frame is stepped between sending and this check, so the messages themselves must
      // complete the step at once.
      EXPECT_EQ(node->state(), engine::quest::NodeState::True) << node->id;
    }
    EXPECT_EQ(given.state(), engine::quest::QuestState::Successful);
  }
  // The loop leaves n at the first number that did not load. With files 1, 2 and 4 it stops at 3,
  // and 2 missions against 3 files reveals the gap.
  EXPECT_EQ(static_cast<size_t>(n - 1), files) << "the mission numbers have a gap";
  EXPECT_GE(n - 1, 30);
}

}  // namespace

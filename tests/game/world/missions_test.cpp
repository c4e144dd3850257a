// The shipped main missions: numbered from 1 without gaps, each loads, its title reads in every
// language, every step's target is an object of the game scene, the start node is the first
// parent of every step, and the success node can be reached from the start.
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/data/scene_loader.hpp"
#include "engine/quest/quest.hpp"
#include "engine/quest/quest_loader.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::quest::NodeType;

class MissionsTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  MissionsTest() : TestWorld(test_support::NoSceneOptions()) {}
};

nlohmann::json MissionStrings(const char* locale) {
  std::ifstream in(std::filesystem::path(LARKWOOD_SOURCE_ASSETS) / "strings" /
                   (std::string("Game.") + locale + ".json"));
  return nlohmann::json::parse(in);
}

TEST_F(MissionsTest, EveryShippedMissionLoadsPointsAtSceneObjectsAndCanSucceed) {
  ASSERT_TRUE(engine::data::LoadScene("Game").ok);
  std::set<std::string> names;
  world.ForEachObject([&](engine::GameObject& go) { names.insert(go.name()); });
  const nlohmann::json en = MissionStrings("en"), vi = MissionStrings("vi");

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
    bool success = false;
    for (const auto& node : quest->nodes()) {
      if (node->type == NodeType::Condition) {
        EXPECT_FALSE(node->parents.empty() || node->parents.front() != "start") << node->id;
        EXPECT_FALSE(node->conds.empty()) << node->id;
      }
      if (!node->target.empty()) {
        EXPECT_TRUE(names.count(node->target)) << node->id << " -> " << node->target;
      }
    }
    for (const auto* node : quest->PathToSuccess()) success = success || node == quest->nodes().front().get();
    EXPECT_TRUE(success) << "no way from the start to success";
  }
  EXPECT_EQ(static_cast<size_t>(n - 1), files) << "the mission numbers have a gap";
  EXPECT_GE(n - 1, 5);
}

}  // namespace

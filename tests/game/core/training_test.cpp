#include "game/core/training.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/quest/message_system.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/player/player.hpp"
#include "game/ui/popups/base_panel.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/ui/ui_type.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::Training;
using game::TrainingMode;

// Stands in for a training's seat and popup: it holds the training's shared steps and notes its
// own sit and stand-up steps; its stand-up closes the popup as a seat's does.
struct StandInOwner {
  explicit StandInOwner(TrainingMode mode) : training(mode) {}
  Training training;
  std::vector<std::string> log;

  // Both callbacks capture this, so the owner must stay in place and outlive any step still to
  // run; the test steps a second after each stand-up before the owner goes out of scope.
  void Seat(engine::Transform& approach, engine::Transform& seat) {
    training.Seat(
        approach, seat, [this] { log.push_back("seated"); },
        [this] {
          log.push_back("stood up");
          training.Close();
        },
        false, true);
  }
};

class TrainingTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  TrainingTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(2);
    player = game::ScenePlayer();
    ASSERT_NE(player, nullptr);
    const glm::vec3 at = player->transform().position();
    approach = &world.CreateGameObject("Chỗ tới")->transform();
    approach->SetPosition(at + glm::vec3(1.f, 0.f, 0.f));
    seat = &world.CreateGameObject("Chỗ ngồi")->transform();
    seat->SetPosition(at + glm::vec3(1.5f, 0.f, 0.f));
    engine::quest::Messages(world).AddListener(
        "Play", "", [this](const engine::quest::MessageArgs& a) { messages.push_back(a.message + ":" + a.parameter); });
  }
  // False also when the manager has no panel of this type, so it does not tell a closed popup from
  // one that was never made.
  bool PopupShown(game::UIType type) {
    game::BasePanel* panel = game::UIManager::Instance()->PanelOf(type);
    return panel && panel->gameObject().activeInHierarchy();
  }

  game::Player* player = nullptr;
  engine::Transform* approach = nullptr;
  engine::Transform* seat = nullptr;
  // Grows over all the cases and is never cleared, which is why the test looks at back().
  std::vector<std::string> messages;
};

TEST_F(TrainingTest, ASeatedTrainingRunsOnGameTimeAndEndsThroughTheCloseActionWithItsExperienceLogAndMessage) {
  struct Case {
    TrainingMode mode;
    game::UIType popup;
    // Builds three strings: "Fishing" gives the event TRAINING_Fishing_SUCCESS, the store key
    // Fishing.XP and the message Play:Fishing.
    const char* name;
    const char* rankKey;  // the skill the training's experience ranks up
  };
  const Case cases[] = {
      {TrainingMode::Fishing, game::UIType::Fishing, "Fishing", "Max.HP"},
      {TrainingMode::Boxing, game::UIType::Boxing, "Boxing", "Dame"},
      {TrainingMode::Piano, game::UIType::Piano, "Piano", "IQ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandInOwner owner(c.mode);
    owner.Seat(*approach, *seat);
    StepSeconds(1);
    ASSERT_EQ(owner.log, std::vector<std::string>{"seated"});
    EXPECT_TRUE(player->IsSitting);
    EXPECT_TRUE(PopupShown(c.popup));
    EXPECT_EQ(world.time().timeScale, 1.0) << "a training plays on game time";

    // The end: a step added to the stand-up runs after the seat's own, once.
    const std::string success = std::string("TRAINING_") + c.name + "_SUCCESS";
    const size_t successes = AnalyticsCount(success);
    engine::store::Current().SetInt(c.rankKey, 5);  // at the top rank experience only adds up
    const std::string experienceKey = std::string(c.name) + ".XP";
    const int experience = engine::store::Current().GetInt(experienceKey, 0);
    owner.training.AddToStandUp([&] { owner.log.push_back("added"); });
    owner.training.StandUp();
    owner.training.AddExperience(2);
    owner.training.Log(game::TrainingLog::Success);
    owner.training.SendPlayMessage();
    StepSeconds(1);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"seated", "stood up", "added"}));
    EXPECT_FALSE(player->IsSitting);
    EXPECT_FALSE(PopupShown(c.popup));
    EXPECT_EQ(engine::store::Current().GetInt(experienceKey, 0), experience + 2);
    EXPECT_EQ(AnalyticsCount(success), successes + 1);
    EXPECT_EQ(messages.back(), std::string("Play:") + c.name);
    owner.training.StandUp();
    EXPECT_EQ(owner.log.size(), 3u) << "standing, the close action does nothing";

    // A step taken back before the stand-up does not run.
    owner.log.clear();
    // The same Training is seated a second time, and the log expected below holds no "added" from
    // either sitting.
    owner.Seat(*approach, *seat);
    StepSeconds(1);
    owner.training.AddToStandUp([&] { owner.log.push_back("added"); });
    owner.training.RemoveFromStandUp();
    owner.training.StandUp();
    StepSeconds(1);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"seated", "stood up"}));
  }
}

}  // namespace

// The mission manager of the shipped game scene: the first run's letter, the marker and the path
// arrows, the rewards flown to the counters, the next number 2 s later, the rating offer on
// reaching the seventh mission, the skip for a rewarded ad, the tab and the all-done display.
#include "game/ui/quest/quest_manager.hpp"

#include <gtest/gtest.h>

#include "engine/data/scene_loader.hpp"
#include "engine/quest/message_system.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/player/player.hpp"
#include "game/player/quest_control.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/markers/arrow_indicator.hpp"
#include "game/ui/markers/indicator.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::Prefs;
using game::UIType;

// A function, because the options are needed to construct the TestWorld base, before the body of
// the derived constructor runs.
test_support::TestWorldOptions QuestManagerOptions(bool firstRun) {
  test_support::TestWorldOptions o = test_support::NoSceneOptions();
  o.firstRun = firstRun;
  return o;
}

// The game scene started on mission `number`.
struct QuestManagerGame : test_support::TestWorld {
  // The order matters: the mission number and level are saved and the services created before the
  // scene loads, so the mission manager finds them when it starts.
  explicit QuestManagerGame(int number, bool firstRun = false) : TestWorld(QuestManagerOptions(firstRun)) {
    Prefs::SAVE_MAIN_QUEST_ID(number);
    Prefs::SAVE_LEVEL(20);  // 50 xp a level: missions of less experience open no level-up popup
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>();
    EXPECT_TRUE(engine::data::LoadScene("Game").ok);
    StepSeconds(1);  // the ads load
    // Both exist only once the scene is loaded, so they are fetched last.
    manager = game::QuestManager::Instance();
    ui = game::UIManager::Instance();
  }
  // As the player's hands and props report it.
  void Send(const std::string& text) { game::ScenePlayer()->questControl->SendToMessageSystem(text); }
  // Needs the whole chain of parents to be active, not just the object itself. A null reference
  // counts as not shown.
  bool Shown(engine::Component* c) const { return c && c->gameObject().activeInHierarchy(); }
  bool Shown(engine::GameObject* go) const { return go && go->activeInHierarchy(); }
  // Null stands both for no marker and for one switched off, so a test asserts the result before
  // it reads the name.
  engine::Transform* Marked() const {
    game::Indicator* marker = manager->indicator.Get();
    return marker && marker->gameObject().activeSelf() ? marker->target() : nullptr;
  }

  // As a member it is built before the constructor's body runs, so lines logged while the scene
  // loads are captured too.
  test_support::LogCapture log;
  game::QuestManager* manager = nullptr;
  game::UIManager* ui = nullptr;
};

// Each round builds a whole new world. The first run hides the display behind the letter, while
// the mission, the marker and the arrows are the same in both.
TEST(QuestManagerTest, AFreshInstallHidesTheDisplayAndShowsTheLetterOnceAndMarksThePenWithArrows) {
  for (const bool firstRun : {true, false}) {
    SCOPED_TRACE(firstRun ? "first run" : "a later run");
    QuestManagerGame g(1, firstRun);
    EXPECT_EQ(g.Shown(g.ui->popupLetter.Get()), firstRun);
    EXPECT_EQ(g.Shown(g.ui->gamePlayUI.Get()), !firstRun);
    EXPECT_EQ(g.Shown(g.ui->topUI.Get()), !firstRun);
    // Holds after both rounds: the first run sets it by showing the letter, and a later run has it
    // already.
    EXPECT_TRUE(Prefs::SAVE_SHOW_TUT());
    ASSERT_TRUE(g.Marked());
    EXPECT_EQ(g.Marked()->gameObject().name(), "Bút bi");
    EXPECT_TRUE(g.manager->arrowIndicator->IsActive);
    EXPECT_EQ(g.manager->missionDescriptionText->text, "Mission #1: Scribble in the notebook with the pen");
    EXPECT_EQ(g.manager->moneyRewardText->text, "100");
    EXPECT_EQ(g.manager->starRewardText->text, "20");
    // The next step's target takes the marker and the arrows stop.
    g.Send("Nhặt:Bút bi");
    ASSERT_TRUE(g.Marked());
    EXPECT_EQ(g.Marked()->gameObject().name(), "Vở ghi");
    EXPECT_FALSE(g.manager->arrowIndicator->IsActive);
  }
}

TEST(QuestManagerTest, ACompletionFliesTheRewardsAndTheNextMissionComesTwoSecondsLater) {
  QuestManagerGame g(6);
  // Kept from before the mission, so the payments are checked as differences of 200 and 40,
  // whatever the start values are.
  const int money = Prefs::SAVE_MONEY(), xp = Prefs::SAVE_XP();
  // The text joins the message and its parameter with a colon.
  g.Send("Nhặt:Vỏ chuối");
  g.Send("Prank:BananaPeel");
  EXPECT_TRUE(g.log.Has("mission 6 complete: 200 money, 40 xp"));
  EXPECT_EQ(Prefs::SAVE_MONEY(), money) << "paid when the coins arrive";
  EXPECT_FALSE(g.Shown(g.manager->skipMissionButton.Get()));
  EXPECT_EQ(g.Marked(), nullptr);
  // Long enough for the rewards to land, yet short of the two seconds to the next mission; the 0.2
  // s below makes it 2.1.
  g.StepSeconds(1.9);
  EXPECT_EQ(Prefs::SAVE_MAIN_QUEST_ID(), 6);
  EXPECT_EQ(Prefs::SAVE_MONEY(), money + 200);
  EXPECT_EQ(Prefs::SAVE_XP(), xp + 40);
  g.StepSeconds(0.2);
  EXPECT_EQ(Prefs::SAVE_MAIN_QUEST_ID(), 7);
  EXPECT_TRUE(g.log.Has("mission 7 started: Mission.CupOfTea"));
  EXPECT_TRUE(g.Shown(g.manager->skipMissionButton.Get()));
  // Exactly one event each, so neither the completion nor the start may be reported twice.
  EXPECT_EQ(g.AnalyticsCount("COMPLETE_MISSION_6"), 1u);
  EXPECT_EQ(g.AnalyticsCount("START_MISSION_7"), 1u);
}

TEST(QuestManagerTest, TheRatingIsOfferedOnReachingTheSeventhMissionInPlayOnly) {
  // All three cases end on mission 7, so the offer can depend only on having come from mission 6
  // in play and on not having rated before.
  struct Case {
    int start;
    bool rated;
    bool offered;
  };
  for (const Case c : {Case{6, false, true}, Case{6, true, false}, Case{7, false, false}}) {
    SCOPED_TRACE(testing::Message() << "from " << c.start << (c.rated ? ", rated" : ""));
    QuestManagerGame g(c.start);
    // Set after the scene has started, which is early enough because the offer is decided on
    // reaching mission 7.
    Prefs::SAVE_RATE(c.rated);
    if (c.start == 6) {
      g.Send("Nhặt:Vỏ chuối");
      g.Send("Prank:BananaPeel");
    }
    g.StepSeconds(2.5);
    EXPECT_EQ(Prefs::SAVE_MAIN_QUEST_ID(), 7);
    EXPECT_EQ(g.Shown(g.ui->popupRate.Get()), c.offered);
  }
}

TEST(QuestManagerTest, ASkipForARewardedAdCompletesTheMissionWithItsRewards) {
  QuestManagerGame g(13);
  const int money = Prefs::SAVE_MONEY();
  g.manager->skipMissionButton->Press();
  // The press only starts the ad, so the mission and its button must be unchanged until the reward
  // comes.
  EXPECT_TRUE(g.Shown(g.manager->skipMissionButton.Get())) << "nothing before the reward";
  g.StepSeconds(3);  // the ad, one step a frame, the rewards' flight
  EXPECT_TRUE(g.log.Has("mission 13 skipped through a rewarded ad"));
  EXPECT_TRUE(g.log.Has("mission 13 complete: 260 money, 55 xp"));
  EXPECT_EQ(g.AnalyticsCount("REWARD_SKIP_13"), 1u);
  EXPECT_EQ(Prefs::SAVE_MONEY(), money + 260);
  g.ui->ToggleOffActivePanel();  // the level-up the experience brought, which pauses the game
  // The 55 experience exceeds the 50 a level takes, hence the level-up panel. With it closed, game
  // time runs again and 2.1 s carries the wait past its two seconds.
  g.StepSeconds(2.1);
  EXPECT_EQ(Prefs::SAVE_MAIN_QUEST_ID(), 14);
}

TEST(QuestManagerTest, AfterTheLastMissionThePanelSaysAllIsDone) {
  // A saved number beyond the existing missions, as after finishing the last one: the done text
  // takes the place of the description, rewards and skip button.
  QuestManagerGame g(1000);
  EXPECT_TRUE(g.Shown(g.manager->completedAllMissionTextObject.Get()));
  EXPECT_FALSE(g.Shown(g.manager->missionDescriptionText.Get()));
  EXPECT_FALSE(g.Shown(g.manager->skipMissionButton.Get()));
  EXPECT_FALSE(g.Shown(g.manager->moneyRewardText.Get()));
  EXPECT_FALSE(g.Shown(g.manager->starRewardText.Get()));
  EXPECT_EQ(g.Marked(), nullptr);
  EXPECT_TRUE(g.log.Has("missions: all done, no mission 1000"));
}

TEST(QuestManagerTest, TheTabFoldsThePanelAwayAndBack) {
  QuestManagerGame g(2);
  engine::ui::Button* tab = g.manager->showHideQuestTab.Get();
  // Press goes through the button as a player's tap would. The tab stays locked until the fold
  // ends, so the second press below has to come after the 0.6 s.
  tab->Press();
  EXPECT_FALSE(tab->interactable) << "locked while it moves";
  g.StepSeconds(0.6);
  EXPECT_TRUE(tab->interactable);
  EXPECT_FALSE(g.manager->isShowing);
  // Folding takes the width to zero and also hides the skip button; unfolding has to bring back
  // the full width, the button and the text.
  EXPECT_FLOAT_EQ(g.manager->content->sizeDelta().x, 0.f);
  EXPECT_FALSE(g.Shown(g.manager->skipMissionButton.Get()));
  tab->Press();
  g.StepSeconds(0.6);
  EXPECT_TRUE(g.manager->isShowing);
  EXPECT_FLOAT_EQ(g.manager->content->sizeDelta().x, game::QuestManager::kOpenWidth);
  EXPECT_TRUE(g.Shown(g.manager->skipMissionButton.Get()));
  EXPECT_TRUE(g.Shown(g.manager->missionDescriptionText.Get()));
}

}  // namespace

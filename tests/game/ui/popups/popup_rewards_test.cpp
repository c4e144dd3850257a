// The player's own popups: the shipped revive and level-up popups of the heads-up display over
// the shipped player, and the training cards.
#include "game/ui/popups/popup_rewards.hpp"

#include <gtest/gtest.h>

#include "engine/data/scene_builder.hpp"
#include "game/core/prefs.hpp"
#include "game/props/kitchen/vending.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/player/player_body.hpp"
#include "tests/game/player/player_scene.hpp"
#include "tests/support/log_capture.hpp"

namespace {

// The ManagerAds added here is what lets the popups' ad buttons earn their reward; NoAdManagerTest
// below builds the same HUD without one and sees the same presses refused.
class ShippedPopupsTest : public player_test::PlayerBodyTest {
 protected:
  ShippedPopupsTest() {
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>()->timeShowAds = 100000;
    const auto hud = engine::data::InstantiateTemplate("templates/ui/HUD.json");
    EXPECT_TRUE(hud.status.ok) << hud.status.message;
    ui = game::UIManager::Instance();
    // Half a second of game time passes before a test reaches into the popups through ui.
    StepSeconds(0.5);
  }
  game::UIManager* ui = nullptr;
};

// Both cases run on one player, so the revive of the first round must bring it fully back to life
// for the second hit to kill it again. The ad returns 50 health, the refusal 15.
TEST_F(ShippedPopupsTest, TheRevivePopupOffersOnlyTheAdAndTheRefusal) {
  struct Case {
    bool ad;
    float health;
  };
  for (const Case c : {Case{true, 50.f}, Case{false, 15.f}}) {
    SCOPED_TRACE(c.ad);
    player->Hit(100000, nullptr, {});
    StepSeconds(3.5);  // the 2 s wait, the transition, the popup
    game::PopupHealUp* popup = ui->popupHealUp.Get();
    ASSERT_TRUE(popup->gameObject().activeSelf());
    // Closing it without reviving would leave the player dead for good: no close button shows.
    ASSERT_NE(popup->closeButton.Get(), nullptr);
    EXPECT_FALSE(popup->closeButton->gameObject().activeInHierarchy());
    // The false argument leaves inactive buttons out; the hidden close button would fail this
    // check otherwise.
    for (auto* go : popup->gameObject().GetComponentsInChildren<engine::ui::Button>(false))
      EXPECT_TRUE(go == popup->reviveButton.Get() || go == popup->noThanksButton.Get()) << go->gameObject().name();
    (c.ad ? popup->reviveButton : popup->noThanksButton)->onClick.Invoke();
    // Life and health are read right after the click with no time stepped, so both buttons have to
    // revive within the click itself. Only the closing of the popup gets a second to finish.
    EXPECT_FALSE(player->isDead());
    EXPECT_FLOAT_EQ(stat->hp(), c.health);
    StepSeconds(1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
  }
}

TEST_F(ShippedPopupsTest, TheLevelUpPopupPaysFifteenWhenTheCoinsArriveAndThenCloses) {
  // SAVE_MONEY stores when given a value and reads when called with none.
  game::Prefs::SAVE_MONEY(10);
  ui->ToggleUI(game::UIType::LevelUp, true);
  StepSeconds(0.5);
  game::PopupLevelUp* popup = ui->popupLevelUp.Get();
  ASSERT_TRUE(popup->gameObject().activeSelf());
  popup->claimButton->onClick.Invoke();
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 10) << "not before the coins land";
  StepSeconds(0.5);
  popup->claimButton->onClick.Invoke();  // while the coins fly: no second flight, no second pay
  StepSeconds(3);
  // 10 + 15 = 25. Had the press during the flight counted too, this would read 40.
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 25);
  EXPECT_FALSE(popup->gameObject().activeSelf());

  // The next showing can be claimed again.
  ui->ToggleUI(game::UIType::LevelUp, true);
  StepSeconds(1);
  ASSERT_TRUE(popup->gameObject().activeSelf());
  // The block on repeated claims has to end when the popup is shown anew: 25 + 15 = 40.
  popup->claimButton->onClick.Invoke();
  StepSeconds(2);
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 40);
}

// The popup is opened once on its own and once by a real machine. In both rounds a hit has to
// close it and still take its full damage.
TEST_F(ShippedPopupsTest, AHitWhileTheFoodMachinePopupIsOpenLeavesTheMachine) {
  for (const bool withMachine : {false, true}) {
    SCOPED_TRACE(withMachine);
    game::PopupFoodMachine* popup = ui->popupFoodMachine.Get();
    game::Vending* machine = nullptr;
    engine::GameObject* camera = nullptr;
    // Cleared first, so the round without a machine does not find one set earlier.
    popup->vending = {};
    if (withMachine) {
      machine = world.CreateGameObject("Máy bán hàng")->AddComponent<game::Vending>();
      camera = world.CreateGameObject("Cam Prank Vending");
      // The camera starts off, so finding it on later shows that using the machine switched it on.
      camera->SetActive(false);
      machine->vendingCamera = camera;
      popup->vending = machine;
      machine->Use();
    } else {
      ui->ToggleUI(game::UIType::FoodMachine, true);
    }
    // Capturing starts after the popup was asked for, and each round has its own capture, so a
    // line from one round cannot satisfy the other.
    test_support::LogCapture log;
    StepSeconds(1);
    ASSERT_TRUE(popup->gameObject().activeSelf());
    if (camera) {
      EXPECT_TRUE(camera->activeSelf());
    }
    const float before = stat->hp();
    player->Hit(10, nullptr, {});
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // Hiding the popup is not enough: the manager must also stop counting it as the active panel.
    EXPECT_EQ(ui->activeType(), game::UIType::NONE);
    EXPECT_FLOAT_EQ(stat->hp(), before - 10.f) << "the hit goes on";
    // Leaving with no machine is reported in the log, and with a machine the line must be absent.
    EXPECT_EQ(log.Has("food-machine popup: no vending machine"), !withMachine);
    // The camera, the log line and the player's model are checked a second after the hit, which
    // gives the leaving time to finish.
    StepSeconds(1);
    if (camera) {
      EXPECT_FALSE(camera->activeSelf()) << "the machine's camera is off";
      EXPECT_TRUE(log.Has("vending Máy bán hàng: left"));
      if (engine::GameObject* model = player->renderableObject.Get()) {
        EXPECT_TRUE(model->activeSelf());
      }
    }
  }
}

// The game scene opened on its own has no ad manager: the rewarded heal and revive are refused
// with an error line, as an ad not earned, and the refusal still revives.
class NoAdManagerTest : public player_test::PlayerBodyTest {
 protected:
  // Differs from the fixture above in creating no services before the HUD.
  NoAdManagerTest() {
    const auto hud = engine::data::InstantiateTemplate("templates/ui/HUD.json");
    EXPECT_TRUE(hud.status.ok) << hud.status.message;
    ui = game::UIManager::Instance();
    StepSeconds(0.5);
  }
  game::UIManager* ui = nullptr;
};

TEST_F(NoAdManagerTest, TheHeartAndTheAdReviveAreRefused) {
  // A manager left over from an earlier test would let the ad paths succeed, so its absence is
  // checked first.
  ASSERT_EQ(game::ManagerAds::ins, nullptr);
  test_support::LogCapture log;
  player->Hit(30, nullptr, {});
  StepSeconds(0.5);
  // Read after the hit has settled, so the comparison below sees only what the heart button does.
  const float hurt = stat->hp();
  // Switched on by hand, so the test does not depend on the rule that shows the button.
  stat->AddHeartButton->gameObject().SetActive(true);
  stat->AddHeartButton->onClick.Invoke();
  EXPECT_FLOAT_EQ(stat->hp(), hurt);
  EXPECT_TRUE(stat->AddHeartButton->gameObject().activeSelf());
  EXPECT_TRUE(log.Has("heart button: refused"));

  player->Hit(100000, nullptr, {});
  StepSeconds(3.5);
  game::PopupHealUp* popup = ui->popupHealUp.Get();
  ASSERT_TRUE(popup->gameObject().activeSelf());
  popup->reviveButton->onClick.Invoke();
  // A refused ad changes nothing: the player stays dead and the popup stays open, which keeps the
  // refusal button within reach as the way back.
  EXPECT_TRUE(player->isDead());
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_TRUE(log.Has("revive popup: refused"));
  popup->noThanksButton->onClick.Invoke();
  EXPECT_FALSE(player->isDead());
  EXPECT_FLOAT_EQ(stat->hp(), 15.f);
}

class CardsTest : public player_test::PlayerSceneTest {};

TEST_F(CardsTest, TheProgressCardShowsRankExperienceLeftAndFillsInOneSecond) {
  MakeStat();
  game::PopupCompleteMinigame* card = ui->popupCompleteMinigame.Get();
  card->Init(game::Minigame::Fising, 0, 0, 1);
  EXPECT_TRUE(fishingTitle->activeSelf());
  // The arguments after the kind are rank, experience and the experience the rank needs: 2, 7 and
  // 10 give 10 - 7 = 3 left to rank 3, and a fill of 7/10.
  card->Init(game::Minigame::Boxing, 2, 7, 10);
  EXPECT_FALSE(fishingTitle->activeSelf()) << "the previous training's title hides";
  EXPECT_TRUE(boxingTitle->activeSelf());
  EXPECT_EQ(card->currentRankText->text, "STRENGTH RANK 2");
  EXPECT_EQ(card->xpLeftToRankText->text, "3 XP left to Rank 3");
  EXPECT_EQ(card->xpProcessText->text, "7/10");
  // Init leaves the bar empty and the fill grows over time, so 1.1 s is stepped to get past its
  // one second.
  EXPECT_FLOAT_EQ(card->fill->fillAmount, 0.f);
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(card->fill->fillAmount, 0.7f);
}

TEST_F(CardsTest, TheRankUpCardShowsTheMaxRankBadgeOnlyAtTheLastRank) {
  MakeStat();
  game::PopupSkillUp* card = ui->popupBoxingSkill.Get();
  card->InitValue(50, 75, 5, true);
  EXPECT_TRUE(card->maxRankObject->activeSelf());
  EXPECT_EQ(card->valueToText->text, "75");
  // The same card is used again without the flag, so the badge shown by the first call has to be
  // taken off, not just left unset.
  card->InitValue(15, 25, 2, false);
  EXPECT_FALSE(card->maxRankObject->activeSelf());
  EXPECT_EQ(card->skillRankText->text, "2");
}

}  // namespace

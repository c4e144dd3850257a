/*
 * Plays timed requests against the popup manager and checks which popups are active, what the time
 * scale is and which parts of the display are hidden. The queue rules are written as a table of
 * scenarios, run one after another in a single world by one loop; the other tests call the manager
 * directly. The base scene supplies the manager, its popups, the bars and the ad manager, and the
 * fixture adds the game manager whose prank flag holds the queue. Schedules are measured in real
 * time, because many popups set the time scale to 0 while they are shown.
 */
#include "game/ui/ui_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/tween/tween.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/ui/popups/popups.hpp"
#include "tests/game/ui/ui_scene.hpp"

namespace {

using game::UIType;
using ui_test::UiSceneTest;

enum class UiOp { Open, Close, PrankOn, PrankOff, OffAll };

struct Action {
  double at;  // s of real time
  UiOp op;
  // Read only by Open and Close; the other operations leave it at NONE.
  UIType type = UIType::NONE;
};

struct Expect {
  double at;                  // s of real time
  // The whole set is compared, so a popup too many fails just like a missing one.
  std::set<UIType> shown;     // every popup whose object is active
  double timeScale;
};

struct Scenario {
  const char* name;
  // Must be in order of time: the loop stops at the first action that is not due yet, so an
  // earlier one listed after it would run late.
  std::vector<Action> actions;
  // Also in order of time. The run ends with the last entry, so an action due after it would not
  // be applied.
  std::vector<Expect> expects;
};

class UIManagerTest : public UiSceneTest {
 protected:
  UIManagerTest() {
    MakeUIManager();
    gm = world.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    // One frame goes by before the test body, so the new components have been through a step when
    // the first popup is asked for.
    world.Step(ui_test::kFrameDt);
  }

  // Asks the manager for the panel of each type in the table and skips types that have none. It
  // reads the popup's own active flag, not whether its parents are active.
  std::set<UIType> Shown() const {
    std::set<UIType> out;
    for (const auto& row : game::kUITypeTable)
      if (game::BasePanel* p = ui->PanelOf(row.type); p && p->gameObject().activeSelf()) out.insert(row.type);
    return out;
  }

  void Apply(const Action& a) {
    switch (a.op) {
      case UiOp::Open: ui->ToggleUI(a.type, true); break;
      case UiOp::Close: ui->ToggleUI(a.type, false); break;
      case UiOp::PrankOn: gm->IsInPrank = true; break;
      case UiOp::PrankOff: gm->IsInPrank = false; break;
      case UiOp::OffAll: ui->ToggleOffActivePanel(); break;
    }
  }

  game::GameManager* gm = nullptr;
};

// The set is ordered, so equal sets give equal strings, and a failed comparison prints popup names
// instead of raw enum values.
std::string Names(const std::set<UIType>& types) {
  std::string s;
  for (UIType t : types) s += std::string(game::TraitsOf(t).name) + " ";
  return s;
}

TEST_F(UIManagerTest, PopupQueueScenarios) {
  // Checks sit just either side of a change. In the first scenario Setting closes at 1.0 s and the
  // gap is 0.5 s, so LevelUp is due at 1.5 s: nothing at 1.44, shown at 1.56. Setting, LevelUp,
  // Shop and Rate bring the time scale to 0; Revive, Repair, Letter and Piano leave it at 1. Shop
  // and Piano open at once beside the queued popup.
  const std::vector<Scenario> scenarios = {
      {"two asked for in one frame: the first at once, the second 0.5 s after the first closed",
       {{0.0, UiOp::Open, UIType::Setting}, {0.0, UiOp::Open, UIType::LevelUp}, {1.0, UiOp::Close, UIType::Setting}},
       {{0.02, {UIType::Setting}, 0}, {1.02, {}, 1}, {1.44, {}, 1}, {1.56, {UIType::LevelUp}, 0}}},
      {"the gap runs on real time: it passes while the shop keeps the game paused",
       {{0.0, UiOp::Open, UIType::Shop},
        {0.0, UiOp::Open, UIType::Setting},
        {0.0, UiOp::Open, UIType::Rate},
        {1.0, UiOp::Close, UIType::Setting}},
       {{0.02, {UIType::Shop, UIType::Setting}, 0},
        {1.02, {UIType::Shop}, 0},
        {1.56, {UIType::Shop, UIType::Rate}, 0}}},
      {"asking again for a waiting popup adds nothing; asking for the one on screen shows it once more",
       {{0.0, UiOp::Open, UIType::Revive},
        {0.1, UiOp::Open, UIType::Revive},
        {0.2, UiOp::Open, UIType::Revive},
        {1.0, UiOp::Close, UIType::Revive},
        {2.0, UiOp::Close, UIType::Revive}},
       {{0.5, {UIType::Revive}, 1}, {1.2, {}, 1}, {1.56, {UIType::Revive}, 1}, {3.0, {}, 1}}},
      {"held while a prank lead-in runs, shown when it ends",
       {{0.0, UiOp::PrankOn}, {0.0, UiOp::Open, UIType::Rate}, {2.0, UiOp::PrankOff}},
       {{1.9, {}, 1}, {2.06, {UIType::Rate}, 0}}},
      {"a prank that starts during the gap holds the next popup too",
       {{0.0, UiOp::Open, UIType::Repair},
        {0.0, UiOp::Open, UIType::Letter},
        {1.0, UiOp::Close, UIType::Repair},
        {1.2, UiOp::PrankOn},
        {3.0, UiOp::PrankOff}},
       {{1.7, {}, 1}, {2.9, {}, 1}, {3.06, {UIType::Letter}, 1}}},
      {"immediate types open beside the queued one and leave the queue alone",
       {{0.0, UiOp::Open, UIType::Revive},
        {0.0, UiOp::Open, UIType::Repair},
        {0.5, UiOp::Open, UIType::Piano},
        {1.0, UiOp::Close, UIType::Piano},
        {1.5, UiOp::Close, UIType::Revive}},
       {{0.52, {UIType::Revive, UIType::Piano}, 1}, {1.02, {UIType::Revive}, 1}, {2.06, {UIType::Repair}, 1}}},
      {"time scale: 0 while any pausing popup is shown, 1 once the last one closes",
       {{0.0, UiOp::Open, UIType::Setting},
        {0.5, UiOp::Open, UIType::Shop},
        {1.0, UiOp::Close, UIType::Shop},
        {1.5, UiOp::Open, UIType::Shop},
        {2.0, UiOp::Close, UIType::Setting},
        {2.5, UiOp::Close, UIType::Shop}},
       {{0.52, {UIType::Setting, UIType::Shop}, 0},
        {1.02, {UIType::Setting}, 0},
        {2.02, {UIType::Shop}, 0},
        {2.52, {}, 1}}},
      {"closing a pausing popup that is not shown unpauses only when nothing pausing is open",
       {{0.0, UiOp::Open, UIType::Shop},
        {0.5, UiOp::Close, UIType::LevelUp},
        {1.0, UiOp::Close, UIType::Shop},
        {1.5, UiOp::Close, UIType::LevelUp}},
       {{0.52, {UIType::Shop}, 0}, {1.02, {}, 1}, {1.52, {}, 1}}},
      {"emptying the queue: the popup on screen closes, the waiting ones never show",
       {{0.0, UiOp::Open, UIType::Setting},
        {0.0, UiOp::Open, UIType::LevelUp},
        {0.0, UiOp::Open, UIType::Rate},
        {0.5, UiOp::OffAll}},
       {{0.52, {}, 1}, {3.0, {}, 1}}},
      {"emptying the queue during the gap drops the popup waiting it out",
       {{0.0, UiOp::Open, UIType::Repair},
        {0.0, UiOp::Open, UIType::Letter},
        {1.0, UiOp::Close, UIType::Repair},
        {1.2, UiOp::OffAll}},
       {{3.0, {}, 1}}},
  };

  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // The scenarios share one world, so each starts by clearing what the last one left. Emptying
    // the queue comes first, so that closing the popups one by one below has nothing waiting to
    // bring up.
    ui->ToggleOffActivePanel();
    for (const auto& row : game::kUITypeTable) ui->ToggleUI(row.type, false);
    gm->IsInPrank = false;
    // Longer than the 0.5 s gap, so a gap begun by the closing above is over before the scenario
    // starts.
    Run(1.0);
    // An ASSERT, because leftovers would make the results of all later scenarios meaningless.
    ASSERT_TRUE(Shown().empty());
    const double t0 = now();

    std::vector<Action> actions = s.actions;
    // Kept across the expectations, so each action is applied once, however many checks follow it.
    size_t nextAction = 0;
    for (const Expect& e : s.expects) {
      // The half frame makes the loop stop at the frame nearest to the wanted time; without it,
      // rounding in the summed frame times could add one frame too many.
      while (now() + ui_test::kFrameDt * 0.5 < t0 + e.at) {
        while (nextAction < actions.size() && actions[nextAction].at <= now() - t0 + 1e-9) Apply(actions[nextAction++]);
        // Due actions are applied before the step, so the frame that follows already sees them.
        // This is why an action at 1.0 s can be checked at 1.02 s.
        world.Step(ui_test::kFrameDt);
      }
      EXPECT_EQ(Names(Shown()), Names(e.shown)) << "at " << e.at << " s";
      EXPECT_DOUBLE_EQ(world.time().timeScale, e.timeScale) << "at " << e.at << " s";
    }
  }
}

TEST_F(UIManagerTest, DisplaySwitchesFollowTheImmediatePopups) {
  ui->ToggleUI(UIType::Boxing, true);
  EXPECT_FALSE(gamePlay->gameObject().activeSelf());
  EXPECT_FALSE(topUI->gameObject().activeSelf());
  ui->ToggleAllUI(false);  // hidden once more while the boxing popup is open
  ui->ToggleUI(UIType::Boxing, false);
  // The display was hidden twice and one close brings it back: the switches are plain on and off,
  // not a count of hides.
  EXPECT_TRUE(gamePlay->gameObject().activeSelf());
  EXPECT_TRUE(topUI->gameObject().activeSelf());

  ui->ToggleUI(UIType::Fishing, true);
  EXPECT_FALSE(gamePlay->gameObject().activeSelf());
  // Fishing hides only the gameplay display, while boxing hides the top bar as well.
  EXPECT_TRUE(topUI->gameObject().activeSelf());
  ui->ToggleUI(UIType::Fishing, false);
  EXPECT_TRUE(gamePlay->gameObject().activeSelf());

  // The prank camera's switch: the settings button and the display go, the rest of the bar stays.
  ui->ToggleAllUI(false);
  EXPECT_FALSE(topUI->settingButton->gameObject().activeSelf());
  EXPECT_FALSE(gamePlay->gameObject().activeSelf());
  EXPECT_TRUE(topUI->gameObject().activeSelf());
  ui->ToggleAllUI(true);
  EXPECT_TRUE(topUI->settingButton->gameObject().activeSelf());
}

TEST_F(UIManagerTest, TypesWithoutAPopupOpenNothing) {
  ui->ToggleUI(UIType::NONE, true);
  // Livestream has no popup in this scene. A request without a popup must not stay in the queue or
  // become the active panel.
  ui->ToggleUI(UIType::Livestream, true);
  Run(0.1);
  EXPECT_TRUE(ui->toggleUIBase.empty());
  EXPECT_FALSE(ui->activePanel);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(UIManagerTest, ShownPopupPopsInOnRealTimeAndIsLogged) {
  // With scaled time stopped, the pop-in can only advance if it runs on real time.
  world.time().timeScale = 0;
  const size_t before = AnalyticsCount("SHOW_POPUP_PopupLevelUp");
  ui->ToggleUI(UIType::LevelUp, true);
  engine::Transform& body = ui->popupLevelUp->main->transform();
  // Checked before a frame has run: opening sets the starting scale within the call itself.
  EXPECT_FLOAT_EQ(body.localScale().x, 0.4f);
  Run(0.2);
  const float mid = body.localScale().x;
  EXPECT_GT(mid, 0.4f);
  // Not equal, rather than less than, so an ease that goes past 1 before it settles also passes.
  EXPECT_NE(mid, 1.f);
  Run(0.3);
  EXPECT_FLOAT_EQ(body.localScale().x, 1.f);
  EXPECT_EQ(AnalyticsCount("SHOW_POPUP_PopupLevelUp"), before + 1);
}

TEST_F(UIManagerTest, MrecPlaceholderIsHiddenWithoutALoadedAd) {
  // The slot is created active, so it is the opening that must hide it.
  engine::GameObject* slot = MakeRect("MrecPos", &ui->popupRepair->gameObject().transform(), {300.f, 250.f});
  ui->popupRepair->ShowMrecWhenOpen = true;
  ui->popupRepair->mrecPosObject = slot;
  ui->ToggleUI(UIType::Repair, true);
  EXPECT_TRUE(ui->popupRepair->gameObject().activeSelf());
  EXPECT_FALSE(slot->activeSelf());
}

TEST_F(UIManagerTest, CloseButtonClosesThePopupByItsOwnType) {
  ui->ToggleUI(UIType::Setting, true);
  Run(0.1);
  ASSERT_TRUE(ui->popupSetting->gameObject().activeSelf());
  ui->popupSetting->closeButton->Press();
  EXPECT_FALSE(ui->popupSetting->gameObject().activeSelf());
  // An empty activePanel and a time scale of 1 show that the button went through the manager's own
  // closing; merely deactivating the object would leave both as they were.
  EXPECT_FALSE(ui->activePanel);
  EXPECT_DOUBLE_EQ(world.time().timeScale, 1);
}

TEST_F(UIManagerTest, SettingsButtonOfTheTopBarOpensTheSettingsPopup) {
  topUI->settingButton->Press();
  EXPECT_TRUE(ui->popupSetting->gameObject().activeSelf());
  ui->ToggleUI(UIType::Setting, false);
}

// The break offer: a countdown of scaled seconds, then the relax popup through the queue.
class BreakOfferTest : public UIManagerTest {};

TEST_F(BreakOfferTest, CountdownStandsStillWhileAPausingPopupIsOpen) {
  // Replaces the scene's very long default, and must be set before the countdown starts.
  ads->timeShowAds = 3;
  ads->canShowInter = true;
  ui->StartAutoShowInter();
  // Real time until the offer: 3 s of countdown plus the 2 s from 0.5 to 2.5 in which the settings
  // popup stops scaled time, so 5.0 s. The checks at 4.9 and 5.1 s enclose it.
  const double t0 = now();
  RunUntil(t0 + 0.5);
  ui->ToggleUI(UIType::Setting, true);
  RunUntil(t0 + 2.5);
  ui->ToggleUI(UIType::Setting, false);
  RunUntil(t0 + 4.9);
  EXPECT_FALSE(ui->popupRelax->gameObject().activeSelf());
  RunUntil(t0 + 5.1);
  EXPECT_TRUE(ui->popupRelax->gameObject().activeSelf());
}

TEST_F(BreakOfferTest, WaitsForTheAdGate) {
  // With no countdown left, the ad gate alone holds the offer back.
  ads->timeShowAds = 0;
  ads->canShowInter = false;
  ui->StartAutoShowInter();
  Run(2.0);
  EXPECT_FALSE(ui->popupRelax->gameObject().activeSelf());
  ads->canShowInter = true;
  // The gate is still being watched after 2 s of waiting, so the offer follows within 0.04 s of
  // its opening.
  Run(0.04);
  EXPECT_TRUE(ui->popupRelax->gameObject().activeSelf());
}

TEST_F(BreakOfferTest, DroppedRelaxPopupStartsANewCountdown) {
  ads->timeShowAds = 2;
  ads->canShowInter = true;

  // On screen and dropped by emptying the queue (the player died).
  ui->StartAutoShowInter();
  Run(2.1);
  ASSERT_TRUE(ui->popupRelax->gameObject().activeSelf());
  ui->ToggleOffActivePanel();
  EXPECT_FALSE(ui->popupRelax->gameObject().activeSelf());
  // The restart comes from the drop itself: StartAutoShowInter is not called again before the
  // popup returns 2 s later.
  EXPECT_TRUE(ui->isCountingDownToRelax());
  Run(2.1);
  EXPECT_TRUE(ui->popupRelax->gameObject().activeSelf());
  ui->ToggleUI(UIType::Relax, false);

  // Still waiting in the queue behind another popup when the queue is emptied.
  ui->StartAutoShowInter();
  // Revive does not pause the game, so the countdown runs on behind it and the relax popup joins
  // the queue.
  ui->ToggleUI(UIType::Revive, true);
  Run(2.1);
  // Only waiting popups are counted: this one is Relax, while Revive is already on screen.
  ASSERT_EQ(ui->toggleUIBase.size(), 1u);
  ui->ToggleOffActivePanel();
  EXPECT_TRUE(ui->isCountingDownToRelax());
  Run(2.1);
  EXPECT_TRUE(ui->popupRelax->gameObject().activeSelf());
}

TEST_F(BreakOfferTest, RelaxPopupClosedByItsOwnWayDoesNotRestartByItself) {
  ads->timeShowAds = 1;
  ads->canShowInter = true;
  ui->StartAutoShowInter();
  Run(1.1);
  ASSERT_TRUE(ui->popupRelax->gameObject().activeSelf());
  ui->ToggleUI(UIType::Relax, false);
  // Relax is already closed here, so emptying the queue must not take it for dropped and start a
  // countdown.
  ui->ToggleOffActivePanel();
  EXPECT_FALSE(ui->isCountingDownToRelax());
}

TEST_F(UIManagerTest, TutorialStepsDriveTheOverlay) {
  // The scene's builder leaves the tutorial fields unset, so the overlay is put together here. The
  // jump and attack hints start inactive, so that the step that shows each can be seen.
  engine::GameObject* tut = MakeRect("TutUI");
  tut->SetActive(false);
  ui->tutUI = tut;
  ui->tutUICG = tut->AddComponent<engine::ui::CanvasGroup>();
  ui->moveTutGO = MakeRect("MoveTut", &tut->transform());
  engine::GameObject* jump = MakeRect("JumpTut", &tut->transform());
  jump->SetActive(false);
  ui->jumpButtonTut = jump;
  ui->jumpButtonHandTut = MakeRect("JumpHand", &tut->transform());
  engine::GameObject* attack = MakeRect("AttackTut", &tut->transform());
  attack->SetActive(false);
  ui->attackButtonTut = attack;
  ui->gamePlayCG = gamePlay->gameObject().AddComponent<engine::ui::CanvasGroup>();
  ui->topUICG = topUI->gameObject().AddComponent<engine::ui::CanvasGroup>();

  const size_t shows = AnalyticsCount(game::StringConst::FB_TUT_SHOW_UI);
  ui->ToggleTutUI(0);
  EXPECT_TRUE(tut->activeSelf());
  EXPECT_EQ(AnalyticsCount(game::StringConst::FB_TUT_SHOW_UI), shows + 1);

  ui->ToggleTutUI(1);
  EXPECT_FLOAT_EQ(ui->gamePlayCG->alpha, 0.f);
  EXPECT_FLOAT_EQ(ui->topUICG->alpha, 0.f);
  // Halfway through the fade both displays have the same alpha, and the movement hint stays until
  // the fade is over.
  Run(0.5);
  EXPECT_GT(ui->gamePlayCG->alpha, 0.f);
  EXPECT_FLOAT_EQ(ui->gamePlayCG->alpha, ui->topUICG->alpha);
  EXPECT_TRUE(ui->moveTutGO->activeSelf());
  // 1.1 s after the step the fade is complete: the overlay's alpha is 0, both displays are back,
  // and the jump hint has replaced the movement hint.
  Run(0.6);
  EXPECT_FLOAT_EQ(ui->tutUICG->alpha, 0.f);
  EXPECT_FLOAT_EQ(ui->gamePlayCG->alpha, 1.f);
  EXPECT_FALSE(ui->moveTutGO->activeSelf());
  EXPECT_TRUE(jump->activeSelf());

  ui->ToggleTutUI(2);
  EXPECT_FALSE(ui->jumpButtonHandTut->activeSelf());
  EXPECT_TRUE(attack->activeSelf());

  // Both are hidden first, so the last step has to bring them back itself as well as close the
  // overlay.
  ui->ToggleTopUI(false);
  ui->ToggleGamePlayUI(false);
  ui->ToggleTutUI(3);
  EXPECT_FALSE(tut->activeSelf());
  EXPECT_TRUE(topUI->gameObject().activeSelf());
  EXPECT_TRUE(gamePlay->gameObject().activeSelf());
}

}  // namespace

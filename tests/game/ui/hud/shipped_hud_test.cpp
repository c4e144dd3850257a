// The heads-up display of the shipped game scene as the player meets it: every button of the
// hands is there for both forms, hidden until a held object or a seat asks for it, each action
// button shows a drawn icon, and a hit or a refused purchase shows on the display.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/scene_loader.hpp"
#include "engine/render/floating_number.hpp"
#include "engine/ui/image.hpp"
#include "game/core/fading_notice.hpp"
#include "game/core/observer.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_stat.hpp"
#include "game/ui/hud/game_play_ui.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/texts/localized_string_with_change_handler.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

// Loads the real "Game" scene anew for each test. The world is created without a scene and the
// loading is done in SetUp, because fatal assertions cannot be used in a constructor.
class ShippedHudTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  ShippedHudTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    const auto status = engine::data::LoadScene("Game");
    ASSERT_TRUE(status.ok) << status.message;
    // Gives the scene half a second to start its objects before they are looked up and used.
    StepSeconds(0.5);
    player = test_support::Find<game::Player>(world);
    gamePlay = test_support::Find<game::GamePlayUI>(world);
    ASSERT_TRUE(player && gamePlay);
  }
  bool InGamePlay(const engine::GameObject* go) const {
    // Climbs from the object through its parents and compares addresses, so the display itself
    // counts as inside. A null object skips the loop and gives false.
    for (const engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
      if (&t->gameObject() == &gamePlay->gameObject()) return true;
    return false;
  }
  game::Player* player = nullptr;
  game::GamePlayUI* gamePlay = nullptr;
};

TEST_F(ShippedHudTest, BothFormsHandsHaveEveryButtonAndPointerHiddenUntilAskedFor) {
  for (game::PlayerInteraction* hands :
       {player->normalPlayerInteraction.Get(), player->gorillaPlayerInteraction.Get()}) {
    ASSERT_TRUE(hands);
    SCOPED_TRACE(hands->gameObject().name());
    // Each part is tested before its object is taken, so one that is not wired up ends as a null
    // entry and is reported by name instead of crashing the test.
    const std::vector<std::pair<const char*, engine::GameObject*>> parts = {
        {"target button", hands->targetButton ? &hands->targetButton->gameObject() : nullptr},
        {"target fill", hands->targetFillImage ? &hands->targetFillImage->gameObject() : nullptr},
        {"dart button", hands->dartButton ? &hands->dartButton->gameObject() : nullptr},
        {"spray button", hands->sprayButton ? &hands->sprayButton->gameObject() : nullptr},
        {"eat button", hands->eatButton ? &hands->eatButton->gameObject() : nullptr},
        {"eat label", hands->eatTextObject.Get()},
        {"drink label", hands->drinkTextObject.Get()},
        {"close button", hands->closeButton ? &hands->closeButton->gameObject() : nullptr},
        {"hand pointer", hands->handTutObject.Get()},
        {"pee pointer", hands->peeHandTutObject.Get()},
        {"shoot pointer", hands->shootHandTutObject.Get()},
    };
    for (const auto& [what, go] : parts) {
      ASSERT_NE(go, nullptr) << what;
      EXPECT_TRUE(InGamePlay(go)) << what << " is on the gameplay display";
      // Checked through the whole hierarchy: a part counts as hidden when it or any parent is
      // switched off.
      EXPECT_FALSE(go->activeInHierarchy()) << what << " shows only when asked for";
    }
  }
  // The close button stands the player up (or whatever the seat or activity set).
  game::PlayerInteraction* hands = player->playerInteraction();
  // The action behind the pointer is replaced by a counter. The button must therefore run whatever
  // action is set at the moment of the click, not one it remembered earlier.
  int closed = 0;
  *hands->OnHandManualAction = [&] { ++closed; };
  hands->SetActiveCloseButton(true);
  EXPECT_TRUE(hands->closeButton->gameObject().activeInHierarchy());
  // Invokes the click event directly, so no touch or pointer position is involved.
  hands->closeButton->onClick.Invoke();
  EXPECT_EQ(closed, 1);
}

TEST_F(ShippedHudTest, EveryActionButtonShowsADrawnIcon) {
  // `true` includes inactive objects, which matters here because many of these buttons start
  // hidden.
  for (engine::ui::Button* button : gamePlay->gameObject().GetComponentsInChildren<engine::ui::Button>(true)) {
    SCOPED_TRACE(button->gameObject().name());
    // An icon, or a label: a button is never a bare dot.
    size_t shapes = 0;
    bool labelled = false;
    // The button's own image is its background and is not counted. One child image is too few
    // without a label; two child images are enough.
    for (engine::ui::Image* image : button->gameObject().GetComponentsInChildren<engine::ui::Image>(true))
      shapes += &image->gameObject() != &button->gameObject();
    // Text counts only if its own object is switched on and it is not empty. The parents are
    // ignored, as the button itself may be hidden at this point.
    for (engine::ui::Text* text : button->gameObject().GetComponentsInChildren<engine::ui::Text>(true))
      labelled = labelled || (text->gameObject().activeSelf() && !text->text.empty());
    EXPECT_TRUE(shapes >= 2 || labelled);
  }
}

// The translated entry of the fixed label among `go`'s children (and theirs), or "".
std::string WordsUnder(const engine::GameObject& go, const std::string& name) {
  // The first label with the name wins, inactive ones included. The entry is returned rather than
  // the displayed text, so the result does not depend on the current language.
  for (auto* label : go.GetComponentsInChildren<game::LocalizedStringWithChangeHandler>(true))
    if (label->gameObject().name() == name) return label->stringRef.entry;
  return "";
}

TEST_F(ShippedHudTest, TheFiguresAndThePopupsSayWhatTheyAre) {
  game::PlayerStat* stat = player->playerStat.Get();
  ASSERT_TRUE(stat->dameText && stat->iqText);
  // The label is not a child of the number but sits beside it, so the search begins at the
  // number's parent.
  EXPECT_EQ(WordsUnder(stat->dameText->transform().parent()->gameObject(), "DameLabel"), "Damage");
  EXPECT_EQ(WordsUnder(stat->iqText->transform().parent()->gameObject(), "IQLabel"), "Intellect");
  game::UIManager* ui = game::UIManager::Instance();
  struct Case {
    game::BasePanel* popup;
    const char* body;
  };
  for (const Case& c : {Case{ui->popupLevelUp.Get(), "You reached a new level! Here are 15 coins."},
                        Case{ui->popupHealUp.Get(),
                             "You were knocked out. Watch an ad to get up with full health, or start "
                             "again at the respawn point."},
                        Case{ui->popupLetter.Get(),
                             "Dear little monkey, the family in this house has forgotten how to laugh. Play a "
                             "trick or two on them: your missions are on the left, and the marker shows the way. "
                             "Have fun!"},
                        Case{ui->popupRate.Get(), "Do you enjoy the game? Tell us with the stars."}}) {
    // Stops before a popup that is not wired up is dereferenced in the next line.
    ASSERT_TRUE(c.popup);
    EXPECT_EQ(WordsUnder(c.popup->gameObject(), "Body"), c.body) << c.popup->gameObject().name();
  }
}

// Follows three notices in turn: the damage number with its flash, the heal number, and the money
// warning. The order matters, as the hit is what leaves health to be restored.
TEST_F(ShippedHudTest, AHitShowsItsNumberAndFlashAndARefusedPurchaseTheMoneyWarning) {
  game::PlayerStat* stat = player->playerStat.Get();
  ASSERT_TRUE(stat->healNumber && stat->damageNumber && stat->hitAnimator && stat->notEnoughMoneyAnimator);
  auto* flash = stat->hitAnimator->GetComponent<game::FadingNotice>();
  // The warning is looked up next to its animator, as is the flash; each FadingNotice owns the
  // object that is switched on and off.
  auto* warning = stat->notEnoughMoneyAnimator->GetComponent<game::FadingNotice>();
  ASSERT_TRUE(flash && warning);

  player->Hit(10, nullptr, {});
  // Two frames let the hit reach the display before its drawings are collected.
  StepFrames(2);
  // On the display beside the health bar, as "-10" from the top-left corner of the screen.
  std::vector<engine::render::FloatingNumberDraw> shown;
  stat->damageNumber->CollectDraws(nullptr, 720.f, shown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "-10");
  // 640 and 360 are half of a 1280 by 720 screen, so the number has to lie in the upper left
  // quarter.
  EXPECT_LT(shown[0].position.x, 640.f);
  EXPECT_LT(shown[0].position.y, 360.f);
  EXPECT_TRUE(flash->isShowing());
  EXPECT_TRUE(flash->notice->activeSelf());
  // One second is the upper limit for the flash; the check is on the notice object, which must be
  // switched off again.
  StepSeconds(1);
  EXPECT_FALSE(flash->notice->activeSelf()) << "gone after its moment";
  // Setting health back to its maximum after the hit is a rise, and exactly one heal number must
  // appear for it.
  stat->hp(stat->maxHP());
  EXPECT_EQ(stat->healNumber->activeCount(), 1);

  // The warning has to be off beforehand, or the check after the notification would not show that
  // the notification turned it on.
  EXPECT_FALSE(warning->notice->activeSelf());
  // The event is raised directly instead of through a purchase, so what is tested is how the
  // display reacts to it.
  game::Observer::Instance()->Notify(game::ObserverKey::NotEnoughMoney);
  StepFrames(2);
  EXPECT_TRUE(warning->notice->activeSelf());
  // The warning is given 2.5 s to disappear, longer than the flash.
  StepSeconds(2.5);
  EXPECT_FALSE(warning->notice->activeSelf());
}

}  // namespace

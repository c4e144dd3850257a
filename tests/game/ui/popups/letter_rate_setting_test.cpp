// The letter, rating and settings popups of the shipped heads-up display in the game scene.
#include <gtest/gtest.h>

#include "engine/data/scene_loader.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/services/firebase_log.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/texts/localize_manager.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::Prefs;
using game::UIType;

struct LetterRateSettingWorld : test_support::TestWorld {
  // The base class builds the world first, then the members are set up, and only then does this
  // body load the scene, so `log` already exists while the scene loads. The checks are EXPECT
  // because the fatal ASSERT forms cannot be used in a constructor.
  explicit LetterRateSettingWorld(bool firstRun = false) : TestWorld(Options(firstRun)) {
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    EXPECT_TRUE(engine::data::LoadScene("Game").ok);
    StepSeconds(0.2);
    ui = game::UIManager::Instance();
  }
  // Static, since it supplies the argument for the base class before the members of this object
  // exist.
  static test_support::TestWorldOptions Options(bool firstRun) {
    test_support::TestWorldOptions o = test_support::NoSceneOptions();
    o.firstRun = firstRun;
    return o;
  }
  // Opened through the manager's queue, as the game opens them; the queue routine runs on
  // real time, so the steps are counted in frames.
  void Open(UIType type) {
    ui->ToggleUI(type, true);
    StepFrames(3);
  }
  // A null component counts as not shown. A popup under an inactive parent does too, because the
  // whole hierarchy is asked.
  static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

  test_support::LogCapture log;
  game::UIManager* ui = nullptr;
};

TEST(LetterPopupTest, TheLetterUnlocksAfterThreeSecondsAndItsCloseStartsTheTutorial) {
  // A first run brings the letter up by itself, so this test never calls Open.
  LetterRateSettingWorld p(true);
  game::PopupLetter* letter = p.ui->popupLetter.Get();
  ASSERT_TRUE(LetterRateSettingWorld::Shown(letter));
  // The constructor has already stepped 0.2 s, so at the first press the letter has been up for at
  // most 2.7 s. The further 0.6 s takes it past 3 s even if it appeared only at the end of the
  // constructor.
  p.StepSeconds(2.5);
  letter->closeButton->Press();
  EXPECT_TRUE(LetterRateSettingWorld::Shown(letter)) << "locked for 3 s";
  p.StepSeconds(0.6);
  letter->closeButton->Press();
  p.StepFrames(2);
  EXPECT_FALSE(LetterRateSettingWorld::Shown(letter));
  EXPECT_TRUE(p.ui->tutUI->activeSelf());
  EXPECT_EQ(p.AnalyticsCount("TUT_SHOW_UI"), 1u);
  EXPECT_EQ(p.AnalyticsCount("SHOW_POPUP_PopupLetter"), 0u) << "the letter replaces the base showing step";
  EXPECT_TRUE(p.log.Has("tutorial: step 0, the movement hint"));
}

TEST(RatePopupTest, RatingSavesForGoodAndOnlyFiveStarsAskForTheStorePage) {
  struct Case {
    int button;  // 1..5, 0: the close button
    bool rated;
    bool store;
  };
  // Every case builds its own world. The close button comes last and expects no saved rating, so
  // one left over from the earlier cases would show up.
  for (const Case c : {Case{3, true, false}, Case{5, true, true}, Case{0, false, false}}) {
    SCOPED_TRACE(testing::Message() << "button " << c.button);
    LetterRateSettingWorld p;
    game::PopupRate* rate = p.ui->popupRate.Get();
    p.Open(UIType::Rate);
    ASSERT_TRUE(LetterRateSettingWorld::Shown(rate));
    EXPECT_FALSE(LetterRateSettingWorld::Shown(rate->RateUsButton.Get())) << "shown once stars are chosen";
    if (c.button == 0) {
      rate->closeButton->Press();
    } else {
      (c.button == 5 ? rate->FiveStarButton : rate->listLowerStarButton[static_cast<size_t>(c.button - 1)])->Press();
      // Stars light from the first up to the chosen one: button 3 lights indices 0, 1 and 2 and
      // leaves 3 and 4 dark.
      for (size_t i = 0; i < rate->listLightStar.size(); ++i)
        EXPECT_EQ(rate->listLightStar[i]->activeSelf(), static_cast<int>(i) < c.button) << "star " << i;
      ASSERT_TRUE(LetterRateSettingWorld::Shown(rate->RateUsButton.Get()));
      rate->RateUsButton->Press();
    }
    p.StepFrames(2);
    EXPECT_FALSE(LetterRateSettingWorld::Shown(rate));
    EXPECT_EQ(Prefs::SAVE_RATE(), c.rated);
    EXPECT_EQ(p.log.Has("rate popup: the store page market://details?id=com.larkwood.monkeyprank is not opened"),
              c.store);
  }
}

struct SettingPopupTest : ::testing::Test {
  // The languages the loading scene's language manager lists, one more than the shipped two.
  void SetUp() override {
    // The world is held in an optional so that it can be built here. `popup` points into that
    // world and is valid only as long as `p` holds it.
    p.emplace();
    auto* languages = p->world.CreateGameObject("LocalizeManager")->AddComponent<game::LocalizeManager>();
    languages->listSupportedLanguage = {"English", "Tiếng Việt", "Français"};
    popup = p->ui->popupSetting.Get();
  }
  std::string Language() const { return popup->language->text; }
  std::optional<LetterRateSettingWorld> p;
  game::PopupSetting* popup = nullptr;
};

TEST_F(SettingPopupTest, TheLanguageButtonsWrapAroundTheListAndEachChoiceIsSaved) {
  // With an argument the call saves the index, without one it reads it. It is saved before
  // opening, because the popup picks its language from the saved index. In a list of three, next
  // from 2 wraps to 0 and back from 0 wraps to 2.
  Prefs::SAVE_LANGUAGE(2);
  p->Open(UIType::Setting);
  ASSERT_TRUE(LetterRateSettingWorld::Shown(popup));
  EXPECT_EQ(Language(), "Français");
  popup->nextButton->Press();
  EXPECT_EQ(Language(), "English");
  EXPECT_EQ(Prefs::SAVE_LANGUAGE(), 0);
  popup->backButton->Press();
  EXPECT_EQ(Language(), "Français");
  EXPECT_EQ(Prefs::SAVE_LANGUAGE(), 2);
  popup->backButton->Press();
  EXPECT_EQ(Language(), "Tiếng Việt");
  EXPECT_EQ(Prefs::SAVE_LANGUAGE(), 1);
}

TEST_F(SettingPopupTest, ASavedLanguageBeyondTheListSelectsTheFirst) {
  Prefs::SAVE_LANGUAGE(5);
  p->Open(UIType::Setting);
  EXPECT_EQ(Language(), "English");
  // Opening alone writes the corrected index back, with no button pressed.
  EXPECT_EQ(Prefs::SAVE_LANGUAGE(), 0);
}

TEST_F(SettingPopupTest, EachSwitchFlipsItsSettingAndShowsItsPicture) {
  p->Open(UIType::Setting);
  // Pointers to members let one loop check three switches: the button, its two pictures and the
  // function that reads the stored setting.
  struct Case {
    engine::Ref<engine::ui::Button> game::PopupSetting::*button;
    engine::Ref<engine::GameObject> game::PopupSetting::*on;
    engine::Ref<engine::GameObject> game::PopupSetting::*off;
    bool (*isOff)();
  };
  for (const Case c : {Case{&game::PopupSetting::soundButton, &game::PopupSetting::soundOn,
                            &game::PopupSetting::soundOff, &game::SoundManager::IsFxMuted},
                       Case{&game::PopupSetting::musicButton, &game::PopupSetting::musicOn,
                            &game::PopupSetting::musicOff, &game::SoundManager::IsMusicMute},
                       Case{&game::PopupSetting::vibrateButton, &game::PopupSetting::vibrateOn,
                            &game::PopupSetting::vibrateOff, &game::SoundManager::IsHapticDisabled}}) {
    // The first press switches off and the second on again, so each setting must start switched on
    // and ends as it began. Just one of the two pictures is active after each press.
    for (const bool expectOff : {true, false}) {
      (popup->*c.button)->Press();
      EXPECT_EQ(c.isOff(), expectOff);
      EXPECT_EQ((popup->*c.on)->activeSelf(), !expectOff);
      EXPECT_EQ((popup->*c.off)->activeSelf(), expectOff);
    }
  }
}

}  // namespace

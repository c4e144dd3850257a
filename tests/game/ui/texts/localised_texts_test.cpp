/*
 * Checks in a small test world that labels get their translated text once the string table has
 * loaded and get it again when the locale changes. Each test starts in English, asks for its
 * texts, steps the world with Run so that loading can finish, and only then reads the labels. Most
 * cases go through a component that remembers requests per label; others cover a label with a
 * fixed entry, the manager that applies the saved language index, and the language list's click
 * and tick.
 */
#include "game/ui/texts/loading_multiple_strings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/l10n/localization.hpp"
#include "engine/ui/text.hpp"
#include "game/core/prefs.hpp"
#include "game/ui/texts/localize_manager.hpp"
#include "game/ui/texts/localized_string_with_change_handler.hpp"
#include "game/ui/texts/select_language_item.hpp"
#include "tests/game/ui/ui_scene.hpp"

namespace {

using game::LoadingMultipleStrings;

class LocalisedTextsTest : public ui_test::UiSceneTest {
 protected:
  // The TestWorld base is built before the members, so `world` exists by the time l10n is bound to
  // it. Selecting "en" here gives each test the same start, whatever locale the world came up
  // with.
  LocalisedTextsTest() : l10n(engine::l10n::Localization::For(world)) { l10n.SelectLocale("en"); }

  engine::ui::Text* Label(const std::string& name) { return MakeRect(name)->AddComponent<engine::ui::Text>(); }

  LoadingMultipleStrings* MakeStrings() {
    engine::GameObject* go = world.CreateGameObject("LoadingMultipleStrings");
    // The keys are filled in while the object is inactive, so activation finds the complete list.
    // "Unlock at mission {0}" is not among them; the first test relies on that for its unlisted
    // label.
    go->SetActive(false);
    auto* strings = go->AddComponent<LoadingMultipleStrings>();
    strings->stringKeys = {"Unlock at level {0}", "Mission #{0}: ", "Harvest", "Free"};
    go->SetActive(true);
    return strings;
  }

  engine::l10n::Localization& l10n;
};

TEST_F(LocalisedTextsTest, LabelsFillOnceLoadedAndFollowTheLanguage) {
  LoadingMultipleStrings* strings = MakeStrings();
  engine::ui::Text* level = Label("Level");
  engine::ui::Text* keep = Label("Keep");
  engine::ui::Text* mission = Label("Mission");
  engine::ui::Text* twice = Label("Twice");
  engine::ui::Text* unlisted = Label("Unlisted");

  // Asked before the table has loaded: nothing yet.
  strings->GetTranslatedString(level, "Unlock at level {0}", "", 7);
  // -1 stands for "no number": the slot stays in the text as "{0}".
  strings->GetTranslatedString(keep, "Unlock at level {0}", "", -1);
  // The third argument is a prefix with a translation of its own, and the number goes into its
  // slot: "Mission #{0}: " with 3, followed by "Harvest", gives "Mission #3: Harvest".
  strings->GetTranslatedString(mission, "Harvest", "Mission #{0}: ", 3);
  strings->GetTranslatedString(twice, "Free", "", -1);
  // A second request for the same label replaces the first, so "Harvest" must win over "Free",
  // both after loading and after the language change.
  strings->GetTranslatedString(twice, "Harvest", "", -1);
  // A key outside stringKeys is still translated and still gets its number.
  strings->GetTranslatedString(unlisted, "Unlock at mission {0}", "", 12);
  EXPECT_FALSE(strings->IsLoadingCompleted);
  EXPECT_EQ(level->text, "");

  Run(0.1);
  ASSERT_TRUE(strings->IsLoadingCompleted);
  EXPECT_EQ(level->text, "Unlock at level 7");
  EXPECT_EQ(keep->text, "Unlock at level {0}");
  EXPECT_EQ(mission->text, "Mission #3: Harvest");
  EXPECT_EQ(twice->text, "Harvest");
  EXPECT_EQ(unlisted->text, "Unlock at mission 12");
  EXPECT_EQ(strings->GetTranslatedString("Free"), "Free");

  // A request once loaded is served at once.
  engine::ui::Text* late = Label("Late");
  strings->GetTranslatedString(late, "Unlock at level {0}", "", 2);
  EXPECT_EQ(late->text, "Unlock at level 2");

  // No label is asked for again after this. The new texts can only come from the remembered
  // requests, each with its own number and prefix, including the one made after loading.
  ASSERT_TRUE(l10n.SelectLocale("vi"));
  Run(0.1);
  EXPECT_EQ(level->text, "Mở khóa ở cấp 7");
  EXPECT_EQ(keep->text, "Mở khóa ở cấp {0}");
  EXPECT_EQ(mission->text, "Nhiệm vụ #3: Thu hoạch");
  EXPECT_EQ(twice->text, "Thu hoạch");
  EXPECT_EQ(unlisted->text, "Mở khóa ở nhiệm vụ 12");
  EXPECT_EQ(late->text, "Mở khóa ở cấp 2");
  EXPECT_EQ(strings->GetTranslatedString("Free"), "Miễn phí");
}

TEST_F(LocalisedTextsTest, NumberReplacesEverySlot) {
  EXPECT_EQ(LoadingMultipleStrings::ReplaceNumber("{0}/{0}", 3), "3/3");
  // 0 is a number like the others; only the -1 below leaves the slot standing.
  EXPECT_EQ(LoadingMultipleStrings::ReplaceNumber("{0} XP", 0), "0 XP");
  EXPECT_EQ(LoadingMultipleStrings::ReplaceNumber("{0} XP", -1), "{0} XP");
  EXPECT_EQ(LoadingMultipleStrings::ReplaceNumber("no slot", 5), "no slot");
}

TEST_F(LocalisedTextsTest, FailedTableLoadLeavesRequestsWaiting) {
  engine::GameObject* go = world.CreateGameObject("LoadingMultipleStrings");
  go->SetActive(false);
  auto* strings = go->AddComponent<LoadingMultipleStrings>();
  // Set before activation, so the load that fails is the component's first one. The wait below is
  // 0.2 s, twice what the successful load is given in the first test.
  strings->stringTableCollectionName = "NoSuchTable";
  go->SetActive(true);
  engine::ui::Text* label = Label("Label");
  // A text of its own shows that a waiting request leaves the label untouched instead of blanking
  // it.
  label->text = "as authored";
  strings->GetTranslatedString(label, "Harvest", "", -1);
  Run(0.2);
  EXPECT_FALSE(strings->IsLoadingCompleted);
  EXPECT_EQ(label->text, "as authored");
}

TEST_F(LocalisedTextsTest, FixedLabelFollowsTheLanguageWithItsValue) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "larkwood_gm_strings";
  std::filesystem::create_directories(dir);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // anything reads it.
  std::ofstream(dir / "Game.en.json") << R"({"Greeting": "Hello {value}!"})";
  std::ofstream(dir / "Game.vi.json") << R"({"Greeting": "Xin chào {value}!"})";
  l10n.SetStringsDirectory(dir);
  // Tables already read from the earlier directory must be forgotten, or "Greeting" would be
  // looked up in them.
  l10n.ClearCache();

  engine::GameObject* go = MakeRect("Greeting");
  go->SetActive(false);
  auto* label = go->AddComponent<engine::ui::Text>();
  auto* handler = go->AddComponent<game::LocalizedStringWithChangeHandler>();
  // Only the entry is set. The table keeps its default name, which has to match the "Game" in the
  // file names above.
  handler->stringRef.entry = "Greeting";
  handler->replaceString = "Khỉ";
  go->SetActive(true);
  Run(0.1);
  EXPECT_EQ(label->text, "Hello Khỉ!");
  l10n.SelectLocale("vi");
  Run(0.1);
  EXPECT_EQ(label->text, "Xin chào Khỉ!");
  EXPECT_EQ(handler->m_TranslatedString, "Xin chào Khỉ!");
  // The checks above are EXPECTs, so a mismatch still reaches this removal.
  std::filesystem::remove_all(dir);
}

TEST_F(LocalisedTextsTest, LanguageManagerAppliesAndSavesTheLanguage) {
  // Index 1 is "vi" and 0 is "en". It is saved before the manager exists, which must pick it up
  // without a ChangeLocale call.
  game::Prefs::SAVE_LANGUAGE(1);
  auto* manager = world.CreateGameObject("LocalizeManager")->AddComponent<game::LocalizeManager>();
  Run(0.1);
  EXPECT_EQ(l10n.selectedLocale()->code, "vi");

  // -1 changes nothing, it only stores the index of the language in use.
  game::Prefs::SAVE_LANGUAGE(0);
  // The 0 saved just before must be overwritten by 1, which shows that the stored index comes from
  // the locale in use and not from the old preference.
  manager->ChangeLocale(-1);
  Run(0.1);
  EXPECT_EQ(l10n.selectedLocale()->code, "vi");
  EXPECT_EQ(game::Prefs::SAVE_LANGUAGE(), 1);

  // A change asked for while one runs follows it: the language last asked for is the one in use
  // (the settings popup has saved it and shows its name).
  manager->ChangeLocale(0);
  // No frame runs between the two calls, so this one arrives while the change to 0 is still under
  // way.
  manager->ChangeLocale(1);
  Run(0.1);
  EXPECT_EQ(l10n.selectedLocale()->code, "vi");
  // Back to English first, so that the rejected index below is checked against a language other
  // than the last one tested.
  manager->ChangeLocale(0);
  Run(0.1);

  // An index past the list keeps the language.
  manager->ChangeLocale(7);
  Run(0.1);
  EXPECT_EQ(l10n.selectedLocale()->code, "en");
  EXPECT_FALSE(manager->IsChanging);
  game::Prefs::SAVE_LANGUAGE(0);
}

TEST_F(LocalisedTextsTest, LanguageListItemReportsItsClickAndShowsItsTick) {
  engine::GameObject* go = MakeRect("Tiếng Việt", nullptr, {200.f, 60.f});
  go->AddComponent<engine::ui::Button>();
  // The tick starts active, so SelectThis(false) has to switch it off for the last check to hold.
  engine::GameObject* tick = MakeRect("Tick", &go->transform(), {20.f, 20.f});
  auto* item = go->AddComponent<game::SelectLanguageItem>();
  item->tickObject = tick;
  item->languageID = 1;
  int clicked = -1;
  item->OnButtonClick = [&](game::SelectLanguageItem* which) { clicked = which->languageID; };
  go->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(clicked, 1);
  item->SelectThis(false);
  EXPECT_FALSE(tick->activeSelf());
}

}  // namespace

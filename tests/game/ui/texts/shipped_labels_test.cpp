// Every label the shipped scenes show goes through the string table "Game": a text with letters in
// it is bound to an entry (a fixed label's handler, or a request to the loaded strings) that both
// languages have, and, once the game runs, shows that entry's translation in the language chosen.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/platform/paths.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/texts/loading_multiple_strings.hpp"
#include "game/ui/texts/localized_string_with_change_handler.hpp"
#include "tests/support/test_world.hpp"

namespace {

using Table = std::map<std::string, std::string>;

Table ReadTable(const std::string& locale) {
  std::ifstream in(engine::platform::AssetPath("strings/Game." + locale + ".json"));
  return nlohmann::json::parse(in).get<Table>();
}

// Words, as against numbers and signs ("0%", "3/3", "+", "!!"): any letter, Vietnamese included.
bool HasLetters(const std::string& text) {
  for (const unsigned char c : text)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

std::string Path(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

std::vector<std::string> LabelScenes() {
  std::vector<std::string> scenes;
  for (const auto& file : std::filesystem::directory_iterator(engine::platform::AssetPath("scenes")))
    if (file.path().extension() == ".json") scenes.push_back(file.path().stem().string());
  std::sort(scenes.begin(), scenes.end());
  return scenes;
}

test_support::TestWorldOptions LabelOptions(const std::string& locale) {
  test_support::TestWorldOptions options = test_support::NoSceneOptions();
  options.locale = locale;
  options.marketingBuild = true;  // no ad is asked for
  return options;
}

struct Binding {
  std::string entry;     // empty: none
  std::string expected;  // the text it shows in the language, "" when only the entry is known
};

// What binds `label` to the table: a fixed label's handler on its object, or a request of the
// loaded strings. Nothing when it is bound to neither.
Binding BindingOf(engine::ui::Text& label, const Table& table) {
  if (auto* fixed = label.gameObject().GetComponent<game::LocalizedStringWithChangeHandler>()) {
    if (fixed->stringRef.table != "Game" || !table.count(fixed->stringRef.entry)) return {};
    std::string text = table.at(fixed->stringRef.entry);
    for (size_t at = text.find("{value}"); at != std::string::npos; at = text.find("{value}", at))
      text.replace(at, 7, fixed->replaceString);
    return {fixed->stringRef.entry, text};
  }
  if (auto* strings = game::LoadingMultipleStrings::InstanceIfAlive())
    if (const game::TranslatedString* request = strings->RequestFor(&label))
      if (table.count(request->key)) return {request->key, ""};
  return {};
}

TEST(ShippedLabelsTest, EveryLabelWithWordsIsAKeyOfBothLanguages) {
  const Table en = ReadTable("en");
  const Table vi = ReadTable("vi");
  std::set<std::string> enKeys, viKeys;
  for (const auto& [k, v] : en) enKeys.insert(k);
  for (const auto& [k, v] : vi) viKeys.insert(k);
  EXPECT_EQ(enKeys, viKeys) << "both languages translate the same keys";

  // The scenes that play are run for a moment; every scene file is checked as it opens.
  const std::set<std::string> played = {"Game", "Loading"};
  for (const std::string locale : {"en", "vi"}) {
    const Table& table = locale == "en" ? en : vi;
    for (const std::string& scene : LabelScenes()) {
      SCOPED_TRACE(scene + " in " + locale);
      test_support::TestWorld tw(LabelOptions(locale));
      // A scene that does not open is the scene test's to report.
      if (!engine::data::LoadScene(scene).ok) continue;
      const bool run = played.count(scene) > 0;
      if (run) tw.StepSeconds(1.0);
      tw.world.ForEachObject([&](engine::GameObject& go) {
        auto* label = go.GetComponent<engine::ui::Text>();
        if (!label || !HasLetters(label->text)) return;
        const Binding binding = BindingOf(*label, table);
        EXPECT_FALSE(binding.entry.empty()) << Path(go) << " shows \"" << label->text << "\", which is not a key";
        if (run && go.activeInHierarchy() && !binding.expected.empty()) {
          EXPECT_EQ(label->text, binding.expected) << Path(go) << " (" << binding.entry << ")";
        }
      });
    }
  }
}

}  // namespace

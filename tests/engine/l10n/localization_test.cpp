/*
 * Drives the localisation service through a real World. Tables are JSON files named by table and
 * locale code; a request for one finishes when the world steps, and handlers bound to a string
 * reference then receive its text. The first two tests write their own tables to a scratch folder
 * and step frames by hand, so they can check both sides of the moment a table arrives. The last
 * test parses the shipped Game tables directly and compares their keys between locales.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/l10n/localized_string.hpp"
#include "engine/platform/paths.hpp"
#include "engine/ui/text.hpp"

namespace {

using engine::World;
using engine::l10n::Localization;
using engine::l10n::LocalizedString;
using engine::l10n::TableLoad;

// A world whose localisation reads tables from a scratch folder.
struct LocalizationFixture {
  std::filesystem::path dir;
  World world;
  Localization* loc;
  LocalizationFixture() {
    // The running test's name keeps the folders of different tests apart. It also means the
    // fixture has to be built inside a test body, because current_test_info() is null elsewhere.
    dir = std::filesystem::temp_directory_path() /
          ("larkwood_l10n_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    World::SetCurrent(&world);
    world.CreateScene("Main");
    loc = &Localization::For(world);
    loc->SetAvailableLocales({{"en", "English"}, {"vi", "Tiếng Việt"}});
    loc->SetStringsDirectory(dir);
    Write("Game.en.json", R"({"Harvest": "Harvest", "Free": "Free"})");
    Write("Game.vi.json", R"({"Harvest": "Thu hoạch", "Free": "Miễn phí"})");
  }
  ~LocalizationFixture() { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the content is in the file before
  // any later frame reads it.
  void Write(const std::string& name, const std::string& content) { std::ofstream(dir / name) << content; }
  void Frame() { world.Step(1.0 / 60); }
};

TEST(LocalizationTest, SwitchingTheLanguageRefillsABoundLabel) {
  LocalizationFixture f;
  std::vector<std::string> changes;
  f.loc->selectedLocaleChanged.AddListener([&](const engine::l10n::Locale& l) { changes.push_back(l.code); });
  auto* label = f.world.CreateGameObject("Label")->AddComponent<engine::ui::Text>();
  LocalizedString harvest("Game", "Harvest");
  // The second argument ties the handler to the label. The lambda holds only a raw pointer, so
  // this tie is what ends the calls once the label is destroyed.
  harvest.AddStringChangedHandler([label](const std::string& s) { label->text = s; }, label);

  EXPECT_EQ(label->text, "") << "the table arrives on a later frame";
  f.Frame();
  EXPECT_EQ(label->text, "Harvest");

  ASSERT_TRUE(f.loc->SelectLocale("vi"));
  EXPECT_EQ(label->text, "Harvest") << "the Vietnamese table is not read yet";
  f.Frame();
  EXPECT_EQ(label->text, "Thu hoạch");
  EXPECT_EQ(harvest.GetLocalizedString(), "Thu hoạch");

  // Back to a table read before: the label follows at once.
  ASSERT_TRUE(f.loc->SelectLocale(0));
  EXPECT_EQ(label->text, "Harvest");
  EXPECT_TRUE(f.loc->SelectLocale(0)) << "selecting the current locale is fine";
  // Two locales are registered, so 2 is the first index past the end. A refused selection leaves
  // the current locale in place.
  EXPECT_FALSE(f.loc->SelectLocale(2));
  EXPECT_FALSE(f.loc->SelectLocale("fr"));
  EXPECT_EQ(f.loc->selectedLocaleIndex(), 0);
  // Selecting "vi" and then index 0 gives the two entries; selecting 0 again and the two refused
  // calls add none.
  EXPECT_EQ(changes, (std::vector<std::string>{"vi", "en"})) << "only real changes are announced";

  // A second label on the same reference gets the text at once; a missing entry shows its key.
  std::string other;
  harvest.AddStringChangedHandler([&](const std::string& s) { other = s; });
  EXPECT_EQ(other, "Harvest");
  LocalizedString missing("Game", "No such entry");
  std::string shown;
  missing.AddStringChangedHandler([&](const std::string& s) { shown = s; });
  EXPECT_EQ(shown, "No such entry");

  // A label that is gone no longer hears the changes; nor does a dropped reference.
  f.world.Destroy(&label->gameObject());
  f.Frame();
  // Declared outside the block so it outlives the reference. It gets "Free" at once, and a handler
  // still bound after the block would turn it into "Miễn phí".
  std::string scopedShown;
  {
    LocalizedString scoped("Game", "Free");
    scoped.AddStringChangedHandler([&](const std::string& s) { scopedShown = s; });
  }
  EXPECT_TRUE(f.loc->SelectLocale("vi"));
  f.Frame();
  EXPECT_EQ(other, "Thu hoạch");
  EXPECT_EQ(scopedShown, "Free") << "the handler went with its reference";
}

TEST(LocalizationTest, TableLoadsCompleteOnALaterFrameAndReportFailures) {
  struct Case {
    const char* name;
    const char* table;
    const char* content;  // null: no file
    bool succeeds;
    const char* errorPart;
  };
  const Case cases[] = {
      {"a table of strings", "Menu", R"({"Play": "Play"})", true, ""},
      {"no file", "Absent", nullptr, false, "file not found"},
      {"not JSON", "Broken", "{\"Play\": ", false, "malformed JSON at line 1"},
      {"an entry that is not text", "Typed", R"({"Play": 3})", false, "is not a string"},
      {"a name that would leave the folder", "../Game", nullptr, false, "invalid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case means no loaded table carries over, and its destructor clears
    // the folder that the next case reuses under the same test name.
    LocalizationFixture f;
    if (c.content) f.Write(std::string(c.table) + ".en.json", c.content);
    auto load = f.loc->LoadTableAsync(c.table);
    int completions = 0;
    load->OnCompleted([&](const TableLoad&) { ++completions; });
    // Holds for the failing cases too: even a rejected name is reported on a frame, not from the
    // call itself.
    EXPECT_FALSE(load->isDone());
    f.Frame();
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(load->status() == TableLoad::Status::Succeeded, c.succeeds);
    // An empty errorPart is found at position 0 of any string, so this check passes for the
    // successful case whatever error() holds.
    EXPECT_NE(load->error().find(c.errorPart), std::string::npos) << load->error();
    if (c.succeeds) {
      EXPECT_EQ(*load->result()->Find("Play"), "Play");
      EXPECT_EQ(f.loc->LoadedTable(c.table), load->result());
    }
    // A reference into a table that fails delivers nothing.
    if (!c.succeeds) {
      // Unlike a missing entry in a loaded table, which shows its key, a failed table never calls
      // the handler.
      LocalizedString ref(c.table, "Play");
      bool delivered = false;
      ref.AddStringChangedHandler([&](const std::string&) { delivered = true; });
      f.Frame();
      EXPECT_FALSE(delivered);
    }
  }
}

TEST(LocalizationTest, ShippedTablesHaveTheSameEntriesInEveryLocale) {
  // No fixture here, so the locale list is the service's own default and not the one the fixture
  // sets.
  World world;
  World::SetCurrent(&world);
  Localization& loc = Localization::For(world);
  ASSERT_EQ(loc.availableLocales().size(), 2u);
  EXPECT_EQ(loc.availableLocales()[0].code, "en");
  EXPECT_EQ(loc.availableLocales()[1].name, "Tiếng Việt");
  std::vector<std::set<std::string>> keys;
  for (const auto& locale : loc.availableLocales()) {
    std::ifstream in(engine::platform::AssetPath("strings/Game." + locale.code + ".json"));
    // With exceptions turned off, a missing or malformed file gives a discarded value, which is
    // not an object, so the next check fails and names the locale.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << locale.code;
    std::set<std::string> k;
    for (const auto& [entry, value] : doc.items()) {
      EXPECT_TRUE(value.is_string() && !value.get<std::string>().empty()) << locale.code << ": " << entry;
      k.insert(entry);
    }
    keys.push_back(k);
  }
  EXPECT_EQ(keys[0], keys[1]);
}

}  // namespace

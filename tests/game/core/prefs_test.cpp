/*
 * Checks that the saved preferences use exact keys, defaults and change topics, and that the
 * settings file and the vector text are read strictly or leniently as intended. The fixture swaps
 * in an empty in-memory store, default settings and a fresh world, and puts the old store back
 * afterwards, so tests do not see each other's values. Tables of lambdas drive the accessors and
 * writers, while probes subscribed to the topics note what was raised and what the store held at
 * that moment. The settings and vector tests at the end need no fixture.
 */
#include "game/core/prefs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/paths.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/core/game_global_settings.hpp"
#include "game/core/observer.hpp"

namespace {

using game::GameGlobalSettings;
using game::Prefs;

// Hears one topic and notes it with its payload and the value the store holds at that moment.
class TopicProbe final : public engine::Component {
  LW_COMPONENT(TopicProbe, engine::Component)

 public:
  std::string topic;
  std::vector<std::string>* heard = nullptr;
  // Points at the fixture's string, so changing that one string redirects all probes at once. It
  // must be set before a topic arrives.
  std::string* watchedKey = nullptr;
  std::function<void(const std::any&)> extra;  // runs inside the handler

  // Builds one entry from the topic, the payload if it is a bool or an int, and the stored number:
  // an experience gain to 5 becomes "XPChange:true@5". Reading the store inside the handler is
  // what proves that the value was written before the topic was raised; a missing key would show
  // as "@-1".
  void On(const std::any& data) {
    std::string entry = topic;
    if (const bool* b = std::any_cast<bool>(&data)) entry += *b ? ":true" : ":false";
    if (const int* i = std::any_cast<int>(&data)) entry += ":" + std::to_string(*i);
    if (!watchedKey->empty()) entry += "@" + std::to_string(engine::store::Current().GetInt(*watchedKey, -1));
    heard->push_back(entry);
    // Runs after the entry has been noted, so a write made in here adds its own entries behind
    // this one and the list keeps the order of events.
    if (extra) extra(data);
  }
};

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the store that was current, because TearDown has to hand it back.
    previousStore_ = engine::store::SetCurrent(engine::store::KeyValueStore::OpenInMemory());
    // Explicit default settings keep the shipped file out of these tests; the starting amount of
    // money depends on them.
    GameGlobalSettings::SetInstance(std::make_unique<GameGlobalSettings>());
    engine::World::SetCurrent(&world_);
    world_.CreateScene("Main");
  }
  void TearDown() override {
    engine::store::SetCurrent(std::move(previousStore_));
    GameGlobalSettings::SetInstance(nullptr);
    engine::World::SetCurrent(nullptr);
  }

  engine::store::KeyValueStore& store() { return engine::store::Current(); }

  // Adds a probe on an object of its own and subscribes it to one topic. Its pointers are filled
  // in before it is registered, since the handler uses them without checking.
  TopicProbe* Listen(const char* topic) {
    auto* probe = world_.CreateGameObject(std::string("probe ") + topic)->AddComponent<TopicProbe>();
    probe->topic = topic;
    probe->heard = &heard_;
    probe->watchedKey = &watchedKey_;
    game::Observer::Instance()->AddObserver(topic, game::CallBackObserver::Bind(probe, &TopicProbe::On));
    return probe;
  }
  void ListenToEveryTopic() {
    for (const char* topic : game::ObserverKey::kAll) Listen(topic);
  }

  engine::World world_;
  std::vector<std::string> heard_;
  std::string watchedKey_;

 private:
  std::unique_ptr<engine::store::KeyValueStore> previousStore_;
};

using PrefValue = std::variant<int, bool, std::string>;

// One row per accessor. The type held by fresh also decides which kind of marker the test writes
// under the key.
struct ReadCase {
  const char* key;              // the saved key the accessor reads
  PrefValue fresh;              // what an empty store reads as
  std::function<PrefValue()> read;  // the accessor
};

// Every accessor, its exact key and its fresh-install value. Writing a marker under the key
// shows that the accessor reads that key and no other.
const std::vector<ReadCase>& ReadCases() {
  // Built once and shared. The rows hold lambdas instead of values, so each read goes to the store
  // that is current when the test runs, not to the one present when the table was built.
  static const std::vector<ReadCase> cases = {
      {"Rate", false, [] { return PrefValue(Prefs::SAVE_RATE()); }},
      {"Show.Tut", false, [] { return PrefValue(Prefs::SAVE_SHOW_TUT()); }},
      {"Save.Language", 0, [] { return PrefValue(Prefs::SAVE_LANGUAGE()); }},
      {"Last.Time.Login", std::string(), [] { return PrefValue(Prefs::SAVE_LAST_TIME_LOGIN()); }},
      {"Money", 0, [] { return PrefValue(Prefs::SAVE_MONEY()); }},
      {"Level", 1, [] { return PrefValue(Prefs::SAVE_LEVEL()); }},
      {"XP", 0, [] { return PrefValue(Prefs::SAVE_XP()); }},
      {"Piano.XP", 0, [] { return PrefValue(Prefs::SAVE_PIANO_XP()); }},
      {"Boxing.XP", 0, [] { return PrefValue(Prefs::SAVE_BOXING_XP()); }},
      {"Fishing.XP", 0, [] { return PrefValue(Prefs::SAVE_FISHING_XP()); }},
      {"IQ", 0, [] { return PrefValue(Prefs::SAVE_IQ()); }},
      {"Dame", 0, [] { return PrefValue(Prefs::SAVE_DAME()); }},
      {"Max.HP", 0, [] { return PrefValue(Prefs::SAVE_MAX_HP()); }},
      {"Main.Quest.ID", 1, [] { return PrefValue(Prefs::SAVE_MAIN_QUEST_ID()); }},
      {"Complete.Mission.Time", 0, [] { return PrefValue(Prefs::SAVE_COMPLETE_MISSION_TIME()); }},
      {"Roof.Level", 0, [] { return PrefValue(Prefs::SAVE_ROOF_LEVEL()); }},
      {"Wall.Level", 0, [] { return PrefValue(Prefs::SAVE_WALL_LEVEL()); }},
      {"Floor.Level", 0, [] { return PrefValue(Prefs::SAVE_FLOOR_LEVEL()); }},
      {"Piss", 3, [] { return PrefValue(Prefs::SAVE_PISS()); }},
      {"Shit", 3, [] { return PrefValue(Prefs::SAVE_SHIT()); }},
      {"Seed.Cà rốt", 0, [] { return PrefValue(Prefs::SAVE_SEED_("Cà rốt")); }},
      {"Stock.Cà rốt", false, [] { return PrefValue(Prefs::SAVE_STOCK_("Cà rốt")); }},
      {"Fish.Cá chép", 0, [] { return PrefValue(Prefs::SAVE_FISH_("Cá chép")); }},
      {"Unlock.Reward.Item.Bazooka", false, [] { return PrefValue(Prefs::SAVE_UNLOCK_REWARD_ITEM_("Bazooka")); }},
      {"Skin.Bố", 0, [] { return PrefValue(Prefs::SAVE_SKIN_("Bố")); }},
      {"Unlock.Skin.Bố_12", false, [] { return PrefValue(Prefs::GET_UNLOCK_SKIN("Bố", 12)); }},
  };
  return cases;
}

TEST_F(PrefsTest, EveryAccessorReadsItsOwnKeyWithItsFreshInstallDefault) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.key);
    // Variants are equal only if they hold the same type, so an accessor that returned the int 0
    // where false is expected would fail as well.
    EXPECT_EQ(c.read(), c.fresh);
    if (std::holds_alternative<std::string>(c.fresh)) {
      store().SetString(c.key, "2024-05-01 09:30:00");
      EXPECT_EQ(c.read(), PrefValue(std::string("2024-05-01 09:30:00")));
    } else if (std::holds_alternative<bool>(c.fresh)) {
      store().SetInt(c.key, 1);
      EXPECT_EQ(c.read(), PrefValue(true));
      store().SetInt(c.key, 2);  // only exactly 1 is true
      EXPECT_EQ(c.read(), PrefValue(false));
    } else {
      // 77 differs from each default in the table, so reading it back can only come from this key.
      store().SetInt(c.key, 77);
      EXPECT_EQ(c.read(), PrefValue(77));
    }
  }
  // Every skin's first id is owned on a fresh install, whatever the category.
  EXPECT_TRUE(Prefs::GET_UNLOCK_SKIN("Mẹ", 0));
  // Asking about a skin must not write anything, and being owned by default leaves no trace in the
  // store.
  EXPECT_FALSE(store().HasKey("Unlock.Skin.Mẹ_0"));
}

// One write and its full visible effect. An empty topics string means that the writer is silent.
struct WriteCase {
  const char* call;
  std::function<void()> write;
  const char* key;      // where the value must land
  int stored;           // the integer the store then holds
  const char* topics;   // what listeners heard, each with the stored value at that moment
};

// Applied in order on one store, so "unchanged" rows rewrite the value of the row above.
TEST_F(PrefsTest, WritersStoreFirstThenRaiseTheirTopicOnEveryWrite) {
  // The experience topics carry a bool that tells whether the value rose: 0 to 5 gives true, 5 to
  // 5 and 5 to 2 give false. The quest topic carries the new id, and the money, level and stat
  // topics have no bool or int payload. Inserting or moving a row can change the flags expected
  // below it.
  const std::vector<WriteCase> cases = {
      {"SAVE_MONEY(50)", [] { Prefs::SAVE_MONEY(50); }, "Money", 50, "MoneyChange@50"},
      {"SAVE_MONEY(50) unchanged", [] { Prefs::SAVE_MONEY(50); }, "Money", 50, "MoneyChange@50"},
      {"SAVE_LEVEL(2)", [] { Prefs::SAVE_LEVEL(2); }, "Level", 2, "LevelChange@2"},
      {"SAVE_XP(5)", [] { Prefs::SAVE_XP(5); }, "XP", 5, "XPChange:true@5"},
      {"SAVE_XP(5) unchanged", [] { Prefs::SAVE_XP(5); }, "XP", 5, "XPChange:false@5"},
      {"SAVE_XP(2) smaller", [] { Prefs::SAVE_XP(2); }, "XP", 2, "XPChange:false@2"},
      {"SAVE_PIANO_XP(3)", [] { Prefs::SAVE_PIANO_XP(3); }, "Piano.XP", 3, "XPPianoChange:true@3"},
      {"SAVE_BOXING_XP(4)", [] { Prefs::SAVE_BOXING_XP(4); }, "Boxing.XP", 4, "XPBoxingChange:true@4"},
      {"SAVE_FISHING_XP(0)", [] { Prefs::SAVE_FISHING_XP(0); }, "Fishing.XP", 0, "XPFishingChange:false@0"},
      {"SAVE_IQ(1)", [] { Prefs::SAVE_IQ(1); }, "IQ", 1, "IQChange@1"},
      {"SAVE_DAME(2)", [] { Prefs::SAVE_DAME(2); }, "Dame", 2, "DameChange@2"},
      {"SAVE_MAX_HP(3)", [] { Prefs::SAVE_MAX_HP(3); }, "Max.HP", 3, "MaxHPChange@3"},
      {"SAVE_MAIN_QUEST_ID(4)", [] { Prefs::SAVE_MAIN_QUEST_ID(4); }, "Main.Quest.ID", 4, "QuestChange:4@4"},
      {"SAVE_MAIN_QUEST_ID(4) unchanged", [] { Prefs::SAVE_MAIN_QUEST_ID(4); }, "Main.Quest.ID", 4,
       "QuestChange:4@4"},
      // Silent writers.
      {"SAVE_RATE(true)", [] { Prefs::SAVE_RATE(true); }, "Rate", 1, ""},
      {"SAVE_SHOW_TUT(false)", [] { Prefs::SAVE_SHOW_TUT(false); }, "Show.Tut", 0, ""},
      {"SAVE_LANGUAGE(2)", [] { Prefs::SAVE_LANGUAGE(2); }, "Save.Language", 2, ""},
      {"SAVE_COMPLETE_MISSION_TIME(1)", [] { Prefs::SAVE_COMPLETE_MISSION_TIME(1); }, "Complete.Mission.Time", 1, ""},
      {"SAVE_ROOF_LEVEL(1)", [] { Prefs::SAVE_ROOF_LEVEL(1); }, "Roof.Level", 1, ""},
      {"SAVE_WALL_LEVEL(2)", [] { Prefs::SAVE_WALL_LEVEL(2); }, "Wall.Level", 2, ""},
      {"SAVE_FLOOR_LEVEL(3)", [] { Prefs::SAVE_FLOOR_LEVEL(3); }, "Floor.Level", 3, ""},
      {"SAVE_PISS(2)", [] { Prefs::SAVE_PISS(2); }, "Piss", 2, ""},
      {"SAVE_SHIT(0)", [] { Prefs::SAVE_SHIT(0); }, "Shit", 0, ""},
      {"SAVE_SEED_", [] { Prefs::SAVE_SEED_("Bí ngô", 6); }, "Seed.Bí ngô", 6, ""},
      {"SAVE_STOCK_", [] { Prefs::SAVE_STOCK_("Bí ngô", true); }, "Stock.Bí ngô", 1, ""},
      {"SAVE_FISH_", [] { Prefs::SAVE_FISH_("Cá rô", 9); }, "Fish.Cá rô", 9, ""},
      {"SAVE_UNLOCK_REWARD_ITEM_", [] { Prefs::SAVE_UNLOCK_REWARD_ITEM_("Glock", true); }, "Unlock.Reward.Item.Glock",
       1, ""},
      {"SAVE_SKIN_", [] { Prefs::SAVE_SKIN_("Ông", 5); }, "Skin.Ông", 5, ""},
      {"SET_UNLOCK_SKIN", [] { Prefs::SET_UNLOCK_SKIN("Bà", 7, true); }, "Unlock.Skin.Bà_7", 1, ""},
  };
  // Listens to all listed topics and not just the expected one, so a writer that raises an extra
  // or a wrong topic fails its row.
  ListenToEveryTopic();
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.call);
    heard_.clear();
    // Set before the write, because the probes read this key during the write itself.
    watchedKey_ = c.key;
    c.write();
    // The fallback of -1 is not among the expected values, so a key that was never written cannot
    // pass, not even where 0 is expected.
    EXPECT_EQ(store().GetInt(c.key, -1), c.stored);
    std::string joined;
    // Joins several entries with spaces; a single topic gives just its own entry, and silence
    // gives an empty string.
    for (const auto& h : heard_) joined += (joined.empty() ? "" : " ") + h;
    EXPECT_EQ(joined, c.topics);
  }

  heard_.clear();
  // The login time is text, so there is no integer for the probes to add. An empty key makes them
  // leave that part out.
  watchedKey_.clear();
  Prefs::SAVE_LAST_TIME_LOGIN("2024-05-01 09:30:00");
  EXPECT_EQ(store().GetString("Last.Time.Login"), "2024-05-01 09:30:00");
  EXPECT_TRUE(heard_.empty());
}

TEST_F(PrefsTest, ListenerWritingTheSameKeyReentersTheSetter) {
  // The level-up: experience past 10 is carried over into a smaller value at once.
  TopicProbe* probe = Listen(game::ObserverKey::XPChange.name);
  watchedKey_ = "XP";
  // The inner write raises the topic again, so this handler is entered a second time. It stops
  // there because 2 is below 10; without the condition it would call itself without end.
  probe->extra = [](const std::any&) {
    if (Prefs::SAVE_XP() >= 10) Prefs::SAVE_XP(Prefs::SAVE_XP() - 10);
  };
  // 12 is stored and heard as a rise, the handler then stores 12 - 10 = 2, and that is heard as a
  // fall. Both entries are there when the outer call returns.
  Prefs::SAVE_XP(12);
  EXPECT_EQ(heard_, (std::vector<std::string>{"XPChange:true@12", "XPChange:false@2"}));
  EXPECT_EQ(Prefs::SAVE_XP(), 2);
}

TEST_F(PrefsTest, OwnedSkinsFollowSetAndDelete) {
  EXPECT_EQ(Prefs::UnlockSkinKey("Bố", 12), "Unlock.Skin.Bố_12");
  EXPECT_TRUE(Prefs::GET_UNLOCK_SKIN("Bố", 0));
  EXPECT_FALSE(Prefs::GET_UNLOCK_SKIN("Bố", 3));
  Prefs::SET_UNLOCK_SKIN("Bố", 3, true);
  EXPECT_TRUE(Prefs::GET_UNLOCK_SKIN("Bố", 3));
  EXPECT_FALSE(Prefs::GET_UNLOCK_SKIN("Mẹ", 3)) << "categories are kept apart";
  Prefs::DELETE_UNLOCK_SKIN_KEY("Bố", 3);
  EXPECT_FALSE(Prefs::GET_UNLOCK_SKIN("Bố", 3));
  // Deleting removes the key itself instead of storing a 0 under it.
  EXPECT_FALSE(store().HasKey("Unlock.Skin.Bố_3"));
  // Skin 0 never depends on the store, not even on a stored 0.
  Prefs::SET_UNLOCK_SKIN("Bố", 0, false);
  EXPECT_TRUE(Prefs::GET_UNLOCK_SKIN("Bố", 0));
}

TEST_F(PrefsTest, MarketingBuildStartsWithCoinsButAStoredValueWins) {
  auto marketing = std::make_unique<GameGlobalSettings>();
  marketing->isMKTBuild = true;
  GameGlobalSettings::SetInstance(std::move(marketing));
  EXPECT_EQ(Prefs::SAVE_MONEY(), 99999);
  // A stored 0 is a real value, so the marketing amount stands in for a missing key and not for an
  // empty purse.
  Prefs::SAVE_MONEY(0);
  EXPECT_EQ(Prefs::SAVE_MONEY(), 0);
}

TEST(GameGlobalSettingsTest, ShippedAssetIsNotAMarketingBuild) {
  // Drops any instance set earlier, so that the next Instance() call has to load the settings
  // itself.
  GameGlobalSettings::SetInstance(nullptr);
  const GameGlobalSettings* shipped = GameGlobalSettings::Instance();
  ASSERT_NE(shipped, nullptr) << "the settings asset ships with the game";
  EXPECT_FALSE(shipped->isMKTBuild);
  EXPECT_EQ(GameGlobalSettings::Instance(), shipped) << "kept after the first load";
  EXPECT_FALSE(GameGlobalSettings{}.isMKTBuild);
  // Leaves no loaded settings behind for tests that run later in the same process.
  GameGlobalSettings::SetInstance(nullptr);
}

// Load returns null for each bad input and names both the file and the reason. The rows go from no
// file, through broken JSON and a wrong top-level type, to a wrong field type and a field name
// that differs just in letter case.
TEST(GameGlobalSettingsTest, BadSettingsFileIsRefusedWithItsReason) {
  struct Case {
    const char* text;  // null: no file at all
    const char* reason;
  };
  const std::vector<Case> cases = {
      {nullptr, "file not found"},
      {"{ \"isMKTBuild\": ", "malformed JSON"},
      {"[true]", "expected an object"},
      {"{ \"isMKTBuild\": 1 }", "/isMKTBuild: expected true or false, got an integer"},
      {"{ \"isMktBuild\": true }", "/isMktBuild: unknown field"},
  };
  const auto file = std::filesystem::temp_directory_path() / "larkwood-settings-test.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Clears the path first, so the row without text really finds no file and no row sees the text
    // of the one before.
    std::filesystem::remove(file);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load opens it.
    if (c.text) std::ofstream(file) << c.text;
    std::string error;
    EXPECT_EQ(GameGlobalSettings::Load(file, &error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The same path is now used for a folder. remove() also deletes an empty directory, which frees
  // the path again for the valid file below.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  std::string error;
  EXPECT_EQ(GameGlobalSettings::Load(file, &error), nullptr);
  EXPECT_NE(error.find("expected a JSON file, found a folder"), std::string::npos) << error;
  std::filesystem::remove(file);
  std::ofstream(file) << "{ \"isMKTBuild\": true }";
  // The error pointer is optional and may be null.
  auto loaded = GameGlobalSettings::Load(file, nullptr);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->isMKTBuild);
  std::filesystem::remove(file);
}

TEST(PrefsVectorTest, VectorTextRoundTripsAndBadTextReadsAsZero) {
  EXPECT_EQ(Prefs::Vector3ToString({1.5f, 0.f, -2.f}), "1.5 0 -2");
  // Compared exactly, without a tolerance: the text has to carry enough digits to give back the
  // same floats, including 0.1, which has no exact binary form.
  EXPECT_EQ(Prefs::StringToVector3(Prefs::Vector3ToString({0.1f, 1e7f, -3.25f})), glm::vec3(0.1f, 1e7f, -3.25f));
  EXPECT_EQ(Prefs::StringToVector3(""), glm::vec3(0.f));
  EXPECT_EQ(Prefs::StringToVector3("4 5 6 7"), glm::vec3(4, 5, 6));
  EXPECT_EQ(Prefs::StringToVector3("1 2"), glm::vec3(1, 2, 0));
  // Each component is read on its own. Surplus numbers are ignored, missing ones become 0, and an
  // unreadable one becomes 0 without spoiling those after it.
  EXPECT_EQ(Prefs::StringToVector3("x 2 3"), glm::vec3(0, 2, 3));
}

}  // namespace

// The event journal of a whole headless start: the real binary, the real scenes, 20 s of game
// time, read back line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/key_value_store.hpp"
#include "game/props/economy/monkey_house.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string RunForJournal(const std::string& args, int* status) {
  const std::string command = std::string(LARKWOOD_BINARY) + " " + args + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

std::vector<json> ReadJournal(const fs::path& file) {
  std::vector<json> records;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    json j = json::parse(line, nullptr, false);
    EXPECT_TRUE(j.is_object() && j.contains("t") && j.contains("source")) << "not a journal record: " << line;
    if (j.is_object()) records.push_back(std::move(j));
  }
  return records;
}

// A directory of this process's own: runs of the suite from other checkouts on the same machine
// use the same temporary directory at the same time.
fs::path OwnDir(const std::string& name) {
  return fs::path(testing::TempDir()) / (name + "_" + std::to_string(getpid()));
}

bool TextStarts(const json& r, const std::string& prefix) {
  return r.value("source", "") == "log" && r.value("text", "").starts_with(prefix);
}

TEST(EventJournalRunTest, HeadlessStartJournalsTheLoadingHandOverSceneMusicBannerAndLoginInOrder) {
  const fs::path dir = OwnDir("larkwood_journal_run");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "events.jsonl";
  int status = -1;
  const std::string output = RunForJournal(
      "--headless --seconds 20 --data-dir " + (dir / "data").string() + " --log-events " + file.string(), &status);
  ASSERT_EQ(status, 0) << output;

  const std::vector<json> records = ReadJournal(file);
  ASSERT_FALSE(records.empty()) << output;

  double last = 0;
  for (const json& r : records) {
    EXPECT_GE(r["t"].get<double>(), last) << "out of time order: " << r.dump();
    last = r["t"].get<double>();
    EXPECT_NE(r.value("level", ""), "error") << r.dump();
    EXPECT_NE(r.value("level", ""), "critical") << r.dump();
  }

  auto first = [&](const std::function<bool(const json&)>& is) -> long {
    for (size_t i = 0; i < records.size(); ++i)
      if (is(records[i])) return static_cast<long>(i);
    return -1;
  };
  struct Step {
    const char* what;
    std::function<bool(const json&)> is;
  };
  // Each after the one before it.
  const Step order[] = {
      {"the loading bar's end", [](const json& r) { return TextStarts(r, "loading: bar full"); }},
      {"the hand-over to the app-open ad", [](const json& r) { return TextStarts(r, "loading: handing over"); }},
      {"scene \"Game\" activated",
       [](const json& r) { return r.value("source", "") == "scene" && r.value("scene", "") == "Game"; }},
      {"the music \"bgm_new\" started",
       [](const json& r) {
         return r.value("source", "") == "audio" && r.value("clip", "") == "bgm_new" && r.value("kind", "") == "music";
       }},
  };
  long previous = -1;
  for (const Step& s : order) {
    const long at = first(s.is);
    EXPECT_GT(at, previous) << s.what << " is missing or out of order";
    previous = std::max(previous, at);
  }

  const Step present[] = {
      {"the banner shown",
       [](const json& r) { return r.value("service", "") == "mobileAds" && r.value("event", "") == "banner_show"; }},
      {"\"Last.Time.Login\" saved",
       [](const json& r) {
         return r.value("source", "") == "store" && r.value("event", "") == "write" &&
                r.value("key", "") == "Last.Time.Login";
       }},
  };
  for (const Step& s : present) EXPECT_GE(first(s.is), 0) << s.what << " is missing";

  // The analytics check answers on a worker thread; its answer is journaled in the frame the
  // check is answered in, however long the machine takes to run the worker.
  const long checked = first([](const json& r) {
    return r.value("service", "") == "analytics" && r.value("event", "") == "dependencies_checked";
  });
  const long ready = first([](const json& r) { return TextStarts(r, "Analytics: the service is ready"); });
  ASSERT_GE(checked, 0);
  ASSERT_GE(ready, 0);
  EXPECT_EQ(records[ready]["t"], records[checked]["t"]) << records[ready].dump();
  fs::remove_all(dir);
}

// Two minutes of the shipped game from a fresh install, the first-run letter closed: the break
// offer opens once with both gifts on offer and pauses the game; a scripted "no thanks" closes
// it, counts down to the next offer and the game runs again.
TEST(EventJournalRunTest, RelaxPopupOpensOnceAndNoThanksClosesItAndCountsAgain) {
  const fs::path dir = OwnDir("larkwood_journal_relax");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "events.jsonl";
  const std::string script =
      (fs::path(LARKWOOD_SOURCE_ASSETS).parent_path() / "tests/e2e/fixtures/relax_no_thanks.json").string();
  int status = -1;
  const std::string output = RunForJournal("--headless --seconds 120 --script " + script + " --data-dir " +
                                               (dir / "data").string() + " --log-events " + file.string(),
                                           &status);
  ASSERT_EQ(status, 0) << output;
  const std::vector<json> records = ReadJournal(file);

  std::vector<double> shown, noThanks, countdowns;
  std::vector<std::string> pauses;  // "game paused by ..." or "game resumed by ...", in order
  size_t showPopupEvents = 0;
  for (const json& r : records) {
    EXPECT_NE(r.value("level", ""), "error") << r.dump();
    const double t = r["t"].get<double>();
    if (r.value("source", "") == "analytics" && r.value("name", "") == "SHOW_POPUP_PopupRelax") ++showPopupEvents;
    if (TextStarts(r, "relax popup: shown")) {
      shown.push_back(t);
      EXPECT_EQ(r.value("text", ""),
                "relax popup: shown, item \"Gậy bóng chày\" offered, item \"Kiếm Katana\" offered");
    }
    if (TextStarts(r, "relax popup: no thanks")) noThanks.push_back(t);
    if (TextStarts(r, "break offer: counting down")) countdowns.push_back(t);
    if (TextStarts(r, "game paused by ") || TextStarts(r, "game resumed by ")) pauses.push_back(r.value("text", ""));
  }
  ASSERT_EQ(shown.size(), 1u) << output;
  EXPECT_EQ(showPopupEvents, 1u);
  ASSERT_EQ(noThanks.size(), 1u);
  EXPECT_NEAR(noThanks[0], 100.0, 0.5);
  EXPECT_GT(noThanks[0], shown[0]);
  // The first countdown comes with the game's start; the next one after "no thanks".
  ASSERT_EQ(countdowns.size(), 2u);
  EXPECT_LT(countdowns[0], shown[0]);
  EXPECT_GE(countdowns[1], noThanks[0]);
  // The interstitial shown for "no thanks" holds the pause after the popup has closed, and gives
  // the game back when it closes. The consent form at the start pauses first.
  EXPECT_EQ(pauses, (std::vector<std::string>{"game paused by ManagerAds", "game resumed by ManagerAds",
                                              "game paused by PopupRelax", "game resumed by ManagerAds"}))
      << "the time scale is back to 1";
  fs::remove_all(dir);
}

// The whole mission chain in the shipped game from a fresh data folder, played from a script of
// input alone: the letter is closed, the tutorial walked and jumped through, then every mission is
// skipped through the simulated rewarded ad (each level-up and rating popup on the way closed)
// until the panel shows that every mission is done. The ads are quick and the break offer never
// comes, so the run is short.
TEST(EventJournalRunTest, EveryMissionSkippedThroughARewardedAdEndsOnTheAllDoneDisplay) {
  const fs::path dir = OwnDir("larkwood_journal_chain");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path quests = fs::path(LARKWOOD_SOURCE_ASSETS) / "quests";
  int missions = 0, money = 0;
  while (fs::exists(quests / (std::to_string(missions + 1) + ".json"))) {
    std::ifstream in(quests / (std::to_string(++missions) + ".json"));
    money += json::parse(in).value("reward", 0);
  }
  ASSERT_GE(missions, 30);
  const double seconds = 40.0 + 6.0 * missions;
  json events = json::array();
  for (double t = 8.0; t < 30.0; t += 1.0) events.push_back({{"at", t}, {"tap", "letterClose"}});
  events.push_back({{"at", 31.0}, {"joystick", "movement"}, {"value", {0, 1}}});
  events.push_back({{"at", 33.0}, {"joystick", "movement"}, {"value", nullptr}});
  events.push_back({{"at", 34.0}, {"tap", "jump"}});
  for (double t = 36.0; t < seconds - 1.0; t += 1.0)
    for (const char* button : {"skipMission", "levelUpClose", "rateClose"})
      events.push_back({{"at", t + (button[0] == 's' ? 0.0 : button[0] == 'l' ? 0.3 : 0.6)}, {"tap", button}});
  const fs::path script = dir / "script.json";
  std::ofstream(script) << json{{"events", events}}.dump();
  const fs::path file = dir / "events.jsonl";
  const std::string services =
      (fs::path(LARKWOOD_SOURCE_ASSETS).parent_path() / "tests/e2e/fixtures/quick_rewarded_services.json").string();
  int status = -1;
  const std::string output = RunForJournal(
      "--headless --seconds " + std::to_string(static_cast<int>(seconds)) + " --script " + script.string() +
          " --services " + services + " --data-dir " + (dir / "data").string() + " --log-events " + file.string(),
      &status);
  ASSERT_EQ(status, 0) << output;
  const std::vector<json> records = ReadJournal(file);

  std::vector<std::string> steps;  // the letter, the tutorial and the missions, in order
  for (const json& r : records) {
    const std::string text = r.value("text", "");
    if (r.value("source", "") != "log" || text.starts_with("mission marker")) continue;
    for (const char* prefix : {"letter: ", "tutorial: ", "missions: ", "mission "})
      if (text.starts_with(prefix)) steps.push_back(text);
  }
  std::string all;
  for (const std::string& line : steps) all += line + "\n";
  size_t at = 0;
  const auto next = [&](const std::string& start) {
    while (at < steps.size() && !steps[at].starts_with(start)) ++at;
    EXPECT_LT(at, steps.size()) << "missing, or out of order: " << start << "\n" << all;
  };
  // The first mission is given, then the letter opens over it.
  for (const char* line : {"mission 1 started: ", "letter: shown", "letter: closed", "tutorial: step 0",
                           "tutorial: step 1", "tutorial: step 2"})
    next(line);
  for (int n = 1; n <= missions; ++n) {
    const std::string m = "mission " + std::to_string(n);
    if (n > 1) next(m + " started: ");
    next(m + " skipped through a rewarded ad");
    next(m + " complete: ");
  }
  next("missions: all done, no mission " + std::to_string(missions + 1));

  // Every reward was paid into the saved money, less the rebuild that the skipped rebuild mission
  // bought as the player would, and the number stands past the last mission.
  auto store = engine::store::KeyValueStore::Open(dir / "data" / "prefs.sqlite3");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Money"), money - game::MonkeyHouse::kRebuildCost);
  EXPECT_EQ(store->GetInt("Roof.Level"), 1);
  EXPECT_EQ(store->GetInt("Main.Quest.ID"), missions + 1);
  store.reset();
  fs::remove_all(dir);
}

// The first missions from a fresh data folder, played from a script of input alone: sticks, view
// drags and taps on the named buttons, waits on journal lines where the game sets the pace, and
// steps that steer as a player who sees the screen (a walk to a named object along the floor's
// way, the view turned onto it), tried again where a player would try again. The letter is
// closed, the tutorial walked, jumped and ended by the first pick-up; the pen on the brother's
// desk is taken and the notebook scribbled on; the shed's ice gun is fetched and a snowball shot
// into Mother; the front garden's basketball is thrown at Father; the monkey house beyond the pig
// pen is rebuilt with the hand button and its free first roof taken; Father is peed on. Where the
// family stands is not foreseen: the script finds them, so it holds across seeds and content.
TEST(EventJournalRunTest, TheFirstFiveMissionsFromAScriptOfInputAloneEachPaidIntoTheSavedValues) {
  const fs::path dir = OwnDir("larkwood_journal_first_missions");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path source = fs::path(LARKWOOD_SOURCE_ASSETS).parent_path();
  const fs::path file = dir / "events.jsonl";
  int status = -1;
  const std::string output = RunForJournal(
      "--headless --seconds 300 --script " + (source / "tests/e2e/fixtures/first_missions_input.json").string() +
          " --services " + (source / "tests/e2e/fixtures/quick_rewarded_services.json").string() + " --data-dir " +
          (dir / "data").string() + " --log-events " + file.string(),
      &status);
  ASSERT_EQ(status, 0) << output;
  const std::vector<json> records = ReadJournal(file);

  std::vector<std::string> lines;  // the log's lines, in order
  for (const json& r : records) {
    if (r.value("source", "") != "log") continue;
    EXPECT_NE(r.value("level", ""), "error") << r.dump();
    EXPECT_NE(r.value("level", ""), "critical") << r.dump();
    lines.push_back(r.value("text", ""));
  }
  std::string all;
  for (const std::string& line : lines)
    if (!line.starts_with("arrival ") && !line.starts_with("activity ")) all += line + "\n";
  size_t at = 0;
  const auto next = [&](const std::string& start) {
    while (at < lines.size() && !lines[at].starts_with(start)) ++at;
    EXPECT_LT(at, lines.size()) << "missing, or out of order: " << start << "\n" << all;
    return at;
  };
  for (const std::string& line : lines)
    EXPECT_FALSE(line.starts_with("mission ") && line.ends_with(" skipped through a rewarded ad")) << line;
  for (const char* line :
       {"mission 1 started: ", "letter: shown", "letter: closed", "tutorial: step 0", "tutorial: step 1",
        "tutorial: step 2", "quest: Nhặt:Bút bi", "tutorial: step closing, the display back"})
    next(line);
  // Each mission ends on what the player did, its step's own message.
  const std::map<int, std::string> played = {{1, "quest: Vẽ bậy:Vở ghi"},
                                             {2, "quest: Snowball:Hit Mẹ"},
                                             {3, "quest: Ném Quả bóng rổ trúng:Bố"},
                                             {4, "quest: Rebuild:Monkey House"},
                                             {5, "quest: Đái:Bố"}};
  int money = 0;
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("mission " + std::to_string(n));
    std::ifstream in(fs::path(LARKWOOD_SOURCE_ASSETS) / "quests" / (std::to_string(n) + ".json"));
    const json quest = json::parse(in);
    money += quest.value("reward", 0);
    const std::string m = "mission " + std::to_string(n);
    if (n > 1) next(m + " started: ");
    next(played.at(n));
    next(m + " complete: " + std::to_string(quest.value("reward", 0)) + " money, " +
         std::to_string(quest.value("xp", 0)) + " xp");
  }
  next("mission 6 started: ");

  // The rewards reached the saved money, less the monkey house's rebuild; its first roof is free.
  auto store = engine::store::KeyValueStore::Open(dir / "data" / "prefs.sqlite3");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Money"), money - game::MonkeyHouse::kRebuildCost);
  EXPECT_EQ(store->GetInt("Main.Quest.ID"), 6);
  EXPECT_GT(store->GetInt("Level"), 1) << "the missions' experience raised the level";
  store.reset();
  fs::remove_all(dir);
}

}  // namespace

// A quarter of an hour of the family's day, from the start of the game through the loading scene,
// read back from the event journal: Father and Mother live their routines (many activities, their
// anchors reached, the toilet, a talk), Brother lives his, nobody hangs in one activity, nothing is
// logged as an error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/platform/event_journal.hpp"
#include "game/ui/popups/popup_relax.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kDaySeconds = 15 * 60;
// A seed whose day sends both parents to the toilet: its weight is 1 in 66 per draw, so about
// one 15-minute day in six sees both go. Over seeds 1 to 90 nobody was shut in and no walk stalled
// in the house; the toilet and Father's swim (on about one seed in ten he stays at the pool past
// the bound below) vary with the seed. Brother's day holds at least eight different activities;
// the grandparents' draws share the random source, and Grandpa fishes with Brother on this seed.
constexpr unsigned long kDaySeed = 7;
// The longest a character may stay in one activity: its longest routine (Father's swim of five
// laps, about 40 s) plus a walk across the grounds (about 60 m at 1.7 m/s, doors on the way).
constexpr double kLongestRoutineSeconds = 40;
constexpr double kLongestWalkSeconds = 45;

// LARKWOOD_FAMILY_DAY_SEED runs the day on another seed, to try the family over many days.
unsigned long Seed() {
  const char* other = std::getenv("LARKWOOD_FAMILY_DAY_SEED");
  return other && *other ? std::strtoul(other, nullptr, 10) : kDaySeed;
}

struct Change {
  double t;
  std::string who, from, to;
};

class FamilyDayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One folder per process: CTest runs each case of this suite in a process of its own.
    const fs::path dir = fs::path(testing::TempDir()) / ("larkwood_family_day_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "events.jsonl";
    {
      test_support::TestWorldOptions options = test_support::NoSceneOptions();
      options.seed = Seed();
      test_support::TestWorld tw(options);
      engine::platform::EventJournal journal;
      ASSERT_TRUE(journal.Open(file));
      auto sink = journal.MakeLogSink();
      engine::Log().sinks().push_back(sink);
      ASSERT_TRUE(engine::data::LoadScene("Loading").ok);
      double gameStart = -1;
      // The day counts from the first frame of "Game"; the break offer is turned down whenever
      // it opens, so the game runs on.
      for (int frame = 0; frame < 2'000'000; ++frame) {
        journal.SetTime(tw.world.time().unscaledTime);
        tw.StepFrames(1);
        if (gameStart < 0 && game::UIManager::Instance()) gameStart = tw.world.time().time;
        if (game::UIManager* ui = game::UIManager::Instance())
          if (game::PopupRelax* relax = ui->popupRelax.Get(); relax && relax->gameObject().activeInHierarchy())
            relax->OnNoThanksButtonClick();
        if (gameStart >= 0 && tw.world.time().time - gameStart >= kDaySeconds) break;
      }
      auto& sinks = engine::Log().sinks();
      sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
      ASSERT_GE(gameStart, 0) << "the game scene started";
    }
    std::ifstream in(file);
    const std::regex activity(R"(^activity (.+): (\w+) -> (\w+)$)");
    for (std::string line; std::getline(in, line);) {
      json r = json::parse(line, nullptr, false);
      if (!r.is_object()) continue;
      records_.push_back(r);
      const std::string text = r.value("text", "");
      std::smatch m;
      if (r.value("source", "") == "log" && std::regex_match(text, m, activity))
        changes_.push_back({r["t"].get<double>(), m[1], m[2], m[3]});
    }
  }

  static std::vector<Change> Of(const std::string& who) {
    std::vector<Change> out;
    for (const Change& c : changes_)
      if (c.who == who) out.push_back(c);
    return out;
  }
  static bool Logged(const std::string& text) {
    for (const json& r : records_)
      if (r.value("text", "") == text) return true;
    return false;
  }

  static inline std::vector<json> records_;
  static inline std::vector<Change> changes_;
};

TEST_F(FamilyDayTest, NothingIsLoggedAtErrorLevel) {
  ASSERT_FALSE(records_.empty());
  for (const json& r : records_) {
    EXPECT_NE(r.value("level", ""), "error") << r.dump();
    EXPECT_NE(r.value("level", ""), "critical") << r.dump();
  }
}

TEST_F(FamilyDayTest, TheParentsLiveManyActivitiesReachTheirAnchorsGoToTheToiletAndTalk) {
  for (const char* who : {"Bố", "Mẹ"}) {
    SCOPED_TRACE(who);
    std::set<std::string> done;
    for (const Change& c : Of(who)) done.insert(c.to);
    EXPECT_GE(done.size(), 8u) << "different activities";
    std::set<std::string> reached;
    for (const json& r : records_) {
      const std::string text = r.value("text", "");
      const std::string prefix = std::string("arrival ") + who + ": ";
      if (text.starts_with(prefix)) reached.insert(text.substr(prefix.size()));
    }
    EXPECT_GE(reached.size(), 8u) << "anchors of different activities reached";
    EXPECT_TRUE(reached.count("HaveShit")) << "went to the toilet";
    EXPECT_TRUE(done.count("Talking1") || done.count("Talking2")) << "walked to a talk";
  }
  EXPECT_TRUE(Logged("talk Mẹ: with Bố")) << "the parents talked";
}

TEST_F(FamilyDayTest, NobodyStaysInOneActivityLongerThanItsLongestRoutineAndItsWalk) {
  for (const char* who : {"Bố", "Mẹ"}) {
    SCOPED_TRACE(who);
    const std::vector<Change> changes = Of(who);
    ASSERT_GE(changes.size(), 2u);
    for (size_t i = 1; i < changes.size(); ++i)
      EXPECT_LE(changes[i].t - changes[i - 1].t, kLongestRoutineSeconds + kLongestWalkSeconds)
          << changes[i - 1].to << " from t=" << changes[i - 1].t;
    EXPECT_LE(records_.back()["t"].get<double>() - changes.back().t, kLongestRoutineSeconds + kLongestWalkSeconds)
        << "the last activity, " << changes.back().to << " from t=" << changes.back().t;
  }
  // A walk given up because the body made no way is a character that stood still with its legs
  // moving.
  for (const json& r : records_)
    EXPECT_EQ(r.value("text", "").find("it makes no way"), std::string::npos) << r.dump();
}

TEST_F(FamilyDayTest, BrotherLivesAtLeastEightActivitiesReachesTheirAnchorsAndNeverHangs) {
  const std::vector<Change> changes = Of("Anh trai");
  std::set<std::string> done;
  for (const Change& c : changes) done.insert(c.to);
  EXPECT_GE(done.size(), 8u) << "different activities";
  std::set<std::string> reached;
  for (const json& r : records_) {
    const std::string text = r.value("text", "");
    const std::string prefix = "arrival Anh trai: ";
    if (text.starts_with(prefix)) reached.insert(text.substr(prefix.size()));
  }
  EXPECT_GE(reached.size(), 8u) << "anchors of different activities reached";
  // His longest routine is the 30 s sleep; his longest walk crosses from his room to the swing.
  ASSERT_GE(changes.size(), 2u);
  for (size_t i = 1; i < changes.size(); ++i)
    EXPECT_LE(changes[i].t - changes[i - 1].t, kLongestRoutineSeconds + kLongestWalkSeconds)
        << changes[i - 1].to << " from t=" << changes[i - 1].t;
  EXPECT_LE(records_.back()["t"].get<double>() - changes.back().t, kLongestRoutineSeconds + kLongestWalkSeconds)
      << "the last activity, " << changes.back().to << " from t=" << changes.back().t;
}

TEST_F(FamilyDayTest, TheGrandparentsLiveManyActivitiesFishWithBrotherAndNeitherStaysInOneTooLong) {
  for (const char* who : {"Ông", "Bà"}) {
    SCOPED_TRACE(who);
    const std::vector<Change> changes = Of(who);
    std::set<std::string> done;
    for (const Change& c : changes) done.insert(c.to);
    EXPECT_GE(done.size(), 6u) << "different activities";
    ASSERT_GE(changes.size(), 2u);
    // The fishing lasts until a catch: each cast reeled in (logged) is a step of it.
    std::vector<std::pair<double, std::string>> steps;
    for (const Change& c : changes) steps.emplace_back(c.t, c.to);
    for (const json& r : records_)
      if (r.value("text", "").starts_with(std::string("fishing ") + who + ": "))
        steps.emplace_back(r["t"].get<double>(), "Fishing");
    std::sort(steps.begin(), steps.end());
    for (size_t i = 1; i < steps.size(); ++i)
      EXPECT_LE(steps[i].first - steps[i - 1].first, kLongestRoutineSeconds + kLongestWalkSeconds)
          << steps[i - 1].second << " from t=" << steps[i - 1].first;
    EXPECT_LE(records_.back()["t"].get<double>() - steps.back().first, kLongestRoutineSeconds + kLongestWalkSeconds)
        << "the last activity, " << steps.back().second << " from t=" << steps.back().first;
  }
  // Grandpa casts only once Brother stands watching; the fishing ends on a catch.
  EXPECT_TRUE(Logged("fishing Ông: a fish")) << "Grandpa and Brother fished together";
}

}  // namespace

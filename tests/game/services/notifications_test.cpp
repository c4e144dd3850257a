// The call-back notifications on the simulated phone: the week scheduled at each loss of focus,
// the records rebuilt per language, and what happens before and without the strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/ostream_sink.h>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/platform/services/services.hpp"
#include "game/services/android_notifications.hpp"
#include "game/services/notifications_manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::platform::LocalDateTime;
using engine::platform::LocalNotification;
using game::AndroidNotifications;
using game::NotificationsManager;

// Tables whose entries name their record: "Record #6 line one".
std::filesystem::path FixtureStrings() { return test_support::SourcePath("tests/game/services/fixtures/notifications"); }

// The record a fixture line comes from, read from the digit after '#'; -1 when there is none.
int RecordOf(const std::string& line) {
  const size_t at = line.find('#');
  // One character is read, which is enough while the records are numbered 0 to 9: "Record #6 line
  // one" gives 6. A '#' that ends the line gives -1 as well, so the index never runs past the
  // string.
  return at == std::string::npos || at + 1 >= line.size() ? -1 : line[at + 1] - '0';
}

// Collects what the engine logs while it is in scope. The logger outlives this object, so the
// destructor takes the sink out again; left in, it would keep writing to a destroyed stream.
struct LogCapture {
  // Declared ahead of the sink, which holds a reference to it: members are destroyed in reverse
  // order, so the stream goes last.
  std::ostringstream out;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
  LogCapture() {
    sink->set_pattern("%l: %v");
    engine::Log().sinks().push_back(sink);
  }
  ~LogCapture() {
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
  }
};

test_support::TestWorldOptions Services(bool permissionGranted = true) {
  test_support::TestWorldOptions options;
  options.services->notificationPermission = permissionGranted;
  return options;
}

class NotificationsTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  // The default argument serves the plain tests, and the permission tests pass their own options.
  // The strings directory is set here, before a test can make a manager, because the manager's
  // first load reads from it.
  explicit NotificationsTest(test_support::TestWorldOptions options = Services()) : TestWorld(std::move(options)) {
    l10n().SetStringsDirectory(FixtureStrings());
  }

  engine::l10n::Localization& l10n() { return engine::l10n::Localization::For(world); }

  // The manager as the loading scene has it; its strings load in the next frame.
  NotificationsManager* Make() {
    engine::GameObject* go = world.CreateGameObject("NotificationsManager");
    auto* android =
        world.CreateGameObject("AndroidNotifications", &go->transform())->AddComponent<AndroidNotifications>();
    auto* ios = world.CreateGameObject("iOSNotifications", &go->transform())->AddComponent<game::iOSNotifications>();
    NotificationsManager* manager = go->AddComponent<NotificationsManager>();
    manager->androidNotifications = android;
    manager->iOSNotifications = ios;
    return manager;
  }
  // The clock is set before the manager exists, and two frames are enough for the first load to
  // end. The default is a Wednesday afternoon, which is why tests that use it expect record 6
  // first.
  NotificationsManager* MakeLoaded(LocalDateTime now = {2025, 12, 31, 15, 0, 0}) {
    sim().SetLocalTime(now);
    NotificationsManager* manager = Make();
    StepFrames(2);
    return manager;
  }
  void LoseFocus() { world.SetFocus(false); }
  const std::vector<LocalNotification>& Scheduled() { return sim().scheduledNotifications(); }
};

// With Sunday as day 0, the week's first record is twice the weekday, modulo 10, and each
// notification takes the next one. Wednesday is day 3, so its week runs 6, 7, 8, 9, 0, 1 and on to
// 9; Saturday is day 6, and 12 modulo 10 starts it at 2. A slot of today that has begun keeps its
// place and its record but fires seven days later, so the list is not always in order of time.
TEST_F(NotificationsTest, AWeekOfTwoDailyNotificationsStartsAtTheWeekdaysPairAndMovesBegunSlotsToNextWeek) {
  struct Expected {
    int record;
    const char* fireTime;
  };
  struct Case {
    const char* name;
    LocalDateTime now;
    std::vector<Expected> week;  // in the order they are scheduled: day by day, 11:00 then 20:00
  };
  // The dates cross a year's end, a 29 February and a month's end. The times sit on both sides of
  // the slots: at 10:59 neither slot of the day has begun, at 15:00 only the first has, and at
  // 20:00 sharp the second counts as begun too.
  const std::vector<Case> cases = {
      {"Wednesday 15:00, the year's last day",
       {2025, 12, 31, 15, 0, 0},
       {{6, "2026-01-07 11:00:00"}, {7, "2025-12-31 20:00:00"},
        {8, "2026-01-01 11:00:00"}, {9, "2026-01-01 20:00:00"},
        {0, "2026-01-02 11:00:00"}, {1, "2026-01-02 20:00:00"},
        {2, "2026-01-03 11:00:00"}, {3, "2026-01-03 20:00:00"},
        {4, "2026-01-04 11:00:00"}, {5, "2026-01-04 20:00:00"},
        {6, "2026-01-05 11:00:00"}, {7, "2026-01-05 20:00:00"},
        {8, "2026-01-06 11:00:00"}, {9, "2026-01-06 20:00:00"}}},
      {"Sunday 10:59, a week over a leap day",
       {2024, 2, 25, 10, 59, 0},
       {{0, "2024-02-25 11:00:00"}, {1, "2024-02-25 20:00:00"},
        {2, "2024-02-26 11:00:00"}, {3, "2024-02-26 20:00:00"},
        {4, "2024-02-27 11:00:00"}, {5, "2024-02-27 20:00:00"},
        {6, "2024-02-28 11:00:00"}, {7, "2024-02-28 20:00:00"},
        {8, "2024-02-29 11:00:00"}, {9, "2024-02-29 20:00:00"},
        {0, "2024-03-01 11:00:00"}, {1, "2024-03-01 20:00:00"},
        {2, "2024-03-02 11:00:00"}, {3, "2024-03-02 20:00:00"}}},
      {"Saturday 20:00 sharp: both of today's slots have begun",
       {2026, 3, 28, 20, 0, 0},
       {{2, "2026-04-04 11:00:00"}, {3, "2026-04-04 20:00:00"},
        {4, "2026-03-29 11:00:00"}, {5, "2026-03-29 20:00:00"},
        {6, "2026-03-30 11:00:00"}, {7, "2026-03-30 20:00:00"},
        {8, "2026-03-31 11:00:00"}, {9, "2026-03-31 20:00:00"},
        {0, "2026-04-01 11:00:00"}, {1, "2026-04-01 20:00:00"},
        {2, "2026-04-02 11:00:00"}, {3, "2026-04-02 20:00:00"},
        {4, "2026-04-03 11:00:00"}, {5, "2026-04-03 20:00:00"}}},
  };
  // One manager serves all the cases: the clock is read anew at each loss of focus, and the new
  // week replaces the one before, so the size stays 14.
  MakeLoaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim().SetLocalTime(c.now);
    LoseFocus();
    ASSERT_EQ(Scheduled().size(), c.week.size());
    for (size_t k = 0; k < c.week.size(); ++k) {
      const LocalNotification& n = Scheduled()[k];
      EXPECT_EQ(RecordOf(n.title), c.week[k].record) << "notification " << k << ": " << n.title;
      EXPECT_EQ(RecordOf(n.text), c.week[k].record) << "notification " << k << ": " << n.text;
      EXPECT_EQ(n.fireTime, c.week[k].fireTime) << "notification " << k;
      // A weekly repeat keeps each notification on its weekday and hour, which is also why moving
      // a begun slot by seven days leaves the pattern unchanged.
      EXPECT_EQ(n.repeatDays, 7);
      EXPECT_EQ(n.smallIcon, "icon_1");
      EXPECT_EQ(n.largeIcon, "icon_0");
    }
  }
  for (const auto& call : sim().Calls("notifications", "schedule")) EXPECT_EQ(call.unit, "default_channel");
}

TEST_F(NotificationsTest, TheTitleIsTheWholeFirstLineAndTheTextTheWholeSecondLine) {
  struct Case {
    int record;
    const char* title;
    const char* text;
  };
  // The spaces at the ends matter: a line without a tail still ends in its space, so trimming
  // either line would fail here.
  const std::vector<Case> cases = {
      {0, "🐒Record #0 line one 🍌", "🐒Record #0 line two 🤣"},
      {1, "🤪Record #1 line one ", "🍌Record #1 line two 🤪"},  // no tail on the first line
      {7, "🐒Record #7 line one 🏠", "🎉Record #7 line two "},  // none on the second
  };
  MakeLoaded();
  LoseFocus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Fourteen notifications share ten records, so some records occur twice, in this week 6 to 9;
    // the first match is enough. The search goes by title alone, so the text check also shows that
    // both lines come from the same record.
    auto it = std::find_if(Scheduled().begin(), Scheduled().end(),
                           [&](const LocalNotification& n) { return RecordOf(n.title) == c.record; });
    ASSERT_NE(it, Scheduled().end());
    EXPECT_EQ(it->title, c.title);
    EXPECT_EQ(it->text, c.text);
  }
}

TEST_F(NotificationsTest, EachLossOfFocusReplacesTheWholeWeekAndRegainingFocusLeavesIt) {
  MakeLoaded();
  LoseFocus();
  LoseFocus();
  EXPECT_EQ(Scheduled().size(), 14u);
  EXPECT_EQ(CallCount("notifications", "cancel_all"), 2u);
  EXPECT_EQ(CallCount("notifications", "schedule"), 28u);

  world.SetFocus(true);
  EXPECT_EQ(Scheduled().size(), 14u);
  EXPECT_EQ(CallCount("notifications", "cancel_all"), 2u);
}

// A cancel without strings would wipe a week scheduled earlier and put nothing in its place, so
// the loss of focus must leave the phone alone.
TEST_F(NotificationsTest, WithoutLoadedStringsALossOfFocusNeitherCancelsNorSchedules) {
  struct Case {
    const char* name;
    bool stringsMissing;  // the first load fails
    int framesBefore;     // frames stepped before focus is lost
  };
  const std::vector<Case> cases = {
      {"the first load has not ended", false, 0},
      {"the first load failed", true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    l10n().SetStringsDirectory(c.stringsMissing ? FixtureStrings() / "missing" : FixtureStrings());
    sim().SetLocalTime(LocalDateTime{2025, 12, 31, 15, 0, 0});
    NotificationsManager* manager = Make();
    StepFrames(c.framesBefore);
    const size_t cancels = CallCount("notifications", "cancel_all");
    const size_t schedules = CallCount("notifications", "schedule");
    LoseFocus();
    EXPECT_EQ(CallCount("notifications", "cancel_all"), cancels);
    EXPECT_EQ(CallCount("notifications", "schedule"), schedules);
    // The manager is a single instance, so it has to be gone, with a frame stepped for that,
    // before the next case makes its own.
    world.Destroy(&manager->gameObject());
    StepFrames(1);
  }
}

TEST_F(NotificationsTest, ALanguageChangeRebuildsTheRecordsForTheNextLossOfFocus) {
  MakeLoaded();
  ASSERT_TRUE(l10n().SelectLocale("vi"));
  LoseFocus();  // the Vietnamese table is still loading: the English records are what there is
  ASSERT_EQ(Scheduled().size(), 14u);
  EXPECT_EQ(Scheduled()[0].title, "🙊Record #6 line one 🤫");

  StepFrames(2);
  LoseFocus();
  ASSERT_EQ(Scheduled().size(), 14u);
  EXPECT_EQ(Scheduled()[0].title, "🙊Bản ghi #6 dòng một 🤫");
  EXPECT_EQ(Scheduled()[0].text, "🤫Bản ghi #6 dòng hai 🙊");
}

TEST_F(NotificationsTest, AFailedLoadLogsTheErrorAndKeepsTheRecordsItHad) {
  MakeLoaded();
  LogCapture log;
  // The directory must change before the language does, since selecting the language starts the
  // load.
  l10n().SetStringsDirectory(FixtureStrings() / "missing");
  ASSERT_TRUE(l10n().SelectLocale("vi"));
  StepFrames(2);
  EXPECT_NE(log.out.str().find("error: Could not load String Table\n"), std::string::npos) << log.out.str();
  EXPECT_NE(log.out.str().find(": file not found"), std::string::npos) << log.out.str();

  LoseFocus();
  ASSERT_EQ(Scheduled().size(), 14u);
  EXPECT_EQ(Scheduled()[0].title, "🙊Record #6 line one 🤫");
}

class NotificationsPermissionTest : public NotificationsTest, public ::testing::WithParamInterface<bool> {
 protected:
  // GetParam is static in GoogleTest and its value is set before the fixture is built, so it can
  // be used here although the base that declares it is constructed later.
  NotificationsPermissionTest() : NotificationsTest(Services(GetParam())) {}
};

TEST_P(NotificationsPermissionTest, StartAsksForThePermissionOnceRegistersTheChannelAndSchedulesEitherWay) {
  const bool userGrants = GetParam();
  engine::platform::LocalNotifications& phone = *engine::platform::GetServices().notifications;
  MakeLoaded();
  ASSERT_EQ(CallCount("notifications", "request_permission"), 1u);
  EXPECT_EQ(sim().Calls("notifications", "request_permission")[0].detail, "android.permission.POST_NOTIFICATIONS");
  EXPECT_EQ(phone.HasPermission("android.permission.POST_NOTIFICATIONS"), userGrants);
  const auto channels = sim().notificationChannels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].id, "default_channel");
  EXPECT_EQ(channels[0].name, "Default Channel");
  EXPECT_EQ(channels[0].description, "Full Lives");
  EXPECT_EQ(channels[0].importance, 3);

  LoseFocus();
  EXPECT_EQ(Scheduled().size(), 14u);

  // A manager made later, after the first was gone, asks again only if the player said no.
  world.Destroy(&NotificationsManager::InstanceIfAlive()->gameObject());
  StepFrames(1);
  Make();
  StepFrames(1);
  EXPECT_EQ(CallCount("notifications", "request_permission"), userGrants ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(GrantedOrDenied, NotificationsPermissionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Granted" : "Denied"; });

TEST_F(NotificationsTest, TheLoadingScenesManagerIsWiredAndKeptForTheScenesAfterIt) {
  l10n().SetStringsDirectory(std::filesystem::path(LARKWOOD_SOURCE_ASSETS) / "strings");
  sim().SetLocalTime(LocalDateTime{2025, 12, 31, 15, 0, 0});
  const auto status = engine::data::LoadScene("Loading");
  ASSERT_TRUE(status.ok) << status.message;
  StepFrames(2);
  NotificationsManager* manager = NotificationsManager::InstanceIfAlive();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().scene(), world.dontDestroyScene());
  EXPECT_NE(manager->androidNotifications.Get(), nullptr);
  EXPECT_NE(manager->iOSNotifications.Get(), nullptr);
  LoseFocus();
  ASSERT_EQ(Scheduled().size(), 14u);
  // The fixture marks its lines with '#', so -1 means the title came from elsewhere; a '#' inside
  // this shipped title would upset the check.
  EXPECT_EQ(RecordOf(Scheduled()[0].title), -1) << "the shipped lines, not the fixture's";
}

// Every record needs both of its lines in every language; a "|" inside one would cut the record
// in the wrong place.
TEST(NotificationStringsTest, EveryShippedLanguageHasBothLinesOfEveryRecord) {
  for (const char* locale : {"en", "vi"}) {
    SCOPED_TRACE(locale);
    std::ifstream in(std::filesystem::path(LARKWOOD_SOURCE_ASSETS) / "strings" / (std::string("Game.") + locale + ".json"));
    // With exceptions turned off, a file that is absent or not valid JSON gives a discarded value,
    // which is not an object, so the assert below reports it.
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(table.is_object());
    // The count comes from the manager, so raising it there makes this test demand the new
    // entries, from "Noti_0_1" onwards in both languages.
    for (int j = 0; j < NotificationsManager::length; ++j) {
      for (int line = 1; line <= 2; ++line) {
        const std::string entry = "Noti_" + std::to_string(j) + "_" + std::to_string(line);
        // The lookup must come first: on a const table, indexing a key that is not there is
        // undefined.
        ASSERT_TRUE(table.contains(entry) && table[entry].is_string()) << entry;
        const std::string text = table[entry].get<std::string>();
        EXPECT_FALSE(text.empty()) << entry;
        EXPECT_EQ(text.find('|'), std::string::npos) << entry;
      }
    }
  }
}

}  // namespace

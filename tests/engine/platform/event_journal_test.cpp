/*
 * Checks a journal that appends JSON records to a file, one to a line, by reading the file back.
 * Records come in through direct writes, ready-made records, a spdlog sink and the desktop
 * services, and each is stamped with the time last given to the journal, or 0 before any was
 * given. Several tests read the file while the journal is still open, so a line has to be in the
 * file once the write returns.
 */
#include "engine/platform/event_journal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/logger.h>
#include <spdlog/sinks/ostream_sink.h>
#include <stdlib.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services/desktop_services.hpp"

namespace {

namespace fs = std::filesystem;
using engine::platform::EventJournal;
using nlohmann::json;

// Declared ahead of the journal in the tests, so it is destroyed after it and the folder goes only
// once the journal is done with its file.
struct JournalTempDir {
  fs::path path;
  JournalTempDir() {
    std::string templ = (fs::temp_directory_path() / "larkwood-journal-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer it is given, hence the named, writable
    // string.
    path = mkdtemp(templ.data());
  }
  ~JournalTempDir() {
    std::error_code ec;
    // The error code overload reports a failure without throwing, which matters in a destructor.
    fs::remove_all(path, ec);
  }
};

std::vector<std::string> Lines(const fs::path& file) {
  // Binary mode and getline drop nothing but the newline itself, and a last line without one is
  // returned too, so a record cut short still reaches the parser.
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Every line parsed; a line that is not one JSON object fails the test.
std::vector<json> Records(const fs::path& file) {
  std::vector<json> out;
  for (const std::string& l : Lines(file)) {
    // With exceptions off, bad input gives a discarded value, which is not an object. It is kept
    // all the same, so the number of records still equals the number of lines.
    json j = json::parse(l, nullptr, false);
    EXPECT_TRUE(j.is_object()) << "not a JSON object: " << l;
    out.push_back(std::move(j));
  }
  return out;
}

// What the engine logs while it lives, at the "[level] text" pattern of the engine's logger.
struct JournalLogCapture {
  // Must stay above the sink, which holds a reference to it: members are built in the order they
  // are declared and destroyed in reverse.
  std::ostringstream out;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
  JournalLogCapture() {
    sink->set_pattern("[%l] %v");
    engine::Log().sinks().push_back(sink);
  }
  // The engine's logger outlives this object, so the sink has to come off before the stream it
  // writes to is gone.
  ~JournalLogCapture() {
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
  }
  size_t Count(const std::string& text) const {
    size_t n = 0;
    const std::string s = out.str();
    for (size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + 1)) ++n;
    return n;
  }
};

TEST(EventJournalTest, EachRecordIsOneLineOfJsonThatReadsBackToTheSameText) {
  struct Case {
    std::string text;
    std::string readBack;
  };
  // Line breaks and quotes are the cases that matter most: left unescaped, a newline would split
  // one record into two lines, and neither half would parse.
  const Case cases[] = {
      {"loading: activating \"Game\"", "loading: activating \"Game\""},
      {"two\nlines\r\n", "two\nlines\r\n"},
      {"tab\there, back\\slash, bell\x07", "tab\there, back\\slash, bell\x07"},
      {"Vỏ chuối", "Vỏ chuối"},
      {"{\"t\":1}", "{\"t\":1}"},
      // A byte that is not UTF-8 becomes U+FFFD; the line is kept.
      {"bad \xff byte", "bad \xEF\xBF\xBD byte"},
  };
  JournalTempDir dir;
  const fs::path file = dir.path / "events.jsonl";
  EventJournal journal;
  ASSERT_TRUE(journal.Open(file));
  for (const Case& c : cases) journal.Write("test", "text", {{"text", c.text}});

  const std::vector<json> records = Records(file);
  // Stops the test on a wrong count, because the loop below uses the record's index to pick the
  // case.
  ASSERT_EQ(records.size(), std::size(cases));
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(cases[i].readBack);
    EXPECT_EQ(records[i].value("text", ""), cases[i].readBack);
    EXPECT_EQ(records[i].value("source", ""), "test");
    EXPECT_EQ(records[i].value("event", ""), "text");
    EXPECT_TRUE(records[i].contains("t"));
  }
}

TEST(EventJournalTest, AppendsToTheFileAndStampsTheTimeItWasGiven) {
  JournalTempDir dir;
  const fs::path file = dir.path / "events.jsonl";
  // This line has to survive as the first record, so opening must append and not truncate.
  std::ofstream(file) << "{\"earlier\":\"run\"}\n";
  EventJournal journal;
  ASSERT_TRUE(journal.Open(file));
  journal.Write("scene", "change", {{"previous", "Loading"}, {"scene", "Game"}});
  // The expected stamp is 11.05, compared exactly, so the journal must shorten the time and not
  // write it as given.
  journal.SetTime(11.0504);
  journal.Write("audio", "play");
  // The 99.0 in the record gives way to the journal's own 11.05.
  journal.WriteRecord({{"source", "services"}, {"service", "mobileAds"}, {"event", "banner_show"}, {"t", 99.0}});

  const std::vector<json> r = Records(file);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], json({{"earlier", "run"}}));
  EXPECT_EQ(r[1],
            json({{"t", 0.0}, {"source", "scene"}, {"event", "change"}, {"previous", "Loading"}, {"scene", "Game"}}));
  EXPECT_EQ(r[2], json({{"t", 11.05}, {"source", "audio"}, {"event", "play"}}));
  // A record made elsewhere keeps its keys, on the journal's clock.
  EXPECT_EQ(r[3], json({{"t", 11.05}, {"source", "services"}, {"service", "mobileAds"}, {"event", "banner_show"}}));
}

TEST(EventJournalTest, FailuresToOpenOrWriteAreReportedOnceAndLaterLinesDropped) {
  struct Case {
    const char* what;
    fs::path file;
    bool opens;
    const char* report;
  };
  const Case cases[] = {
      {"a folder that is not there", "/nonexistent-larkwood/events.jsonl", false, "cannot write"},
      {"a full disk", "/dev/full", true, "writing /dev/full failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JournalLogCapture log;
    EventJournal journal;
    // The journal's own log sink on the same logger: the report of a failed write goes
    // through it and must neither deadlock nor repeat.
    auto sink = journal.MakeLogSink();
    engine::Log().sinks().push_back(sink);
    EXPECT_EQ(journal.Open(c.file), c.opens);
    for (int i = 0; i < 5; ++i) journal.Write("test", "line", {{"n", i}});
    // Passes through the journal's sink after the failure, and must not bring a second report.
    engine::Log().info("still logging");
    auto& sinks = engine::Log().sinks();
    // The sink is taken off the shared logger while the journal is alive, so that later log lines
    // are not sent to it.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    // Holds in both cases: the first never opened, and in the second the failed write closes the
    // journal.
    EXPECT_FALSE(journal.isOpen());
    EXPECT_EQ(log.Count("[error] event journal: "), 1u) << log.out.str();
    EXPECT_EQ(log.Count(c.report), 1u) << log.out.str();
  }
}

TEST(EventJournalTest, LogSinkJournalsInfoWarningAndErrorLinesWithTheirLevelAndBareText) {
  JournalTempDir dir;
  const fs::path file = dir.path / "events.jsonl";
  EventJournal journal;
  ASSERT_TRUE(journal.Open(file));
  spdlog::logger logger("journal-test", journal.MakeLogSink());
  // Lets the debug line past the logger's own level, so its absence from the file is the sink's
  // doing.
  logger.set_level(spdlog::level::trace);
  // The level prefix set here must not show up in the journaled text, so the sink has to use the
  // bare message and not the formatted line.
  logger.set_pattern("[%l] %v");
  logger.debug("not journaled");
  logger.info("loading: bar full after {:.2f} s of game time", 8.02);
  logger.warn("loading: no ad manager, starting \"{}\" without the app-open ad", "Game");
  logger.error("saved values: writing int \"{}\" failed", "Coins");

  const std::vector<json> r = Records(file);
  ASSERT_EQ(r.size(), 3u);
  const std::pair<const char*, const char*> expected[] = {
      {"info", "loading: bar full after 8.02 s of game time"},
      {"warning", "loading: no ad manager, starting \"Game\" without the app-open ad"},
      {"error", "saved values: writing int \"Coins\" failed"},
  };
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].value("source", ""), "log");
    EXPECT_EQ(r[i].value("event", ""), "line");
    EXPECT_EQ(r[i].value("level", ""), expected[i].first);
    EXPECT_EQ(r[i].value("text", ""), expected[i].second);
  }
}

TEST(EventJournalTest, LinesWrittenFromSeveralThreadsStayWhole) {
  JournalTempDir dir;
  const fs::path file = dir.path / "events.jsonl";
  EventJournal journal;
  ASSERT_TRUE(journal.Open(file));
  constexpr int kThreads = 4, kLines = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&journal, t] {
      // Each thread repeats a letter of its own 200 times. Mixed output would break the JSON or
      // change a text's length, and a lost line would show in the total of 4 * 300 = 1200.
      for (int i = 0; i < kLines; ++i)
        journal.Write("thread", "line", {{"thread", t}, {"text", std::string(200, static_cast<char>('a' + t))}});
    });
  for (auto& t : threads) t.join();
  const std::vector<json> r = Records(file);
  ASSERT_EQ(r.size(), static_cast<size_t>(kThreads * kLines));
  for (const json& j : r) EXPECT_EQ(j.value("text", "").size(), 200u);
}

// The services write their records through the journal with their own keys, stamped with the
// world's unscaled time, which goes on while the game is paused.
TEST(EventJournalTest, ServiceRecordsKeepTheirShapeOnTheUnscaledClock) {
  JournalTempDir dir;
  const fs::path file = dir.path / "events.jsonl";
  engine::World world;
  engine::World::SetCurrent(&world);
  world.CreateScene("Main");
  {
    engine::platform::SimulatorSettings s;
    s.analyticsFile.clear();
    // Stamped as the app stamps it: the world's unscaled time, set first in every frame.
    engine::platform::EventJournal journal;
    ASSERT_TRUE(journal.Open(file));
    // The hook refers to the journal by reference, so it is removed below before the journal goes
    // out of scope.
    const int clock = world.AddPhaseHook(engine::FramePhase::Input, [&] { journal.SetTime(world.time().unscaledTime); });
    // Created after the journal and so destroyed before it, which keeps the pointer handed over on
    // the next line valid for as long as the services live.
    engine::platform::DesktopServices services(world, s);
    services.WriteEventsTo(&journal);
    world.time().timeScale = 0;
    // Fifty steps of 0.02 bring the unscaled clock to 1.00 although the time scale is 0.
    world.StepFrames(50, 0.02);
    services.simulator().SetAppState(engine::platform::AppState::Background);
    // This step takes the clock to 1.02. The app state record is expected with that stamp, so it
    // is written during this step and not when the state was set.
    world.Step(0.02);
    services.simulator().services().analytics->LogEvent("SHOW_POPUP_GamePlayUI");
    world.RemovePhaseHook(clock);
  }
  world.Shutdown();
  // The world is a local variable, so the global pointer to it is cleared before it goes.
  engine::World::SetCurrent(nullptr);

  const std::vector<json> r = Records(file);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], json({{"t", 1.02}, {"source", "services"}, {"service", "device"}, {"event", "app_state"},
                        {"detail", "Background"}}));
  EXPECT_EQ(r[1].value("source", ""), "analytics");
  EXPECT_EQ(r[1].value("name", ""), "SHOW_POPUP_GamePlayUI");
  EXPECT_EQ(r[1].value("t", 0.0), 1.02);
}

}  // namespace

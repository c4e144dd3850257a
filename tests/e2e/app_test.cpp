#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <stb_image.h>

namespace {

// A path in the temp folder of this process alone: copies of the suite may run side by side.
std::string OwnTempPath(const std::string& name) {
  return testing::TempDir() + name + "_" + std::to_string(getpid());
}

struct RunResult {
  int status = -1;
  std::string output;
};

RunResult RunApp(const std::string& args, const std::string& env = "") {
  RunResult r;
  // Saved values go to a folder of each test's own, never into the player's: a store is held by
  // one process at a time, and tests run side by side.
  const std::string own = "larkwood_app_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name());
  const std::string dataDir =
      args.find("--data-dir") == std::string::npos ? " --data-dir " + OwnTempPath(own) : "";
  const std::string command = env + " " + std::string(LARKWOOD_BINARY) + " " + args + dataDir + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// A path in the checkout.
std::string Source(const std::string& relative) {
  return (std::filesystem::path(LARKWOOD_SOURCE_ASSETS).parent_path() / relative).string();
}
std::string Fixture(const std::string& name) { return Source("tests/e2e/fixtures/" + name); }

TEST(AppTest, HeadlessRunStopsAfterItsSecondsAndReportsItsFrames) {
  const RunResult r = RunApp("--headless --seconds 5");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("ran 300 frames"), std::string::npos) << r.output;
}

// Checks a --frame-times file line by line; returns how many frames it holds.
long CheckFrameTimes(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  if (!std::getline(in, line)) {
    ADD_FAILURE() << "no header in " << file;
    return 0;
  }
  EXPECT_EQ(line, "frame,total_ms,update_ms,physics_ms,render_ms,swap_ms");
  long expectedFrame = 1;
  while (std::getline(in, line)) {
    SCOPED_TRACE(line);
    std::vector<double> fields;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, ',');) fields.push_back(std::stod(f));
    if (fields.size() != 6u) {
      ADD_FAILURE() << "not six fields";
      break;
    }
    EXPECT_EQ(fields[0], static_cast<double>(expectedFrame++));
    for (size_t i = 1; i < fields.size(); ++i) EXPECT_GE(fields[i], 0.0);
    // The parts never add up to more than the whole.
    EXPECT_LE(fields[2] + fields[3] + fields[4] + fields[5], fields[1] + 0.01);
  }
  return expectedFrame - 1;
}

TEST(AppTest, FrameTimesWriteOneLinePerFrameWithItsSplit) {
  const std::string file = OwnTempPath("larkwood_frame_times.csv");
  std::remove(file.c_str());
  const RunResult r = RunApp("--headless --frames 40 --scene Demo --frame-times " + file);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(CheckFrameTimes(file), 40) << "one line for each of the 40 frames";
}

// A window run writes each frame's line as that frame ends: the last frame has one too.
TEST(AppTest, FrameTimesOfAWindowRunHaveEveryFrameToTheLast) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run the tests under xvfb-run)";
  const std::string file = OwnTempPath("larkwood_window_frame_times.csv");
  std::remove(file.c_str());
  const RunResult r = RunApp("--frames 6 --scene Demo --frame-times " + file + " </dev/null");
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_NE(r.output.find("ran 6 frames"), std::string::npos) << r.output;
  EXPECT_EQ(CheckFrameTimes(file), 6);
}

// The window's own lines keep off the heads-up display: the top bar's counters show whole, with
// nothing written over them (the money panel holds no light text beside its figure).
TEST(AppTest, TheWindowsOverlayLinesLeaveTheTopBarUncovered) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run the tests under xvfb-run)";
  const std::string file = testing::TempDir() + "larkwood_window_top_bar.png";
  std::remove(file.c_str());
  const RunResult r = RunApp("--scene Game --seconds 2.5 --screenshot " + file + " --at 2 </dev/null");
  ASSERT_EQ(r.status, 0) << r.output;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr) << r.output;
  // The band of the money panel right of its figure, as a share of the screen.
  int light = 0;
  for (int y = h * 12 / 720; y < h * 32 / 720; ++y)
    for (int x = w * 140 / 1280; x < w * 230 / 1280; ++x) {
      const unsigned char* p = pixels + 3 * (y * w + x);
      light += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
  stbi_image_free(pixels);
  EXPECT_EQ(light, 0);
}

TEST(AppTest, FrameTimesToAFileThatCannotBeWrittenIsRefused) {
  const RunResult r = RunApp("--headless --frames 1 --frame-times /nonexistent-dir/times.csv");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("cannot write the frame times"), std::string::npos) << r.output;
}

TEST(AppTest, WindowModeWithNoDisplaySaysSoAndFails) {
  const RunResult r = RunApp("--frames 1 </dev/null", "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

TEST(AppTest, UnknownFlagIsRefused) {
  const RunResult r = RunApp("--headless --frobnicate");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("unknown flag --frobnicate"), std::string::npos) << r.output;
}

// Outputs and folders the run cannot use are refused with why, and the run fails: a screenshot
// that cannot be written is never reported as written, and an asset folder that is not there
// is not left out silently.
TEST(AppTest, ScreenshotThatCannotBeWrittenOrAnUnusableAssetFolderFailsTheRunWithWhy) {
  struct Case {
    const char* label;
    std::string args;
    int status;
    std::vector<std::string> says;
  };
  const std::string file = Source("README.md");
  const std::vector<Case> cases = {
      {"a screenshot to a full disk",
       "--headless --frames 3 --scene Demo --screenshot /dev/full --at 0",
       1,
       {"cannot write the screenshot /dev/full", "No space left on device"}},
      {"a screenshot into a missing folder",
       "--headless --frames 3 --scene Demo --screenshot /nonexistent-dir/s.png --at 0",
       1,
       {"cannot write the screenshot /nonexistent-dir/s.png", "No such file or directory"}},
      {"a missing asset folder",
       "--headless --frames 1 --assets /nonexistent-dir",
       2,
       {"--assets /nonexistent-dir: no such folder"}},
      {"a file as the asset folder",
       "--headless --frames 1 --assets " + file,
       2,
       {"--assets " + file + ": not a folder"}},
      {"an empty asset folder name", "--headless --frames 1 --assets ''", 2, {"--assets needs a folder"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const RunResult r = RunApp(c.args);
    EXPECT_EQ(r.status, c.status) << r.output;
    for (const std::string& part : c.says) EXPECT_NE(r.output.find(part), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("screenshot written"), std::string::npos) << r.output;
  }
}

// Every shipped scene opens on its own and plays 10 s with no error line in its journal, so a
// broken one shows here and not only when someone opens it in the window.
TEST(AppTest, EveryShippedSceneRunsHeadlessForTenSecondsWithoutAnErrorLine) {
  std::vector<std::string> scenes;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(LARKWOOD_SOURCE_ASSETS) / "scenes"))
    if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
  std::sort(scenes.begin(), scenes.end());
  ASSERT_GE(scenes.size(), 2u);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    const std::string dir = OwnTempPath("larkwood_scene_" + scene);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string journal = dir + "/events.jsonl";
    const RunResult r =
        RunApp("--headless --seconds 10 --scene " + scene + " --data-dir " + dir + "/data --log-events " + journal);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("ran 600 frames"), std::string::npos) << r.output;
    std::ifstream in(journal);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
      ++lines;
      for (const char* level : {"\"level\":\"error\"", "\"level\":\"critical\""})
        EXPECT_EQ(line.find(level), std::string::npos) << line;
    }
    EXPECT_GT(lines, 0) << "no journal written to " << journal;
  }
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(AppTest, HelpPrintsTheUsageOnceAndSucceeds) {
  const RunResult r = RunApp("--help");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Count(r.output, "usage: larkwood"), 1u) << r.output;
}

// The default start with a Game scene that cannot be read: the run does not sit on a full bar
// for good, it says why and fails (the window build shows the same words on the loading screen).
TEST(AppTest, BrokenGameSceneEndsAHeadlessStartWithItsMessage) {
  const RunResult r = RunApp("--headless --assets " + Fixture("broken_game"));
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("larkwood: The game cannot start: scene \"Game\" cannot be loaded: scenes/Game.json: "
                          "malformed JSON at line 3, column 37"),
            std::string::npos)
      << r.output;
}

TEST(AppTest, BrokenProjectSettingsStopTheStartWithTheirOwnMessage) {
  const RunResult r = RunApp("--headless --frames 5 --assets " + Fixture("broken_physics"));
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("project settings are broken"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("physics.json /ignoreCollisions/0/1: unknown layer \"Ghosts\""), std::string::npos)
      << r.output;
}

// The bindings loader's promise: a broken file leaves the controls unbound and the run goes on.
TEST(AppTest, BrokenBindingsLeaveTheControlsUnboundAndTheRunGoesOn) {
  const RunResult r = RunApp("--headless --frames 5 --assets " + Fixture("broken_bindings"));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("settings/input.json /joysticks/movement/deadZone: expected a number, got a string; "
                          "no key is bound"),
            std::string::npos)
      << r.output;
}

TEST(AppTest, FolderGivenAsTheScriptIsRefused) {
  const RunResult r = RunApp("--headless --frames 5 --script " + testing::TempDir());
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("expected a JSON file, found a folder"), std::string::npos) << r.output;
}

}  // namespace

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct RunResult {
  int status = -1;
  std::string output;
};

RunResult RunLarkwood(const std::string& args, const std::string& env = "") {
  RunResult r;
  // Saved values go to a folder of the tests' own, never into the player's.
  const std::string dataDir =
      args.find("--data-dir") == std::string::npos ? " --data-dir " + testing::TempDir() + "larkwood_app_test" : "";
  const std::string command = env + " " + std::string(LARKWOOD_BINARY) + " " + args + dataDir + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TEST(AppTest, HeadlessRunStopsAfterItsSecondsAndReportsItsFrames) {
  const RunResult r = RunLarkwood("--headless --seconds 5");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("ran 300 frames"), std::string::npos) << r.output;
}

TEST(AppTest, WindowModeWithNoDisplaySaysSoAndFails) {
  const RunResult r = RunLarkwood("--frames 1 </dev/null", "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

TEST(AppTest, UnknownFlagIsRefused) {
  const RunResult r = RunLarkwood("--headless --frobnicate");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("unknown flag --frobnicate"), std::string::npos) << r.output;
}

// The look-at scenes open and run clean on their own, so a broken one shows here and not only
// when someone opens it in the window.
TEST(AppTest, DemoScenesRunHeadlessWithoutErrors) {
  const std::string dataDir = testing::TempDir() + "larkwood_demo_scenes";
  for (const char* scene : {"Demo", "AdsDemo", "MarkerDemo"}) {
    SCOPED_TRACE(scene);
    const RunResult r = RunLarkwood(std::string("--headless --seconds 3 --scene ") + scene + " --data-dir " + dataDir);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[warning] MarkerDemo"), std::string::npos) << r.output;
  }
}

}  // namespace

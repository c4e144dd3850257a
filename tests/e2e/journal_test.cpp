// The event journal of a whole headless start: the real binary, the real scenes, 20 s of game
// time, read back line by line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string RunLarkwood(const std::string& args, int* status) {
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

bool TextStarts(const json& r, const std::string& prefix) {
  return r.value("source", "") == "log" && r.value("text", "").starts_with(prefix);
}

TEST(EventJournalRunTest, HeadlessStartJournalsTheLoadingHandOverSceneMusicBannerAndLoginInOrder) {
  const fs::path dir = fs::path(testing::TempDir()) / "larkwood_journal_run";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "events.jsonl";
  int status = -1;
  const std::string output = RunLarkwood(
      "--headless --seconds 20 --data-dir " + (dir / "data").string() + " --log-events " + file.string(), &status);
  ASSERT_EQ(status, 0) << output;

  std::vector<json> records;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    json j = json::parse(line, nullptr, false);
    ASSERT_TRUE(j.is_object() && j.contains("t") && j.contains("source")) << "not a journal record: " << line;
    records.push_back(std::move(j));
  }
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
       [](const json& r) { return r.value("source", "") == "audio" && r.value("clip", "") == "bgm_new" && r.value("kind", "") == "music"; }},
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
  fs::remove_all(dir);
}

}  // namespace

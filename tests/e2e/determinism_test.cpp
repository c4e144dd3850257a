// The game's start, run twice from the same seed with the same scripted services, must end in
// the same state: a leftover static, a wall-clock read or an unordered walk in game code shows up
// here as a difference between two fresh worlds in one process.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "tests/support/test_world.hpp"

namespace {

constexpr unsigned long kSeed = 20240607;
constexpr double kRunSeconds = 20;  // s of game time: the loading bar, the app-open ad, then play

// A value kept to 1e-4, so the text of a state is exact.
long long Fixed(float v) { return std::llround(static_cast<double>(v) * 1e4); }

// One line per object in hierarchy order: scene, depth, name, active flag and local transform;
// then one line per analytics event.
struct State {
  std::vector<std::string> lines;
  size_t objects = 0;
  size_t analytics = 0;
  bool reachedGame = false;

  uint64_t Hash() const {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (const std::string& line : lines) {
      for (unsigned char c : line) h = (h ^ c) * 1099511628211ull;
      h = (h ^ '\n') * 1099511628211ull;
    }
    return h;
  }
};

void Describe(const engine::Transform& t, const std::string& scene, int depth, State& state) {
  const engine::GameObject& go = t.gameObject();
  const glm::vec3 p = t.localPosition();
  const glm::quat r = t.localRotation();
  const glm::vec3 s = t.localScale();
  std::string line = scene + " " + std::to_string(depth) + " " + go.name() + (go.activeSelf() ? " on" : " off");
  for (float v : {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z}) line += " " + std::to_string(Fixed(v));
  state.lines.push_back(std::move(line));
  ++state.objects;
  for (int i = 0; i < t.childCount(); ++i) Describe(*t.GetChild(i), scene, depth + 1, state);
}

State RunTheStart() {
  test_support::TestWorldOptions options;
  options.scene.clear();  // the loading scene brings its own
  options.seed = kSeed;
  options.services->seed = kSeed;
  options.marketingBuild = false;
  test_support::TestWorld w(options);
  w.sim().ScriptShows("app-open", {engine::platform::ShowOutcome::WatchToEnd});
  const engine::data::LoadStatus status = engine::data::LoadScene("Loading");
  EXPECT_TRUE(status.ok) << status.message;
  w.StepSeconds(kRunSeconds);

  State state;
  for (const engine::Scene* scene : w.world.loadedScenes()) {
    state.reachedGame |= scene->name() == "Game";
    for (const engine::GameObject* root : scene->roots()) Describe(root->transform(), scene->name(), 0, state);
  }
  for (const std::string& name : w.sim().AnalyticsNames()) {
    state.lines.push_back("analytics " + name);
    ++state.analytics;
  }
  return state;
}

TEST(DeterminismTest, TwoRunsOfTheStartFromOneSeedEndInTheSameState) {
  const State first = RunTheStart();
  const State second = RunTheStart();
  // Equal hashes of two runs that never got going would prove nothing.
  ASSERT_TRUE(first.reachedGame) << "the loading scene never handed over";
  EXPECT_GT(first.objects, 100u);
  EXPECT_GT(first.analytics, 0u);

  EXPECT_EQ(first.Hash(), second.Hash());
  ASSERT_EQ(first.lines.size(), second.lines.size());
  for (size_t i = 0; i < first.lines.size(); ++i)
    if (first.lines[i] != second.lines[i]) {
      ADD_FAILURE() << "first difference, entry " << i << ":\n  " << first.lines[i] << "\n  " << second.lines[i];
      break;
    }
}

}  // namespace

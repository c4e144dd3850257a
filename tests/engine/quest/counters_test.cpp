#include "engine/quest/counters.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::quest::QuestCounters;

TEST(QuestCountersTest, CountersArePerQuestAndNameReadZeroUnsetAndTellTheirListenersOnEveryWrite) {
  QuestCounters counters;
  EXPECT_EQ(counters.Get("Player", "Carrying"), 0);
  EXPECT_FALSE(counters.Has("Player", "Carrying"));
  std::vector<int> heard;
  const auto id = counters.AddListener("Player", "Carrying", [&](int v) { heard.push_back(v); });
  counters.Set("Player", "Carrying", 1);
  counters.Set("Player", "Carrying", 1);  // the same value is news too
  counters.Set("Play", "erCarrying", 7);  // another quest and counter, however the names split
  counters.Set("Player", "Carrying", 0);
  EXPECT_EQ(heard, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(counters.Get("Play", "erCarrying"), 7);
  EXPECT_EQ(counters.Get("Player", "Carrying"), 0);
  EXPECT_TRUE(counters.Has("Player", "Carrying"));

  // A listener may remove itself while it is told.
  QuestCounters::ListenerId second = 0;
  second = counters.AddListener("Player", "Carrying", [&](int) { counters.RemoveListener(second); });
  counters.RemoveListener(id);
  counters.Set("Player", "Carrying", 1);
  counters.Set("Player", "Carrying", 2);
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace

/*
 * Checks a limited supply that is spent or drained and refilled by one real-time countdown, first
 * alone and then behind the out-of-energy popup. The first test is table driven: scripted steps go
 * through one dispatcher to a new item per case, and the answer, label and countdown text are
 * compared after each step. The second lets two items open the shared popup and calls its stored
 * actions directly to see which item they reach.
 */
#include "game/core/counted_item.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/ui/ui_scene.hpp"

namespace {

using game::CountedItem;

// One step of a fake real-time clock: at `at` seconds do `op`, then read what the owner shows.
enum class CountOp { Spend, SpendInInfinity, Drain, DrainSwitchedOnInInfinity, Set, Tick, Disable, Enable, Recharge };
struct CountStep {
  // Absolute seconds handed to the item as its clock, not a delay since the previous step, so the
  // values must not decrease within a case.
  double at;
  CountOp op;
  float arg;    // Drain: seconds drained at 6 per second; Set: the value
  bool result;  // what the operation answers (Spend: the use goes ahead; Drain, Set: ran out)
  const char* label;
  const char* countdown;
};
// One item's settings and its script. The refill is in seconds, so 90 first shows as 01:30. In the
// format {0} is the current count and {1} the full one; a format with a literal total, such as
// {0}/3, leaves {1} out.
struct Case {
  const char* name;
  float full;
  int refill;
  const char* format;
  // When true, a use takes a charge even while the infinity reward runs: the horn goes from 3/3 to
  // 2/3, where the gun stays at 0/15 and still fires.
  bool spendsDuringInfinity;
  std::vector<CountStep> steps;
};

// Maps a scripted step to the item's call. Operations without an answer return false, so the table
// can hold an expected result for them too.
bool Apply(CountedItem& item, const CountStep& s) {
  switch (s.op) {
    case CountOp::Spend: return item.Spend(s.at, false);
    case CountOp::SpendInInfinity: return item.Spend(s.at, true);
    // Six units go per second of arg: 1 s takes 100 to 94, 15 s takes 94 to 4, and one more second
    // would reach -2, which answers true and shows 0%.
    case CountOp::Drain: return item.Drain(6.f, s.arg, s.at, false);
    case CountOp::DrainSwitchedOnInInfinity: return item.Drain(6.f, s.arg, s.at, true);
    // Setting exactly 0 answers false in the table although the item is then empty, because
    // running out means going below 0. Setting a value under the full count also starts the
    // countdown.
    case CountOp::Set: return item.Set(s.arg, s.at);
    case CountOp::Tick: item.Tick(s.at); return false;
    case CountOp::Disable: item.Disable(); return false;
    case CountOp::Enable: item.Enable(s.at); return false;
    case CountOp::Recharge: item.Refill(); return false;
  }
  return false;
}

// The countdown text rounds up: at 89.9 s of 90 there is 0.1 s left and it reads 00:01, and at
// 30.5 s the remaining 59.5 s still read 01:00. A disabled item's countdown stands still, so the
// tick at 500 s does not expire it and 30 s after the enable it reads 00:30. Enabling again at 531
// s while it runs changes nothing.
TEST(CountedItemTest, OneRealTimeCountdownFromTheFirstUseEndsInAFullRefill) {
  const std::vector<Case> cases = {
      {"gun: first shot starts 90 s, later shots neither restart nor lengthen it",
       15,
       90,
       "{0}/{1}",
       false,
       {{0, CountOp::Spend, 0, true, "14/15", "01:30"},
        {10, CountOp::Tick, 0, false, "14/15", "01:20"},
        {10, CountOp::Spend, 0, true, "13/15", "01:20"},
        {89.9, CountOp::Tick, 0, false, "13/15", "00:01"},
        {90, CountOp::Tick, 0, false, "15/15", ""}}},
      {"gun: empty refuses the shot; the recharge fills it and ends the countdown",
       15,
       90,
       "{0}/{1}",
       false,
       {{0, CountOp::Set, 0, false, "0/15", "01:30"},
        {1, CountOp::Spend, 0, false, "0/15", "01:29"},
        {2, CountOp::Recharge, 0, false, "15/15", ""},
        {200, CountOp::Tick, 0, false, "15/15", ""}}},
      {"gun during the infinity reward: an empty gun fires and the count stays",
       15,
       90,
       "{0}/{1}",
       false,
       {{0, CountOp::Set, 0, false, "0/15", "01:30"}, {1, CountOp::SpendInInfinity, 0, true, "0/15", "01:29"}}},
      {"horn: spends its charges during the infinity reward",
       3,
       60,
       "{0}/3",
       true,
       {{0, CountOp::SpendInInfinity, 0, true, "2/3", "01:00"},
        {2, CountOp::SpendInInfinity, 0, true, "1/3", "00:58"},
        {4, CountOp::Spend, 0, true, "0/3", "00:56"},
        {6, CountOp::Spend, 0, false, "0/3", "00:54"},
        {60, CountOp::Tick, 0, false, "3/3", ""}}},
      {"gun disabled 30 s into its countdown resumes at 01:00, once",
       15,
       90,
       "{0}/{1}",
       false,
       {{0, CountOp::Spend, 0, true, "14/15", "01:30"},
        {30, CountOp::Tick, 0, false, "14/15", "01:00"},
        {30.5, CountOp::Disable, 0, false, "14/15", "01:00"},
        {500, CountOp::Tick, 0, false, "14/15", "01:00"},
        {500, CountOp::Enable, 0, false, "14/15", "01:00"},
        {530, CountOp::Tick, 0, false, "14/15", "00:30"},
        {531, CountOp::Enable, 0, false, "14/15", "00:29"},
        {560, CountOp::Tick, 0, false, "15/15", ""}}},
      {"disabled with no countdown, an enable starts none",
       5,
       60,
       "{0}/5",
       false,
       {{0, CountOp::Disable, 0, false, "5/5", ""}, {10, CountOp::Enable, 0, false, "5/5", ""}}},
      {"recharged while a disabled countdown waits: enabled full, the next shot starts a full countdown",
       15,
       90,
       "{0}/{1}",
       false,
       {{0, CountOp::Spend, 0, true, "14/15", "01:30"},
        {5, CountOp::Tick, 0, false, "14/15", "01:25"},
        {5, CountOp::Disable, 0, false, "14/15", "01:25"},
        {6, CountOp::Recharge, 0, false, "15/15", ""},
        {7, CountOp::Enable, 0, false, "15/15", ""},
        {8, CountOp::Spend, 0, true, "14/15", "01:30"}}},
      {"energy drains, starts 420 s, runs out below 0 and reads 0%",
       100,
       420,
       "{0}%",
       false,
       {{0, CountOp::Drain, 1.f, false, "94%", "07:00"},
        {1, CountOp::DrainSwitchedOnInInfinity, 10.f, false, "94%", "06:59"},
        {2, CountOp::Drain, 15.f, false, "4%", "06:58"},
        {3, CountOp::Drain, 1.f, true, "0%", "06:57"},
        {420, CountOp::Tick, 0, false, "100%", ""}}},
      {"energy shows its count truncated", 100, 420, "{0}%", false, {{0, CountOp::Set, 99.9f, false, "99%", "07:00"}}},
  };
  for (const Case& c : cases) {
    // A new item per case, so neither a count nor a pending countdown leaks into the next one.
    CountedItem item(c.full, c.refill, c.format, c.spendsDuringInfinity);
    for (const CountStep& s : c.steps) {
      // Brings the item up to the step's time before the operation, as its owner's frame would.
      // Disable and Refill take no time themselves, so without this tick they would act on a
      // countdown from the step before. Tick steps skip it because Apply ticks the item itself.
      if (s.op != CountOp::Tick) item.Tick(s.at);
      const std::string where = std::string(c.name) + " at " + std::to_string(s.at);
      // Must come before the two reads below, which look at the state this call leaves behind.
      EXPECT_EQ(Apply(item, s), s.result) << where;
      EXPECT_EQ(item.Label(), s.label) << where;
      EXPECT_EQ(item.CountdownText(), s.countdown) << where;
    }
  }
}

// Two empty items open the popup in turn: the last one's actions are the popup's, the recharge
// fills that one, closes the popup and logs the reward; an item gone by then gets nothing.
class OutOfEnergyHookTest : public ui_test::UiSceneTest {};

TEST_F(OutOfEnergyHookTest, TheLastItemThatOpenedThePopupGetsTheRefill) {
  MakeUIManager();
  StepFrames(2);
  engine::Component* gun = world.CreateGameObject("Glock")->AddComponent<engine::ui::RectTransform>();
  engine::Component* bow = world.CreateGameObject("Cung")->AddComponent<engine::ui::RectTransform>();
  // The popup's actions capture these locals by reference, so they have to stay alive for as long
  // as those actions may be called.
  CountedItem gunShots(15, 90, "{0}/{1}"), arrows(5, 60, "{0}/5");
  gunShots.Set(0, now());
  arrows.Set(0, now());
  int gunClosed = 0, bowClosed = 0;
  game::OpenOutOfEnergyPopup(
      *gun, [&] { gunShots.Refill(); }, [&] { ++gunClosed; });
  game::OpenOutOfEnergyPopup(
      *bow, [&] { arrows.Refill(); }, [&] { ++bowClosed; });
  StepFrames(2);
  game::PopupOutOfEnergy* popup = ui->popupOutOfEnergy.Get();
  ASSERT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(world.time().timeScale, 0.0);

  // Taken as a baseline so that the check below measures the one recharge, whatever was logged
  // earlier.
  const size_t rewards = AnalyticsCount("REWARD_ENERGY");
  (*popup->OnRechargeAction)();
  EXPECT_EQ(arrows.Label(), "5/5");
  EXPECT_EQ(gunShots.Label(), "0/15");
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(AnalyticsCount("REWARD_ENERGY"), rewards + 1);
  (*popup->OnCloseAction)();
  // Exactly 1 after a recharge followed by a close: the recharge closes the popup without also
  // reporting a close to the owner.
  EXPECT_EQ(bowClosed, 1);
  EXPECT_EQ(gunClosed, 0);

  // The closures and the arrows outlive the bow's object, so calling the actions now would still
  // work mechanically. They must do nothing because the component that opened the popup is gone.
  world.Destroy(&bow->gameObject());
  StepFrames(1);
  // Emptied again so that a wrong refill would show as 5/5 instead of passing unnoticed.
  arrows.Set(0, now());
  (*popup->OnRechargeAction)();
  (*popup->OnCloseAction)();
  EXPECT_EQ(arrows.Label(), "0/5");
  EXPECT_EQ(bowClosed, 1);
}

}  // namespace

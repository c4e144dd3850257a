/*
 * Checks the player's stats: two static tables, then live stat objects in scenes from
 * PlayerSceneTest. The usual order is to write saved ranks, money or experience through Prefs,
 * call MakeStat, which starts from those values, then change something and read back the getters,
 * texts, bars and buttons. Prefs and the stat stay linked after that: a later Prefs write can
 * raise a rank, open a popup or change a text. Starting values therefore have to be written before
 * MakeStat and gains after it. Values that settle over time are read only after the world has been
 * stepped.
 */
#include <gtest/gtest.h>

#include "game/core/prefs.hpp"
#include "game/ui/popups/popups.hpp"
#include "tests/game/player/player_scene.hpp"

namespace {

using game::PlayerStat;
using game::Prefs;
using player_test::PlayerSceneTest;

// Adds nothing to the fixture; TEST_F takes the suite's name from the class, so these tests are
// reported under their own name.
class PlayerStatTest : public PlayerSceneTest {};

TEST(PlayerStatTables, ExperienceByLevelAndItsSums) {
  struct Case {
    int level, required, before;
  };
  // `required` is the cost of one level and `before` the sum of the costs of the levels under it.
  // Levels 1 to 3 cost 5 + 20 + 30 = 55, so the 95 before level 5 puts level 4 at 40. From level 5
  // on the cost stays at 50: 95 + 5 * 50 = 345 before level 10.
  const Case cases[] = {{1, 5, 0}, {2, 20, 5}, {3, 30, 25}, {5, 50, 95}, {10, 50, 345}, {11, 50, 395}, {14, 50, 545}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(PlayerStat::XPRequiredOfLevel(c.level), c.required);
    EXPECT_EQ(PlayerStat::GetXPRequireOfLevel(c.level), c.before);
  }
}

TEST(PlayerStatTables, HealthBarFillRunsFromFifteenToEightyFivePercent) {
  struct Case {
    float hp, max, fill;
  };
  // The fill is 0.15 + 0.7 * hp / max, so only the ratio counts: 25 of 50 and 50 of 100 both give
  // 0.5. No health still fills 0.15 and full health stops at 0.85.
  const Case cases[] = {{0, 100, 0.15f}, {100, 100, 0.85f}, {50, 100, 0.5f}, {25, 50, 0.5f}, {200, 200, 0.85f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(PlayerStat::PercentToFillAmount(c.hp, c.max), c.fill) << c.hp;
}

TEST_F(PlayerStatTest, SavedRanksGiveTheValuesAtTheFirstFrame) {
  struct Case {
    int rank, dame, maxHP, iq;
  };
  const Case cases[] = {{0, 10, 50, 60}, {1, 15, 100, 75}, {2, 25, 125, 105}, {3, 38, 150, 120}, {5, 75, 200, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    // The ranks go in before MakeStat because the new stat derives its values from them. Writing
    // all three alike lets one table row check them together: rank 2 gives 25, 125 and 105.
    Prefs::SAVE_DAME(c.rank);
    Prefs::SAVE_MAX_HP(c.rank);
    Prefs::SAVE_IQ(c.rank);
    PlayerStat* s = MakeStat();
    EXPECT_EQ(s->dame(), c.dame);
    EXPECT_FLOAT_EQ(s->maxHP(), static_cast<float>(c.maxHP));
    // Health is not restored from a save here: it starts at the maximum of the rank, which is why
    // the bar below stands at 0.85 for each rank.
    EXPECT_FLOAT_EQ(s->hp(), static_cast<float>(c.maxHP));
    EXPECT_EQ(s->IQ(), c.iq);
    EXPECT_EQ(s->dameText->text, std::to_string(c.dame));
    EXPECT_TRUE(s->listStateGO[static_cast<size_t>(c.rank)]->activeSelf());
    EXPECT_FLOAT_EQ(s->playerHealthProcess->fillAmount, 0.85f);
  }
}

TEST_F(PlayerStatTest, HealthIsClampedWhileTheNumbersShowTheWholeChangeAndZeroRaisesOutOfHP) {
  PlayerStat* s = MakeStat();  // rank 0 health: 50
  // The returned pointer leads to a running count, so it can be read again after each write to see
  // how many events that write added.
  int* outOfHP = Watch(game::ObserverKey::PlayerOutOfHP);
  s->hp(40.f);
  EXPECT_FLOAT_EQ(s->hp(), 40.f);
  // 0.15 + 0.7 * 40 / 50 = 0.71.
  EXPECT_FLOAT_EQ(s->playerHealthProcess->fillAmount, 0.15f + 0.7f * 40.f / 50.f);
  s->hp(-30.f);
  EXPECT_FLOAT_EQ(s->hp(), 0.f);
  EXPECT_FLOAT_EQ(s->playerHealthProcess->fillAmount, 0.15f);
  EXPECT_EQ(*outOfHP, 1);
  s->hp(0.f);
  EXPECT_EQ(*outOfHP, 2) << "raised on every write that leaves 0";
  // Clamped to the maximum of 50. This is the one write in the test that raises health, hence the
  // single "healing" below; the earlier drops must not count as heals.
  s->hp(500.f);
  EXPECT_FLOAT_EQ(s->hp(), 50.f);
  EXPECT_EQ(Count("healing"), 1);
}

TEST_F(PlayerStatTest, AngerAtOneHundredOffersTheGorillaUntilAWriteOfZero) {
  PlayerStat* s = MakeStat();
  struct Step {
    int write, angry;
    bool atMax, button, bar;
    const char* text;
  };
  // The steps run on one stat, so their order matters. 102 is cut to 100 and latches the maximum;
  // from then on 50 and -5 are ignored and only a write of exactly 0 lets go. After that -5 is cut
  // to 0, and 250 latches again, which leaves the button showing for the checks after the loop.
  const Step steps[] = {
      {97, 97, false, false, true, "97%"},  {102, 100, true, true, false, "100%"},
      {50, 100, true, true, false, "100%"},  // ignored at the maximum
      {-5, 100, true, true, false, "100%"}, {0, 0, false, false, true, "0%"},
      {-5, 0, false, false, true, "0%"},    {250, 100, true, true, false, "100%"},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.write);
    s->angry(st.write);
    EXPECT_EQ(s->angry(), st.angry);
    EXPECT_EQ(s->angryAtMax(), st.atMax);
    EXPECT_EQ(s->transformButton->gameObject().activeSelf(), st.button);
    EXPECT_EQ(s->angryBarObject->activeSelf(), st.bar);
    EXPECT_EQ(s->angryText->text, st.text);
  }
  // The fill image moves to its target over time, unlike the text, which is right straight after
  // the write.
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(s->angryFillImage->fillAmount, 1.f);

  bool transformed = false;
  // The test's own action stands in for the form change, so the press shows only what the button
  // does by itself: it calls the action and hides, without resetting the anger.
  s->OnTransformAction = [&] { transformed = true; };
  s->transformButton->onClick.Invoke();
  EXPECT_TRUE(transformed);
  EXPECT_FALSE(s->transformButton->gameObject().activeSelf());
  EXPECT_TRUE(s->angryAtMax()) << "pressing the button leaves the maximum in force";
}

TEST_F(PlayerStatTest, ExperienceGainsLevelUpAgainstTheRequirementAtTheStart) {
  struct Case {
    int gain, xp, level;
  };
  // Each level-up is charged the requirement the gain started with, 5 at level 1. A gain of 12
  // goes 12 - 5 = 7, then 7 - 5 = 2, ending at level 3. Charging level 2's own 20 would have
  // stopped at level 2 with 7.
  const Case cases[] = {{4, 4, 1}, {6, 1, 2}, {12, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain);
    Prefs::SAVE_LEVEL(1);
    Prefs::SAVE_XP(0);
    PlayerStat* s = MakeStat();
    Prefs::SAVE_XP(c.gain);
    StepSeconds(0.6);
    EXPECT_EQ(Prefs::SAVE_XP(), c.xp);
    EXPECT_EQ(Prefs::SAVE_LEVEL(), c.level);
    EXPECT_EQ(s->levelText->text, std::to_string(c.level));
    const bool leveled = c.level > 1;
    // The popup may be open already or still waiting its turn, so either one counts.
    EXPECT_EQ(ui->activeType() == game::UIType::LevelUp || ui->pendingType() == game::UIType::LevelUp, leveled);
    // Without a level-up the bar shows 4 of 5, or 0.8; after one it is back at 0.
    EXPECT_FLOAT_EQ(s->levelImage->fillAmount, leveled ? 0.f : 0.8f);
    int queued = 0;
    for (game::UIType t : ui->toggleUIBase) queued += t == game::UIType::LevelUp ? 1 : 0;
    EXPECT_EQ(queued, 0) << "the inner level-ups open no popup of their own";
    // The UI is shared by the cases, so the popup is closed here; left open, it would answer for
    // the next case.
    ui->ToggleUI(game::UIType::LevelUp, false);
    StepFrames(1);
  }
}

TEST_F(PlayerStatTest, ATrainingGainAcrossTwoRanksLeavesTheSavedRankTheValueAndTheCardAgreeing) {
  struct Case {
    const char* skill;
    // The Prefs functions are overloaded as setter and getter; the signatures of these pointers
    // pick which one is meant.
    void (*setXP)(int);
    int (*rank)();
    int (*value)(const PlayerStat&);
    game::UIType card;
    int from, to;
  };
  const Case cases[] = {
      {"strength", &Prefs::SAVE_BOXING_XP, &Prefs::SAVE_DAME, [](const PlayerStat& s) { return s.dame(); },
       game::UIType::BoxingSkill, 15, 25},
      {"health", &Prefs::SAVE_FISHING_XP, &Prefs::SAVE_MAX_HP,
       [](const PlayerStat& s) { return static_cast<int>(s.maxHP()); }, game::UIType::FishingSkill, 100, 125},
      {"intellect", &Prefs::SAVE_PIANO_XP, &Prefs::SAVE_IQ, [](const PlayerStat& s) { return s.IQ(); },
       game::UIType::IntellectSkill, 75, 105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    Prefs::SAVE_DAME(0);
    Prefs::SAVE_MAX_HP(0);
    Prefs::SAVE_IQ(0);
    Prefs::SAVE_BOXING_XP(0);
    Prefs::SAVE_FISHING_XP(0);
    Prefs::SAVE_PIANO_XP(0);
    PlayerStat* s = MakeStat();
    // The gain is spent rank by rank, 3 - 1 - 2 = 0, so one write must raise the saved rank twice.
    c.setXP(3);  // rank 1 takes 1, rank 2 takes 2
    EXPECT_EQ(c.rank(), 2);
    EXPECT_EQ(c.value(*s), c.to) << "the value of the saved rank";
    auto* card = dynamic_cast<game::PopupSkillUp*>(ui->PanelOf(c.card));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->skillRankText->text, "2");
    EXPECT_LT(std::stoi(card->valueFromText->text), std::stoi(card->valueToText->text));
    // The card shows the last step only, from rank 1 to rank 2. For strength that is 15 to 25, not
    // the 10 of rank 0 where the training began.
    EXPECT_EQ(card->valueFromText->text, std::to_string(c.from));
    EXPECT_EQ(card->valueToText->text, std::to_string(c.to));
    EXPECT_EQ(AnalyticsCount(std::string("SKILL_") + (c.card == game::UIType::BoxingSkill     ? "Boxing"
                                                       : c.card == game::UIType::FishingSkill ? "Fishing"
                                                                                               : "Piano") +
                             "_2"),
              1u);
  }
}

TEST_F(PlayerStatTest, TrainingBelowTheNextRankOpensTheProgressCardAndTheLastRankOnlyAccumulates) {
  Prefs::SAVE_DAME(2);
  PlayerStat* s = MakeStat();
  Prefs::SAVE_BOXING_XP(2);  // rank 3 needs 3
  auto* card = dynamic_cast<game::PopupCompleteMinigame*>(ui->PanelOf(game::UIType::CompleteMinigame));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->xpProcessText->text, "2/3");
  EXPECT_EQ(AnalyticsCount("TRAINING_Boxing_COMPLETE"), 1u);
  EXPECT_EQ(s->dame(), 25);

  // Rank 5 is the last one, so there is nothing to spend the experience on: the 40 is kept whole
  // and the rank stays.
  Prefs::SAVE_DAME(5);
  Prefs::SAVE_BOXING_XP(40);
  EXPECT_EQ(Prefs::SAVE_BOXING_XP(), 40);
  EXPECT_EQ(Prefs::SAVE_DAME(), 5);
}

TEST_F(PlayerStatTest, HealthByTimeHealsEachStepAndItsCountdownNeverGoesBelowZero) {
  struct Case {
    int health, total;
    float step;
    std::vector<double> heals;  // s after the start
    double ends;
  };
  // The first heal comes at once and the next ones a step apart, as long as they fall before the
  // total. With 5 s and a step of 2 s that is 0, 2 and 4; the effect still runs until 5 s.
  const Case cases[] = {
      {5, 10, 2.f, {0, 2, 4, 6, 8}, 10},
      {5, 5, 2.f, {0, 2, 4}, 5},  // not a multiple of the step
      {3, 3, 1.f, {0, 1, 2}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    // The largest maximum leaves room for the heals, at most 5 * 5 = 25 here; a heal cut off at
    // the maximum would not show as a rise.
    Prefs::SAVE_MAX_HP(5);  // 200 health
    PlayerStat* s = MakeStat();
    s->hp(0.f);
    ASSERT_TRUE(s->HealthByTime(c.health, c.total, c.step));
    EXPECT_TRUE(s->healthEffectGO->activeSelf());
    std::vector<double> heals;
    float last = s->hp();
    if (last > 0.f) heals.push_back(0);
    const double start = world.time().time;
    // Runs one second past the end, so that a heal too many or a countdown passing zero would be
    // caught.
    while (world.time().time - start < c.ends + 1.0) {
      StepFrames(1);
      // Heals are recognised by the rise in health; rounding takes out the fraction of a second
      // that frame steps add.
      if (s->hp() > last) heals.push_back(std::round(world.time().time - start));
      last = s->hp();
      ASSERT_EQ(s->healTimeText->text.find('-'), std::string::npos) << s->healTimeText->text;
    }
    EXPECT_EQ(heals, c.heals);
    EXPECT_FALSE(s->healthEffectGO->activeSelf());
    EXPECT_EQ(s->healTimeText->text, "00:00");
    EXPECT_EQ(s->healByTimeText->text, "+" + std::to_string(c.health) + "hp/" + std::to_string(static_cast<int>(c.step)) + "s");
  }
}

TEST_F(PlayerStatTest, HealthByTimeRefusesAStepOfZeroOrLess) {
  PlayerStat* s = MakeStat();
  s->hp(10.f);
  // A step is the time between two heals, so zero or less gives no schedule. The call must report
  // false and leave both the health and the healing state as they were.
  for (float step : {0.f, -1.f}) {
    EXPECT_FALSE(s->HealthByTime(5, 10, step));
    StepFrames(1);
    EXPECT_FLOAT_EQ(s->hp(), 10.f);
    EXPECT_FALSE(s->isHealingByTime());
  }
}

TEST_F(PlayerStatTest, SpendingMoneyPlaysCashOutAndEarningDoesNot) {
  Prefs::SAVE_MONEY(100);
  PlayerStat* s = MakeStat();
  EXPECT_EQ(s->moneyText->text, "100");
  Prefs::SAVE_MONEY(130);
  EXPECT_EQ(Count("cash_out"), 0);
  // 130 to 90 is the first drop, so this is the first sound. The text follows the saved value in
  // both directions.
  Prefs::SAVE_MONEY(90);
  EXPECT_EQ(Count("cash_out"), 1);
  EXPECT_EQ(s->moneyText->text, "90");
}

TEST_F(PlayerStatTest, TheHeartButtonHealsFullyOnlyWhenTheRewardIsEarned) {
  PlayerStat* s = MakeStat();
  StepSeconds(1);  // a rewarded ad is loaded
  s->hp(10.f);
  // The two outcomes are used up in order, one per press: the first ad is closed early, the second
  // watched to its end. The button has to survive the first press, or the second try would be
  // impossible.
  sim().ScriptShows("reward-normal", {engine::platform::ShowOutcome::CloseEarly, engine::platform::ShowOutcome::WatchToEnd});
  s->AddHeartButton->onClick.Invoke();
  StepSeconds(5);
  EXPECT_FLOAT_EQ(s->hp(), 10.f);
  EXPECT_TRUE(s->AddHeartButton->gameObject().activeSelf());
  s->AddHeartButton->onClick.Invoke();
  StepSeconds(5);
  EXPECT_FLOAT_EQ(s->hp(), 50.f);
  EXPECT_FALSE(s->AddHeartButton->gameObject().activeSelf());
}

}  // namespace

// Mother's own angry routine and the timelines of her five prank entries in the shipped Game
// scene: the rake, the parrot's cage, the burning stove (its wait ending however Father's spray
// ends), the horror cassette and the microwave oven.
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/characters/animals/parrot.hpp"
#include "game/core/observer.hpp"
#include "game/family/brother.hpp"
#include "game/family/father.hpp"
#include "game/family/mother.hpp"
#include "game/props/house/television.hpp"
#include "game/props/pranks/cage.hpp"
#include "game/props/pranks/microwave_oven.hpp"
#include "tests/game/family/prank_timeline.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::NPCActivity;
using A = NPCActivity;

using test_support::Find;

// Each test starts one of Mother's pranks and lets a PrankTimeline record its sounds, journal
// lines, probes and callback, then compares the record with a table of offsets from the arrival
// that began the routine. Frames are stepped through the timeline, since probes are read only
// there.
class MotherPrankTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  MotherPrankTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    mother = Find<game::Mother>(world);
    father = Find<game::Father>(world);
    ASSERT_TRUE(mother && father);
    // Father and Brother are stopped so that their own routines do not add sounds to the record or
    // walk into the scene of the prank.
    for (game::NPC* other : {static_cast<game::NPC*>(father), static_cast<game::NPC*>(Find<game::Brother>(world))}) {
      other->StopAllRoutines();
      other->SetActiveAgent(false);
      other->isMoving = false;
    }
    // Created after the first frame, so nothing from the loading of the scene is in the record.
    timeline = std::make_unique<test_support::PrankTimeline>(world);
    mother->OnPrankDoneAction = timeline->Done();
    mother->SetIsInPrankAction(true);
  }
  // The time of the arrival that starts her routine: the second one for the two-step walks.
  double RoutineStart(const std::string& activity, int arrivals) {
    const std::string line = "arrival Mẹ: " + activity;
    // Frames are 0.02 s, so 50 * 40 of them give her 40 s for the walk. The count covers the whole
    // record, which suits an activity played once in a test.
    for (int i = 0; i < 50 * 40 && timeline->Count(line) < arrivals; ++i) timeline->Step();
    EXPECT_EQ(timeline->Count(line), arrivals) << timeline->Dump();
    double t = -1;
    // Each pass looks just past the arrival found before it. With arrivals at 3.20 and 7.44 and a
    // count of 2, the first pass gives 3.20 and the second 7.44. The added 1e-6 is larger than the
    // slack of 1e-9 in At, which would otherwise give the same entry again.
    for (int n = 0; n < arrivals; ++n) t = *timeline->At(line, t + 1e-6);
    return t;
  }
  game::Mother* mother = nullptr;
  game::Father* father = nullptr;
  // Destroyed before the TestWorld base, as members go before bases, so the recorder can still
  // take its listener off a living world.
  std::unique_ptr<test_support::PrankTimeline> timeline;
};

TEST_F(MotherPrankTest, HerAngryRoutineReactsThenSoundsAngryFacingThePlayerForOnePointSixSeconds) {
  // Clears her routines first, so the angry routine runs alone and its two times count from t0.
  mother->StopAllRoutines();
  int followed = 0;
  const double t0 = world.time().time;
  mother->StartRoutine(mother->IEAngry([&] {
    ++followed;
    timeline->Add("follow-up");
  }));
  EXPECT_EQ(mother->currentActivity, A::BeHitted);
  ASSERT_TRUE(timeline->StepUntil("follow-up", 3));
  timeline->ExpectAt(t0, {{0.8, "sound Angry_Female"}, {1.6, "follow-up"}});
  EXPECT_EQ(followed, 1);
}

TEST_F(MotherPrankTest, TheRakeFlipsUpOnTheSecondArrivalAndCallsBackFourSecondsLater) {
  engine::Transform* rake = mother->rake.Get();
  ASSERT_TRUE(rake);
  // Turns the angle into three names, so the record gets one line per change and not one per
  // frame: -100 degrees reads as up, -45 as moving, 0.2 as flat. The first reading is not
  // recorded, so "rake flat" in the table can only be the fall back after the flip.
  timeline->Probe("rake", [rake] {
    const float z = glm::degrees(glm::eulerAngles(rake->rotation()).z);
    return z < -99.f ? std::string("up") : z > -0.5f && z < 0.5f ? std::string("flat") : std::string("moving");
  });
  mother->StepOnRake();
  EXPECT_EQ(mother->currentActivity, A::Rake);
  const double t0 = RoutineStart("Rake", 2);
  ASSERT_TRUE(timeline->StepUntil("done", 6));
  timeline->ExpectAt(t0, {{0.2, "rake up"},
                          {0.2, "sound rake_smash"},
                          {0.2, "sound Woman_hit"},
                          {0.7, "rake flat"},
                          {4.0, "sound Angry_Female"},
                          {4.0, "done"}});
  EXPECT_EQ(timeline->Count("done"), 1);
}

TEST_F(MotherPrankTest, AtTheCageTheParrotAttacksHerAndIsSentBackThreeSecondsInWithoutHerAnger) {
  auto* cage = Find<game::Cage>(world);
  game::Parrot* parrot = mother->parrot.Get();
  ASSERT_TRUE(cage && parrot);
  // The test hands her the cage itself, before the entry that needs it.
  mother->cage = engine::Ref<game::Cage>(cage);
  timeline->Probe("parrot", [parrot] { return parrot->isFlying() ? std::string("flying") : std::string("perched"); });
  timeline->Probe("door", [cage] { return cage->resetPending() ? std::string("closing") : std::string("left"); });
  mother->GoToCage();
  const double t0 = RoutineStart("Cage", 2);
  // The parrot is perched from the start, but a probe writes only changes, so this line appears
  // only once it has flown and come back.
  ASSERT_TRUE(timeline->StepUntil("parrot perched", 6));
  ASSERT_TRUE(timeline->StepUntil("done", 6));
  timeline->ExpectAt(t0, {{0, "sound bird_attack 1"},
                          {0, "parrot flying"},
                          {1, "sound wife_scream_1"},
                          {3, "door closing"},
                          {3.5, "parrot perched"},
                          {4.5, "done"}});
  EXPECT_FALSE(timeline->Has("sound Angry_Female")) << "never angry before the callback";
  EXPECT_LT(glm::distance(parrot->transform().position(), parrot->defaultPos), 1e-3f) << "back on its perch";
}

TEST_F(MotherPrankTest, AtTheBurningStoveShePanicsUntilFatherStopsSprayingHoweverThatHappens) {
  struct Case {
    const char* how;
    std::function<void()> end;
  };
  // One case for each thing her wait looks at: the spray flag, Father's activity and whether he is
  // shown. Each case changes one of them and leaves the others as a running spray has them.
  const Case cases[] = {
      {"the spray runs out", [&] { father->IsFireExting = false; }},
      {"Father is turned to a reaction", [&] { father->SetActivity(A::BeHitted); }},
      {"Father is hidden", [&] { father->gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    father->gameObject().SetActive(true);
    mother->OnPrankDoneAction = timeline->Done();
    int sent = 0;
    // Plays the part of the stove's step. It puts Father in the state of a running spray without
    // starting his routine, so the spray lasts until the case ends it.
    mother->OnMoveToBurnKitchenPos = [&] {
      ++sent;
      father->IsFireExting = true;
      father->SetActivity(A::BurnKitchen);
    };
    // The record runs on through all the cases, so callbacks are compared with the count before
    // this one.
    const int doneBefore = timeline->Count("done");
    mother->BurnKitchen();
    for (int i = 0; i < 50 * 30 && sent == 0; ++i) timeline->Step();
    ASSERT_EQ(sent, 1) << timeline->Dump();
    // Five seconds with the spray still on: she must go on waiting and must not run out of
    // patience on a timer of her own.
    timeline->Step(50 * 5);
    EXPECT_EQ(timeline->Count("done"), doneBefore) << "still panicking";
    const double ended = world.time().time;
    c.end();
    timeline->Step(2);
    ASSERT_EQ(timeline->Count("done"), doneBefore + 1);
    // One frame is 0.02 s, so this limit asks for the callback on the first frame after the spray
    // ended.
    EXPECT_LE(*timeline->At("done", ended) - ended, 0.021);
    father->IsFireExting = false;
  }
  // No stove step set: she finds no spray and ends at once.
  father->gameObject().SetActive(true);
  mother->OnPrankDoneAction = timeline->Done();
  mother->OnMoveToBurnKitchenPos = std::function<void()>();
  const int doneBefore = timeline->Count("done");
  mother->BurnKitchen();
  for (int i = 0; i < 50 * 30 && timeline->Count("done") == doneBefore; ++i) timeline->Step();
  EXPECT_EQ(timeline->Count("done"), doneBefore + 1);
}

TEST_F(MotherPrankTest, TheCassetteScaresHerOntoTheSofaWhereSheTripsAndTheTelevisionGoesOffAtTheCallback) {
  auto* tv = Find<game::Television>(world);
  ASSERT_TRUE(tv);
  timeline->Probe("tv", [tv] { return std::to_string(tv->channel()); });
  mother->WatchCassette();
  // An exact match, checked before any frame: the entry places her there and the walk starts from
  // that point.
  EXPECT_EQ(mother->transform().position(), mother->motherPos()->walkIntoTVPos.Get()->position());
  const double t0 = RoutineStart("WatchCassette", 1);
  timeline->ExpectAt(t0, {});
  // The run to the sofa has no fixed length, so the prank is timed in two parts: the scare from
  // her arrival at the television, the fall and the anger from her arrival at the sofa.
  const double t1 = RoutineStart("RunCassette", 1);
  ASSERT_TRUE(timeline->StepUntil("done", 7));
  timeline->Step(2);
  timeline->ExpectAt(t0, {{1, "tv 2"}, {1, "sound jumpscare"}, {1, "sound wife_scream"}});
  // The same three-frame tolerance that ExpectAt uses, written out because this line is looked up
  // by itself.
  EXPECT_NEAR(*timeline->At("activity Mẹ: WatchCassette -> RunCassette", t0) - t0, 2.0, 0.065);
  timeline->ExpectAt(t1, {{0, "sound punch_2"}, {5.0, "sound Angry_Female"}, {5.0, "done"}, {5.0, "tv 0"}});
  EXPECT_LT(glm::distance(mother->transform().position(), mother->motherPos()->sofaPos.Get()->position()), 0.6f);
}

TEST_F(MotherPrankTest, ACassettePrankCutShortTurnsTheTelevisionOffAsItsEndDoesAndNeverCallsBack) {
  auto* tv = Find<game::Television>(world);
  ASSERT_TRUE(tv);
  // Steps through the timeline so that callbacks and probes go on being recorded, and tests the
  // condition once more after the last frame. Five seconds are 250 frames.
  auto until = [&](const std::function<bool()>& reached, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02) && !reached(); ++i) timeline->Step();
    return reached();
  };
  auto runToTheSofa = [&] {
    // The change of activity is waited for first. Before the run she is standing still, and
    // `!isMoving` alone would already hold.
    ASSERT_TRUE(until([&] { return mother->currentActivity == A::RunCassette; }, 5));
    ASSERT_TRUE(until([&] { return !mother->isMoving; }, 20)) << "at the sofa";
  };
  auto reaction = [&] {
    mother->StopAllRoutines();
    mother->ResetState();
  };
  struct Case {
    const char* when;
    std::function<void()> reach;  // from the scare to the moment of the interruption
    std::function<void()> interrupt;
  };
  // The cases cut in at later and later points of the prank. The first steps 25 frames, 0.5 s
  // after the television came on, while the run begins about 1 s after it.
  const Case cases[] = {
      {"scared, before she runs", [&] { timeline->Step(25); }, reaction},
      {"on her run to the sofa",
       [&] {
         ASSERT_TRUE(until([&] { return mother->currentActivity == A::RunCassette; }, 5));
         timeline->Step(10);
         ASSERT_TRUE(mother->isMoving);
       },
       reaction},
      {"fallen by the sofa",
       [&] {
         runToTheSofa();
         // 100 frames are 2 s, well inside the 5 s between her fall and the callback.
         timeline->Step(100);
       },
       reaction},
      {"angry, just before the callback",
       [&] {
         runToTheSofa();
         ASSERT_TRUE(until([&] { return mother->currentActivity == A::BeHitted; }, 6));
         timeline->Step(20);
       },
       reaction},
      {"taken by another prank", [&] { timeline->Step(25); },
       [&] {
         // Records a name of its own, so the rake's callback, which may well come, is not counted
         // as the cassette's "done".
         mother->OnPrankDoneAction = [&] { timeline->Add("rake done"); };
         mother->StepOnRake();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    // Turned off before each case, so that channel 2 below is the work of this prank and not left
    // from an earlier one.
    game::Observer::Instance()->Notify(game::ObserverKey::ToggleTivi, game::ToggleTVData{false, 0});
    mother->OnPrankDoneAction = timeline->Done();
    const int doneBefore = timeline->Count("done");
    mother->WatchCassette();
    ASSERT_TRUE(until([&] { return tv->channel() == 2; }, 30)) << "the cassette is on";
    c.reach();
    ASSERT_EQ(tv->channel(), 2) << "still on when she is interrupted";
    ASSERT_EQ(timeline->Count("done"), doneBefore);
    c.interrupt();
    // Checked with no step after the interruption, so the television must go off within the
    // interrupting call; a later clean-up by the routine would be too late, since it no longer
    // runs.
    EXPECT_EQ(tv->channel(), 0) << "off, as the whole prank leaves it";
    // Eight seconds outlast the 5 s from the fall to the callback, so a routine that had survived
    // the interruption in its later part would be noticed.
    timeline->Step(50 * 8);
    EXPECT_EQ(timeline->Count("done"), doneBefore) << "a prank cut short does not call back";
    EXPECT_EQ(tv->channel(), 0);
  }
}

TEST_F(MotherPrankTest, TheMicrowaveOpensThenBurstsAndCallsBackAfterFourPointEightSeconds) {
  game::MicrowaveOven* oven = mother->microwaveOven.Get();
  ASSERT_TRUE(oven);
  // The door is shut when the probe is added, so its opening at 0 s is recorded as a change.
  timeline->Probe("oven door", [oven] { return oven->doorOpened() ? std::string("open") : std::string("shut"); });
  mother->UseMicrowaveOven();
  // She walks to the oven only once, so the first arrival already starts the routine, unlike the
  // two-step walks to the rake and the cage.
  const double t0 = RoutineStart("UseMicrowaveOven", 1);
  ASSERT_TRUE(timeline->StepUntil("done", 6));
  timeline->ExpectAt(t0, {{0, "oven door open"},
                          {1, "sound egg_explosion"},
                          {1, "sound wife_scream_1"},
                          {4.8, "sound Angry_Female"},
                          {4.8, "done"}});
}

}  // namespace

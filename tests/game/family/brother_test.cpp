// Brother in the shipped Game scene: his draw in and after the first mission, the routines that
// hold the console (with its game on screen), the ball, the notebook, the piano and the
// television and give each back when interrupted, watching Grandpa fish, and the timelines of his
// five prank entries, the burning-table wait ending on every way Father's spray can end.
#include "game/family/brother.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/father.hpp"
#include "game/family/grandpa.hpp"
#include "game/family/mother.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/house/television.hpp"
#include "game/props/pranks/clock.hpp"
#include "game/props/pranks/notebook.hpp"
#include "game/props/seats/piano.hpp"
#include "game/props/toys/football.hpp"
#include "game/props/toys/nintendo_switch.hpp"
#include "tests/game/family/prank_timeline.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::NPCActivity;
using A = NPCActivity;

using test_support::Find;

std::string OnOff(bool on) { return on ? "on" : "off"; }

// Whether the sound manager loops `clip`.
bool Looping(const char* clip) {
  game::SoundManager* s = game::SoundManager::Instance();
  if (!s) return false;
  // An entry counts when its source is alive, playing and has a clip of this name; a stopped
  // source still in the list does not.
  for (auto& ref : s->listLoopAudioSource)
    if (auto* src = ref.Get(); src && src->isPlaying() && src->clip() && src->clip()->name == clip) return true;
  return false;
}

// Begin runs a routine the test hands over, Arrive lets OnReachTarget choose what follows from the
// activity, and DrawUntil goes through the random draw, so a test picks how much of the usual flow
// comes before the part it checks.
class BrotherTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  BrotherTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    brother = Find<game::Brother>(world);
    father = Find<game::Father>(world);
    ASSERT_TRUE(brother && father);
    // The parents stand still: their routines touch the television and the toilet.
    for (game::NPC* other : {static_cast<game::NPC*>(father), static_cast<game::NPC*>(Find<game::Mother>(world))}) {
      other->StopAllRoutines();
      other->SetActiveAgent(false);
      other->isMoving = false;
    }
  }
  // The reset runs while the interrupted activity is still the current one; BeHitted is set after
  // it. No frame passes in here, so what a test checks right afterwards must have been released by
  // these calls themselves.
  void Interrupt() {
    brother->StopAllRoutines();
    brother->ResetState();
    brother->SetActivity(A::BeHitted);
  }
  // Starts the activity's routine where he stands, as his arrival does.
  void Begin(NPCActivity activity, engine::Routine routine) {
    // With the agent off and isMoving false, the walk's own arrival test cannot fire and start the
    // activity a second time.
    brother->StopAllRoutines();
    brother->SetActiveAgent(false);
    brother->isMoving = false;
    brother->SetActivity(activity);
    brother->StartRoutine(std::move(routine));
  }
  // Arrives where he stands with `activity` under way, as his walk there ends.
  void Arrive(NPCActivity activity) {
    brother->StopAllRoutines();
    brother->SetActiveAgent(false);
    brother->isMoving = false;
    brother->SetActivity(activity);
    brother->OnReachTarget();
  }
  // The first draw of `activity` within 2000 draws; false if it never came.
  bool DrawUntil(NPCActivity activity) {
    // On success the drawn activity is left under way with its side effects, such as a walk begun
    // or the notebook locked; the caller has to interrupt it or build on it. Routines of the draw
    // before are stopped each time so that they do not pile up.
    for (int i = 0; i < 2000; ++i) {
      brother->StopAllRoutines();
      brother->RandomAction();
      if (brother->currentActivity == activity) return true;
    }
    return false;
  }
  game::Brother* brother = nullptr;
  game::Father* father = nullptr;
};

// ---- The draw ----

TEST_F(BrotherTest, InTheFirstMissionHeNeverGoesToHisDeskAndAfterItTheDeskLocksTheNotebookBeforeHeWalks) {
  auto* notebook = Find<game::Notebook>(world);
  ASSERT_TRUE(notebook);
  // The three activities that share the desk, and with it the notebook's lock.
  auto desk = [](A a) { return a == A::UsePhone || a == A::Working || a == A::Writing; };
  game::Prefs::SAVE_MAIN_QUEST_ID(1);
  // The draw is random, so the absence of desk activities is shown by repetition; both assertions
  // stop at the first draw that breaks the rule and name it.
  for (int i = 0; i < 600; ++i) {
    brother->StopAllRoutines();
    brother->RandomAction();
    ASSERT_FALSE(desk(brother->currentActivity)) << game::ActivityName(brother->currentActivity);
    ASSERT_FALSE(notebook->InUse);
  }
  game::Prefs::SAVE_MAIN_QUEST_ID(2);
  for (A activity : {A::UsePhone, A::Working, A::Writing}) {
    SCOPED_TRACE(game::ActivityName(activity));
    ASSERT_TRUE(DrawUntil(activity));
    // No frame is stepped between the draw and this check, so the lock has to be taken inside
    // RandomAction, not on arrival.
    EXPECT_TRUE(notebook->InUse) << "locked at the draw";
    EXPECT_TRUE(brother->isMoving) << "walking to the desk";
    Interrupt();
    EXPECT_FALSE(notebook->InUse) << "an interrupted walk to the desk unlocks it";
  }
  // A walk to the desk given up for want of a way ends in a new draw with the notebook free.
  ASSERT_TRUE(DrawUntil(A::Working));
  brother->OnHasNoPath();
  // The new draw may pick the desk again, so the expected value follows the activity: Writing must
  // leave the notebook locked, an activity away from the desk must leave it free.
  EXPECT_EQ(notebook->InUse, desk(brother->currentActivity)) << "locked again only by a new desk draw";
}

// ---- Routines and their clean-up ----

TEST_F(BrotherTest, EachRoutineHoldsItsThingsWhileItRunsAndGivesThemBackWhenInterrupted) {
  auto* console = Find<game::NintendoSwitch>(world);
  auto* ball = Find<game::Football>(world);
  auto* notebook = Find<game::Notebook>(world);
  auto* piano = Find<game::Piano>(world);
  auto* tv = Find<game::Television>(world);
  engine::video::VideoPlayer* screen = brother->videoPlayer.Get();
  ASSERT_TRUE(console && ball && notebook && piano && tv && screen);
  // Past the first mission, as the writing case below draws a desk activity, which mission 1 never
  // gives.
  game::Prefs::SAVE_MAIN_QUEST_ID(2);
  // The cases run one after another on the same Brother and the same props, so each must give its
  // things back before the next one starts.
  struct Case {
    const char* what;
    std::function<void()> start;
    double after;                   // s into the routine when it is interrupted
    std::function<bool()> holding;  // what the routine holds
    std::function<bool()> released;
  };
  const Case cases[] = {
      {"the console game", [&] { Begin(A::PlayGame, brother->IEPlayGame()); }, 2.0,
       [&] { return !console->gameObject().activeSelf() && screen->isPlaying() && screen->frame() > 0; },
       [&] { return console->gameObject().activeSelf() && !screen->isPlaying() && screen->frame() == 0; }},
      {"the kick before its event", [&] { Begin(A::PlayFootball, brother->IEPlayFootball()); }, 0.1,
       [&] { return !ball->gameObject().activeSelf(); }, [&] { return ball->gameObject().activeSelf(); }},
      {"writing at the desk",
       [&] {
         // The draw comes first because it is what locks the notebook; Begin stops the walk
         // without a reset, so the lock is still held when the writing starts. A failed ASSERT
         // here leaves just this lambda, and the loop goes on.
         ASSERT_TRUE(DrawUntil(A::Writing));
         Begin(A::Writing, brother->IEWriting());
       },
       3.0, [&] { return notebook->InUse && brother->playerAudio.Get()->source()->isPlaying(); },
       [&] { return !notebook->InUse && !brother->playerAudio.Get()->source()->isPlaying(); }},
      {"the piano", [&] { Begin(A::PlayPiano, brother->IEPlayPiano()); }, 3.0, [&] { return piano->InUse; },
       [&] { return !piano->InUse; }},
      {"the dance, from his arrival",
       [&] {
         // Puts the television at channel 0 first, so that channel 1 three seconds later shows a
         // change made after his arrival.
         game::Observer::Instance()->Notify(game::ObserverKey::ToggleTivi, game::ToggleTVData{false, 0});
         Arrive(A::Dance);
       },
       3.0, [&] { return tv->channel() == 1; }, [&] { return tv->channel() == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.start();
    StepSeconds(c.after);
    EXPECT_TRUE(c.holding());
    Interrupt();
    EXPECT_TRUE(c.released());
  }
}

TEST_F(BrotherTest, TheConsoleGamePlaysTenSecondsThenTheConsoleIsBackAndTheKickShowsTheBallAtHisFoot) {
  auto* console = Find<game::NintendoSwitch>(world);
  auto* ball = Find<game::Football>(world);
  engine::video::VideoPlayer* screen = brother->videoPlayer.Get();
  Begin(A::PlayGame, brother->IEPlayGame());
  // 9.9 s and then 0.2 s more bracket the end of the game at 10 s: still playing before it, over
  // at 10.1 s.
  StepSeconds(9.9);
  EXPECT_TRUE(screen->isPlaying());
  EXPECT_GT(screen->framesDecoded(), 100) << "the clip plays on and loops";
  StepSeconds(0.2);
  EXPECT_FALSE(screen->isPlaying());
  EXPECT_TRUE(console->gameObject().activeSelf());

  // The kick: the ball hides at the start, shows at his foot at the clip's event and flies away.
  Begin(A::PlayFootball, brother->IEPlayFootball());
  // Checked before any frame is stepped: the routine must hide the ball in the stretch it runs as
  // soon as it is started.
  EXPECT_FALSE(ball->gameObject().activeSelf());
  // Steps single frames, 50 at most (one second), and stops on the first one that shows the ball;
  // a few frames later it would be too far off for the distance check below.
  for (int i = 0; i < 50 && !ball->gameObject().activeSelf(); ++i) StepFrames(1);
  ASSERT_TRUE(ball->gameObject().activeSelf());
  EXPECT_LT(glm::distance(ball->transform().position(), brother->footballRef.Get()->position()), 0.3f) << "at his foot";
  // Distance along the ground, so that a ball merely rising or falling does not count as flying
  // away.
  auto flat = [&](glm::vec3 p) {
    glm::vec3 d = p - brother->transform().position();
    d.y = 0;
    return glm::length(d);
  };
  const float before = flat(ball->transform().position());
  // Three frames are 0.06 s, in which the ball must gain more than 0.2 m.
  StepFrames(3);
  EXPECT_GT(flat(ball->transform().position()), before + 0.2f) << "flying away from him";
}

TEST_F(BrotherTest, HeWatchesGrandpaFishUntilHeIsInterrupted) {
  auto* grandpa = Find<game::Grandpa>(world);
  ASSERT_TRUE(grandpa);
  // Grandpa calls his side of the fishing by name.
  const auto* call = brother->Methods()->FindMethod("MoveToWathFishing");
  // The methods are looked up by string at run time, so the compiler does not notice a rename;
  // this assertion does, and it stops the test before call is dereferenced.
  ASSERT_TRUE(call && brother->Methods()->FindMethod("Reaction"));
  (*call)(*brother, engine::MethodArg{});
  EXPECT_EQ(brother->currentActivity, A::Fishing);
  // At most 2000 frames, which is 40 s of game time, for the walk to the spot.
  for (int i = 0; i < 50 * 40 && !brother->isAtTalkingPos; ++i) StepFrames(1);
  ASSERT_TRUE(brother->isAtTalkingPos) << "reached his watching spot";
  StepSeconds(0.2);  // the snap onto the spot
  EXPECT_LT(glm::distance(brother->transform().position(), brother->brotherPos()->watchFishingPos.Get()->position()),
            0.2f);
  StepSeconds(5);
  EXPECT_EQ(brother->currentActivity, A::Fishing) << "he stands and watches";
  // His interruption ends the watch; Grandpa, not fishing here, is left alone at the end of the frame.
  Interrupt();
  StepFrames(1);
  EXPECT_FALSE(brother->isAtTalkingPos);
}

// ---- Prank entries ----

class BrotherPrankTest : public BrotherTest {
 protected:
  // The base set-up must come first: the probes and the callback below need the loaded world and
  // the Brother found in it.
  void SetUp() override {
    BrotherTest::SetUp();
    timeline = std::make_unique<test_support::PrankTimeline>(world);
    // A probe turns changes of its text into timeline lines, so the tears showing and hiding
    // appear as "tears on" and "tears off" beside the sounds.
    timeline->Probe("tears", [this] { return OnOff(brother->tears[0].Get()->activeSelf()); });
    timeline->Probe("cry", [] { return OnOff(Looping(game::StringConst::SOUND_SON_CRY)); });
    brother->OnPrankDoneAction = timeline->Done();
    // The tests call the prank entries directly, so the flag that marks a member as being in a
    // prank is set by hand.
    brother->SetIsInPrankAction(true);
  }
  // Gives the world time of his arrival, which the tests use as zero for their expected rows: {3,
  // "done"} means three seconds after he got there.
  double Arrival(const std::string& activity) {
    const std::string line = "arrival Anh trai: " + activity;
    EXPECT_TRUE(timeline->StepUntil(line, 30)) << timeline->Dump();
    return *timeline->At(line);
  }
  std::unique_ptr<test_support::PrankTimeline> timeline;
};

TEST_F(BrotherPrankTest, TheAlarmClockWakesHimInHisBedWithoutAWalk) {
  auto* clock = Find<game::Clock>(world);
  ASSERT_TRUE(clock);
  brother->clock = engine::Ref<game::Clock>(clock);
  timeline->Probe("ring", [clock] { return OnOff(clock->ringing()); });
  // There is no walk and so no arrival to count from; the time is taken just before the entry is
  // called.
  const double t0 = world.time().time;
  brother->SleepThenWakeUp();
  EXPECT_EQ(brother->currentActivity, A::Alarm);
  EXPECT_EQ(brother->transform().position(), brother->brotherPos()->sleepPos.Get()->position());
  EXPECT_FALSE(brother->IsSleeping);
  ASSERT_TRUE(timeline->StepUntil("done", 8));
  // A few frames past the end, so that a second "done" would be in the timeline when it is counted
  // below.
  timeline->Step(5);
  // The clock rings from 2.0 to 4.0 s and the tears show from 4.0 to 5.5 s; the callback comes at
  // the moment the tears end.
  timeline->ExpectAt(t0, {{0, "sound son_sleep"},
                          {2.0, "ring on"},
                          {2.25, "sound boy_surprised"},
                          {2.25, "sound alarm"},
                          {4.0, "ring off"},
                          {4.0, "sound boy_cry"},
                          {4.0, "tears on"},
                          {5.5, "tears off"},
                          {5.5, "cry off"},
                          {5.5, "sound son_scream"},
                          {5.5, "done"}});
  EXPECT_EQ(timeline->Count("done"), 1);
}

TEST_F(BrotherPrankTest, TheDoodleShocksThenMakesHimCryForThreeSecondsFromHisArrival) {
  brother->DoodleReact();
  EXPECT_EQ(brother->currentActivity, A::DoodleReaction);
  const double t0 = Arrival("DoodleReaction");
  ASSERT_TRUE(timeline->StepUntil("done", 5));
  // One second of shock, then two of crying: the tears show from 1 to 3 s, and the callback falls
  // on the moment they end.
  timeline->ExpectAt(t0, {{0, "sound boy_surprised"},
                          {1, "sound boy_cry"},
                          {1, "tears on"},
                          {3, "tears off"},
                          {3, "cry off"},
                          {3, "sound son_scream"},
                          {3, "done"}});
}

TEST_F(BrotherPrankTest, TheRockBallHurtsHisLegAndHisCryStopsThreeQuartersOfASecondAfterTheCallback) {
  brother->KickRockBall();
  // No frame has passed since the entry, so he was placed at the start of his run, not walked
  // there.
  EXPECT_EQ(brother->transform().position(), brother->brotherPos()->runToFootballPos.Get()->position());
  const double t0 = Arrival("KickRockball");
  // Waits for the end of the cry and not for "done", which comes 0.75 s earlier; stopping at the
  // callback would miss the last row.
  ASSERT_TRUE(timeline->StepUntil("cry off", 5));
  timeline->ExpectAt(
      t0,
      {{0.5, "sound punch_2"}, {0.5, "sound bone_break"}, {1.0, "sound boy_cry"}, {3.0, "done"}, {3.75, "cry off"}});
  EXPECT_FALSE(timeline->Has("sound son_scream")) << "no angry routine";
  EXPECT_FALSE(timeline->Has("tears on"));
  EXPECT_EQ(brother->currentActivity, A::KickRockball) << "until the spot makes him chase";
}

TEST_F(BrotherPrankTest, TheBananaPeelCallsBackOnceAtTheEndOfItsShockAndCry) {
  brother->SlipBananaPeel();
  const std::string second = "arrival Anh trai: BananaPeel";
  // Stops at the first of two arrivals with the same text, which is why both are counted further
  // down.
  ASSERT_TRUE(timeline->StepUntil(second, 30));
  // The routine starts on the second arrival.
  timeline->Step(2);
  for (int i = 0; i < 200 && !timeline->Has("sound banana_slip"); ++i) timeline->Step();
  // Zero is the slip itself, not an arrival: the fall is due 1 s after it, the shock at 3.5 s, and
  // the tears show from 4.5 to 6.5 s, where the callback comes.
  const double t0 = *timeline->At("sound banana_slip");
  EXPECT_EQ(timeline->Count(second), 2) << timeline->Dump();
  ASSERT_TRUE(timeline->StepUntil("done", 8));
  timeline->Step(10);
  timeline->ExpectAt(
      t0,
      {{1.0, "sound banana_fall"}, {3.5, "sound boy_surprised"}, {4.5, "tears on"}, {6.5, "tears off"}, {6.5, "done"}});
  EXPECT_EQ(timeline->Count("done"), 1);
}

TEST_F(BrotherPrankTest, AtHisBurningTableHeCriesAsLongAsFatherExtinguishesHoweverTheSprayEnds) {
  struct Case {
    const char* how;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"the spray runs out", [&] { father->IsFireExting = false; }},
      {"Father is turned to a reaction", [&] { father->SetActivity(A::BeHitted); }},
      {"Father is hidden", [&] { father->gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Undoes what another case did to Father, such as hiding him, so the cases do not depend on
    // their order.
    father->gameObject().SetActive(true);
    father->StopAllRoutines();
    // The callback runs once per setting, so each case sets it again.
    brother->OnPrankDoneAction = timeline->Done();
    // The table's step that sends Father: he is extinguishing from that moment.
    int sent = 0;
    // Takes the place of the table's own step; counting the calls shows that Father is sent once.
    brother->OnMoveToBurnTablePos = [&] {
      ++sent;
      father->IsFireExting = true;
      father->SetActivity(A::BurnTable);
    };
    // One timeline runs through all the cases, so callbacks and arrivals are compared as
    // differences from a count taken in this case.
    const int doneBefore = timeline->Count("done");
    brother->BurnTable();
    const size_t arrivals = static_cast<size_t>(timeline->Count("arrival Anh trai: BurnTable"));
    for (int i = 0; i < 50 * 30 && sent == 0; ++i) timeline->Step();
    ASSERT_EQ(sent, 1) << "sent on the second arrival\n" << timeline->Dump();
    EXPECT_EQ(static_cast<size_t>(timeline->Count("arrival Anh trai: BurnTable")), arrivals + 2);
    EXPECT_TRUE(Looping(game::StringConst::SOUND_SON_CRY));
    // However long Father takes, Brother cries on.
    timeline->Step(50 * 6);
    EXPECT_EQ(timeline->Count("done"), doneBefore);
    EXPECT_TRUE(brother->tears[0].Get()->activeSelf());
    const double ended = world.time().time;
    c.end();
    timeline->Step(2);
    ASSERT_EQ(timeline->Count("done"), doneBefore + 1);
    // A frame is 0.02 s, so the limit allows one frame of delay and a little for rounding.
    EXPECT_LE(*timeline->At("done", ended) - ended, 0.021) << "at his first check after the spray ended";
    EXPECT_FALSE(brother->tears[0].Get()->activeSelf());
    EXPECT_FALSE(Looping(game::StringConst::SOUND_SON_CRY));
    // Only the first case's end writes this flag, so it is cleared here for the others.
    father->IsFireExting = false;
  }
}

TEST_F(BrotherPrankTest, APrankStoppedBeforeItsEndNeverCallsBackAndLeavesNoCryBehind) {
  brother->DoodleReact();
  Arrival("DoodleReaction");
  // 75 frames are 1.5 s after his arrival, inside the crying that lasts from 1 to 3 s.
  timeline->Step(75);  // crying
  ASSERT_TRUE(Looping(game::StringConst::SOUND_SON_CRY));
  Interrupt();
  // Three seconds more reach 4.5 s after his arrival, well past the 3 s at which the callback was
  // due, so a routine that had survived the interruption would have called back by now.
  timeline->Step(50 * 3);
  EXPECT_FALSE(timeline->Has("done"));
  EXPECT_FALSE(Looping(game::StringConst::SOUND_SON_CRY));
  EXPECT_FALSE(brother->tears[0].Get()->activeSelf());
}

}  // namespace

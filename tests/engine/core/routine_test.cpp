/*
 * Starts coroutine routines on a Runner component, steps a world a set number of frames, and
 * compares the log of tags and frame numbers they leave. RoutineFixture supplies a fresh world, a
 * Runner and the log it writes to, wired together before a routine can mark anything. Routines
 * start between frames, so a mark made before the first wait carries the current frame number, and
 * later marks carry the frame that woke the routine. The expected strings therefore check both
 * when a routine resumes and its order among others, while routineCount checks that none is left
 * behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace {

using engine::NextFixedStep;
using engine::NextFrame;
using engine::RealSeconds;
using engine::Routine;
using engine::Seconds;
using engine::World;

// Records "<tag>@<frame>" each time one of its routines reaches a point.
class Runner final : public engine::Component {
  LW_COMPONENT(Runner, engine::Component)

 public:
  // Not owned. It must point at a live log before a routine marks anything, because Mark writes
  // straight through it.
  std::vector<std::string>* log = nullptr;
  bool flag = false;
  engine::RoutineHandle pending;  // copied into a clone like any member

  // Names passed to StartRoutine as strings are matched against this list, so a routine to be
  // started by name has to be added here.
  static void RegisterMethods(engine::MethodBuilder<Runner>& m) {
    m.Routine("IEPeel", &Runner::IEPeel).Routine("IEWaitArg", &Runner::IEWaitArg);
  }

  void Mark(const std::string& tag) { log->push_back(tag + "@" + std::to_string(gameObject().world().time().frameCount)); }

  Routine WaitSeconds(double s) {
    Mark("begin");
    co_await Seconds(s);
    Mark("end");
  }
  Routine WaitReal(double s) {
    co_await RealSeconds(s);
    Mark("end");
  }
  Routine WaitFrame() {
    co_await NextFrame{};
    Mark("end");
  }
  Routine WaitEndOfFrame() {
    co_await engine::EndOfFrame{};
    Mark("end");
  }
  Routine WaitFixed() {
    co_await NextFixedStep{};
    Mark("end");
  }
  Routine WaitUntil() {
    // The lambda reads flag through this whenever the condition is checked, so a change made
    // between frames counts.
    co_await engine::Until{[this] { return flag; }};
    Mark("end");
  }
  Routine WaitWhile() {
    co_await engine::While{[this] { return !flag; }};
    Mark("end");
  }
  Routine Child() {
    Mark("child-begin");
    co_await NextFrame{};
    Mark("child-end");
  }
  Routine Parent() {
    Mark("parent-begin");
    // The parent waits for the whole child and goes on in the frame the child ends, so child-end
    // and parent-end share a frame number.
    co_await Child();
    Mark("parent-end");
  }
  Routine IEPeel() {
    Mark("peel");
    co_await NextFrame{};
    Mark("peel-end");
  }
  Routine IEWaitArg(int frames) {
    // One wait per frame: 2 started at frame 0 marks in frame 2, and 0 would mark at once without
    // suspending.
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Mark("arg-end");
  }
  // Marks `tag` after its wait, for routines compared by the order they wake in.
  Routine SecondsThen(double s, std::string tag) {
    // The tag parameter is taken by value, so the coroutine frame keeps its own copy; a reference
    // to the caller's temporary would dangle once the routine suspends.
    co_await Seconds(s);
    Mark(tag);
  }
  Routine RealSecondsThen(double s, std::string tag) {
    co_await RealSeconds(s);
    Mark(tag);
  }
  Routine FramesThen(int frames, std::string tag) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Mark(tag);
  }
  Routine FlagThen(std::string tag) {
    co_await engine::Until{[this] { return flag; }};
    Mark(tag);
  }
  Routine FramesThenSeconds(int frames, double s, std::string tag) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    // This wait begins only when the frame waits are over, so its end is counted from that later
    // moment.
    co_await Seconds(s);
    Mark(tag);
  }
  Routine SecondsTwice(double s, std::string tag) {
    co_await Seconds(s);
    Mark(tag);
    co_await Seconds(0);
    Mark(tag + "-again");
  }
  Routine TurnsOwnObjectOff() {
    Mark("before");
    // Deactivation ends the routine, but the code already running goes on to the next co_await, so
    // "same-step" is logged and "never" is not.
    gameObject().SetActive(false);
    Mark("same-step");
    co_await NextFrame{};
    Mark("never");
  }
};

struct RoutineFixture {
  // Declared before world so that it is destroyed after it, as the Runner inside the world holds a
  // raw pointer to it.
  std::vector<std::string> log;
  World world;
  Runner* runner;
  RoutineFixture() {
    // Each fixture makes its own world current, so tests that build several in turn work on the
    // newest.
    World::SetCurrent(&world);
    world.CreateScene("Main");
    runner = world.CreateGameObject("R")->AddComponent<Runner>();
    runner->log = &log;
  }
  // Sums of 0.125 carry no rounding error: four frames make exactly 0.5, so a 0.5 s wait ends in
  // frame 4 and does not slip to frame 5.
  void Frames(int n) { world.StepFrames(n, 0.125); }  // exact in binary
  std::string Log() const {
    std::string s;
    for (auto& e : log) s += (s.empty() ? "" : " ") + e;
    return s;
  }
};

TEST(RoutineTest, EachWaitResumesAtItsFramePoint) {
  // Frames of 0.125 s; the routine starts between frames 0 and 1.
  struct Case {
    const char* name;
    Routine (Runner::*make)();
    std::function<void(RoutineFixture&)> during;
    const char* expected;
  };
  const Case cases[] = {
      {"next frame", &Runner::WaitFrame, nullptr, "end@1"},
      {"end of frame resumes in the coming frame's end", &Runner::WaitEndOfFrame, nullptr, "end@1"},
      {"next fixed step", &Runner::WaitFixed, nullptr, "end@1"},
      {"until", &Runner::WaitUntil,
       [](RoutineFixture& f) {
         f.Frames(2);
         f.runner->flag = true;
       },
       "end@3"},
      {"while", &Runner::WaitWhile,
       [](RoutineFixture& f) {
         f.Frames(2);
         f.runner->flag = true;
       },
       "end@3"},
      {"child routine runs inside its parent", &Runner::Parent, nullptr,
       "parent-begin@0 child-begin@0 child-end@1 parent-end@1"},
  };
  for (const auto& c : cases) {
    // A new world for each case starts the frame count at 0 again with an empty log.
    RoutineFixture f;
    f.runner->StartRoutine((f.runner->*c.make)());
    // The nullptr cases give an empty function, which tests false here. The flag cases run 2
    // frames and then raise the flag, so the next check, in frame 3, sees it.
    if (c.during) c.during(f);
    // More frames than any case needs, so a routine that resumed twice would add a mark and fail
    // the comparison.
    f.Frames(4);
    EXPECT_EQ(f.Log(), c.expected) << c.name;
  }
}

TEST(RoutineTest, FirstSegmentRunsSynchronouslyAndSecondsFollowGameTime) {
  RoutineFixture f;
  f.runner->StartRoutine(f.runner->WaitSeconds(0.5));
  EXPECT_EQ(f.Log(), "begin@0");
  f.Frames(3);  // t = 0.375
  EXPECT_EQ(f.Log(), "begin@0");
  f.Frames(1);  // t = 0.5
  EXPECT_EQ(f.Log(), "begin@0 end@4");
}

TEST(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotFramesOrRealTime) {
  RoutineFixture f;
  f.world.time().timeScale = 0;
  f.runner->StartRoutine(f.runner->WaitSeconds(0.25));
  f.runner->StartRoutine(f.runner->WaitReal(0.25));
  f.runner->StartRoutine(f.runner->WaitFrame());
  f.runner->StartRoutine(f.runner->WaitFixed());
  // Five frames pass 0.625 s of real time but no game time. The 0.25 s real wait ends in frame 2,
  // while the scaled one still has its full 0.25 s to go.
  f.Frames(5);
  EXPECT_EQ(f.Log(), "begin@0 end@1 end@2");  // the frame wait, then the real-time wait
  EXPECT_EQ(f.world.time().fixedStepCount, 0u);
  f.world.time().timeScale = 1;
  f.Frames(2);
  EXPECT_EQ(f.Log(), "begin@0 end@1 end@2 end@6 end@7");  // fixed step at once, 0.25 s two frames later
}

TEST(RoutineTest, RoutinesWakingInOneFrameResumeInTheOrderTheyStarted) {
  RoutineFixture f;
  Runner& r = *f.runner;
  r.StartRoutine(r.SecondsThen(0.375, "a"));
  r.StartRoutine(r.FlagThen("b"));
  r.StartRoutine(r.SecondsThen(0.3, "c"));  // due before "a", still resumes after it
  r.StartRoutine(r.RealSecondsThen(0.3, "d"));
  r.StartRoutine(r.FramesThen(3, "e"));
  r.StartRoutine(r.SecondsTwice(0.375, "f"));  // a zero wait begun in the phase waits for the next frame
  const auto stopped = r.StartRoutine(r.SecondsThen(0.125, "never"));
  r.StopRoutine(stopped);
  r.StartRoutine(r.SecondsThen(0.375, "g"));  // in the stopped routine's slot
  f.Frames(2);
  // After 0.25 s nothing is due yet: the shortest live timed waits are 0.3 s, which frame 3 (0.375
  // s) is the first to reach.
  EXPECT_EQ(f.Log(), "");
  r.flag = true;
  f.Frames(3);
  EXPECT_EQ(f.Log(), "a@3 b@3 c@3 d@3 e@3 f@3 g@3 f-again@4");
  EXPECT_EQ(f.world.routineCount(), 0u);
}

TEST(RoutineTest, ManyRoutinesQueuedOutOfStartOrderResumeInStartOrder) {
  // 300 routines wake at 1.5 s (frame 12); the earlier one started, the later it began its timed
  // wait, so their time slot holds them in reverse groups.
  RoutineFixture f;
  Runner& r = *f.runner;
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    // Ten groups of 30: routines 0 to 29 wait 10 frames and then 0.25 s, routines 270 to 299 wait
    // 1 frame and then 1.375 s. Both come to 1.5 s, which is frame 12.
    const int frames = 10 - i / 30;
    r.StartRoutine(r.FramesThenSeconds(frames, (12 - frames) * 0.125, std::to_string(i)));
    expected += (i ? " " : "") + std::to_string(i) + "@12";
  }
  f.Frames(13);
  EXPECT_EQ(f.Log(), expected);
}

TEST(RoutineTest, TimedWaitsEndingInsideOneTimeSlotEachResumeInTheirFrame) {
  // Frames of 1/512 s, eight to a time slot: 64 waits in the first slot end over its first seven
  // frames, and 20 more begun after the first frame join the part of the slot still to come.
  RoutineFixture f;
  Runner& r = *f.runner;
  const double dt = 1.0 / 512;
  // Due frames cycle from 1 to 7: routines 0 and 7 end in frame 1, routine 6 in frame 7.
  for (int i = 0; i < 64; ++i) r.StartRoutine(r.SecondsThen((1 + i % 7) * dt, std::to_string(i)));
  f.world.StepFrames(1, dt);
  for (int i = 64; i < 84; ++i) r.StartRoutine(r.SecondsThen(5 * dt, std::to_string(i)));
  f.world.StepFrames(7, dt);
  std::string expected;
  for (int frame = 1; frame <= 7; ++frame) {
    for (int i = 0; i < 84; ++i) {
      // Routines 64 to 83 start after frame 1 and wait 5 frames, so they end in frame 6. Walking i
      // upwards within each frame gives the start order that the log must show.
      const int due = i < 64 ? 1 + i % 7 : 6;
      if (due == frame) expected += (expected.empty() ? "" : " ") + std::to_string(i) + "@" + std::to_string(frame);
    }
  }
  EXPECT_EQ(f.Log(), expected);
  EXPECT_EQ(f.world.routineCount(), 0u);
}

TEST(RoutineTest, ManyStoppedTimedWaitsLeaveTheOthersOnTime) {
  RoutineFixture f;
  Runner& r = *f.runner;
  std::vector<engine::RoutineHandle> handles;
  for (int i = 0; i < 300; ++i) handles.push_back(r.StartRoutine(r.SecondsThen(0.25 + 0.125 * (i % 3), "t")));
  // Keeps 0, 10, 20 up to 290, which is 30 routines. Their i % 3 takes each value ten times, so
  // ten end in each of frames 2, 3 and 4.
  for (size_t i = 0; i < handles.size(); ++i)
    if (i % 10) r.StopRoutine(handles[i]);
  EXPECT_EQ(f.world.routineCount(), 30u);
  f.Frames(4);
  std::string expected;
  for (int frame : {2, 3, 4})
    for (int i = 0; i < 10; ++i) expected += (expected.empty() ? "" : " ") + std::string("t@") + std::to_string(frame);
  EXPECT_EQ(f.Log(), expected);
  EXPECT_EQ(f.world.routineCount(), 0u);
}

TEST(RoutineTest, StoppingByHandleIsSafeOnceFinishedOrStopped) {
  RoutineFixture f;
  auto h = f.runner->StartRoutine(f.runner->WaitFrame());
  EXPECT_TRUE(f.runner->IsRoutineRunning(h));
  f.runner->StopRoutine(h);
  EXPECT_FALSE(f.runner->IsRoutineRunning(h));
  f.runner->StopRoutine(h);  // already stopped
  auto done = f.runner->StartRoutine(f.runner->WaitFrame());
  f.Frames(2);
  f.runner->StopRoutine(done);  // already finished
  f.runner->StopRoutine({});    // never started
  EXPECT_EQ(f.Log(), "end@1");
  // A new routine reusing the slot is not touched by the stale handle.
  auto fresh = f.runner->StartRoutine(f.runner->WaitFrame());
  // The handle stopped earlier must not match the routine that started later, or this call would
  // end it.
  f.runner->StopRoutine(h);
  EXPECT_TRUE(f.runner->IsRoutineRunning(fresh));
}

TEST(RoutineTest, StopAllAndDeactivationStopButDisablingTheComponentDoesNot) {
  {
    RoutineFixture f;
    f.runner->StartRoutine(f.runner->WaitFrame());
    f.runner->StartRoutine(f.runner->Parent());
    // Stops the parent while it is waiting on its child, so neither of their end marks appears.
    f.runner->StopAllRoutines();
    f.Frames(3);
    EXPECT_EQ(f.Log(), "parent-begin@0 child-begin@0");
    EXPECT_EQ(f.world.routineCount(), 0u);
  }
  {
    RoutineFixture f;
    f.runner->StartRoutine(f.runner->WaitFrame());
    f.runner->SetEnabled(false);
    f.Frames(2);
    EXPECT_EQ(f.Log(), "end@1");
  }
  {
    RoutineFixture f;
    f.runner->StartRoutine(f.runner->WaitFrame());
    f.runner->gameObject().SetActive(false);
    // Switching the object back on before a frame runs does not revive the routine that switching
    // it off stopped.
    f.runner->gameObject().SetActive(true);
    f.Frames(2);
    EXPECT_EQ(f.Log(), "");
  }
  {
    RoutineFixture f;
    f.runner->StartRoutine(f.runner->WaitSeconds(0.5));
    // The 0.5 s wait would end in frame 4, after the object is gone. From here on the test uses
    // only the log and the world, since runner points into the destroyed object.
    f.world.Destroy(&f.runner->gameObject());  // at the end of frame 1
    f.Frames(6);
    EXPECT_EQ(f.Log(), "begin@0");
    EXPECT_EQ(f.world.routineCount(), 0u);
  }
}

TEST(RoutineTest, StopAllStopsOnlyItsOwnersRoutines) {
  RoutineFixture f;
  Runner& a = *f.runner;
  Runner& b = *f.world.CreateGameObject("B")->AddComponent<Runner>();
  b.log = &f.log;
  a.StartRoutine(a.FramesThen(1, "a1"));
  b.StartRoutine(b.FramesThen(1, "b1"));
  const auto a2 = a.StartRoutine(a.FramesThen(1, "a2"));
  b.StartRoutine(b.FramesThen(2, "b2"));
  a.StartRoutine(a.FramesThen(1, "a3"));
  a.StopRoutine(a2);  // from the middle of its owner's routines
  // Ends a1 and a3 but leaves b1 and b2 alone. Routine a4 starts afterwards and runs normally, so
  // stopping does not block later starts.
  a.StopAllRoutines();
  a.StartRoutine(a.FramesThen(1, "a4"));
  f.Frames(3);
  EXPECT_EQ(f.Log(), "b1@1 a4@1 b2@2");
  EXPECT_EQ(f.world.routineCount(), 0u);
}

TEST(RoutineTest, RoutineThatDeactivatesItsObjectFinishesItsCurrentStep) {
  RoutineFixture f;
  f.runner->StartRoutine(f.runner->TurnsOwnObjectOff());
  // The routine has already been stopped inside StartRoutine, so reactivating the object does not
  // resume it.
  f.runner->gameObject().SetActive(true);
  f.Frames(2);
  EXPECT_EQ(f.Log(), "before@0 same-step@0");
  EXPECT_EQ(f.world.routineCount(), 0u);
}

TEST(RoutineTest, RoutinesStartByTheirListedNames) {
  RoutineFixture f;
  EXPECT_FALSE(f.runner->StartRoutine("IEPeel").IsNull());
  EXPECT_FALSE(f.runner->StartRoutine("IEWaitArg", 2).IsNull());
  EXPECT_TRUE(f.runner->StartRoutine("IENoSuchRoutine").IsNull());
  f.Frames(3);
  EXPECT_EQ(f.Log(), "peel@0 peel-end@1 arg-end@2");
}

TEST(RoutineTest, InactiveObjectCannotStartRoutines) {
  RoutineFixture f;
  f.runner->gameObject().SetActive(false);
  // A refused start gives back a null handle and leaves nothing registered, which the count of 0
  // below confirms.
  EXPECT_TRUE(f.runner->StartRoutine(f.runner->WaitFrame()).IsNull());
  EXPECT_TRUE(f.runner->StartRoutineIfActive(f.runner->WaitFrame()).IsNull());
  EXPECT_EQ(f.world.routineCount(), 0u);
  f.runner->gameObject().SetActive(true);
  EXPECT_FALSE(f.runner->StartRoutineIfActive(f.runner->WaitFrame()).IsNull());
}

// A clone (a pooled or dispensed copy) copies its original's fields, handles included; the handle
// names the original's routine, which the clone does not own.
TEST(RoutineTest, CloneCannotStopOrSeeItsOriginalsRoutineThroughACopiedHandle) {
  RoutineFixture f;
  f.runner->pending = f.runner->StartRoutine(f.runner->WaitFrame());
  auto* clone = f.world.Instantiate(f.runner->gameObject())->GetComponent<Runner>();
  clone->log = &f.log;
  // Without an equal index the checks below would pass for the wrong reason, so the test ends here
  // if the handle was not copied.
  ASSERT_EQ(clone->pending.index, f.runner->pending.index);
  EXPECT_FALSE(clone->IsRoutineRunning(clone->pending));
  clone->StopRoutine(clone->pending);
  EXPECT_TRUE(f.runner->IsRoutineRunning(f.runner->pending));
  f.Frames(2);
  EXPECT_EQ(f.Log(), "end@1");
  // The owner still stops its own.
  f.runner->pending = f.runner->StartRoutine(f.runner->WaitFrame());
  f.runner->StopRoutine(f.runner->pending);
  EXPECT_FALSE(f.runner->IsRoutineRunning(f.runner->pending));
}

}  // namespace

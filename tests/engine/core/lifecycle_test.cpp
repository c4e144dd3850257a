/*
 * Plays small scenes through a World and compares what ran, and in which order, with an expected
 * string. Recorders write their steps into a StepLog, test bodies add markers of their own between
 * frames, and Joined turns the log into the text that is compared. Later tests count calls per
 * class, or append letters to a string from phase hooks. Objects are set up first, then each Step
 * of the world plays one frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/world.hpp"
#include "tests/support/recorder.hpp"

namespace {

using engine::GameObject;
using engine::World;
using test_support::Recorder;
using test_support::StepLog;

struct LifecycleFixture {
  StepLog log;  // outlives the world, whose teardown still records
  World world;
  LifecycleFixture() {
    World::SetCurrent(&world);
    world.CreateScene("Main");
  }
  Recorder* Add(GameObject* go, bool updates = false) {
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->recordUpdates = updates;
    return r;
  }
  // Adds a recorder that is given its log before its first step can run.
  Recorder* AddInert(GameObject* go) {
    auto owned = std::make_unique<Recorder>();
    owned->log = &log;
    // With updates off, a frame adds nothing to the log beyond one-time steps, so a case can step
    // the world without listing Update and LateUpdate.
    owned->recordUpdates = false;
    return static_cast<Recorder*>(go->AddComponentInstance(std::move(owned)));
  }
  void Frame() { world.Step(1.0 / 60); }
};

struct LifecycleCase {
  const char* name;
  std::function<void(LifecycleFixture&)> run;
  const char* expected;
};

TEST(LifecycleTest, StepsRunInContractOrderAcrossActivationCases) {
  const LifecycleCase cases[] = {
      {"added to an active object: awake and enable at once, start before the first update",
       [](LifecycleFixture& f) {
         auto* go = f.world.CreateGameObject("A");
         // Awake and OnEnable have run by the time the flag is set; it only has to be in place
         // before the first frame. Two frames then give one Start and two pairs of Update and
         // LateUpdate.
         f.AddInert(go)->recordUpdates = true;
         f.Frame();
         f.Frame();
       },
       "A.Awake A.OnEnable A.Start A.Update A.LateUpdate A.Update A.LateUpdate"},
      {"added to an inactive object: nothing until activated",
       [](LifecycleFixture& f) {
         auto* go = f.world.CreateGameObject("A");
         go->SetActive(false);
         f.AddInert(go);
         f.Frame();
         f.log.Add("test", "activate");
         go->SetActive(true);
         f.Frame();
       },
       "test.activate A.Awake A.OnEnable A.Start"},
      {"deactivate then reactivate: enable again, awake and start only once",
       [](LifecycleFixture& f) {
         auto* go = f.world.CreateGameObject("A");
         f.AddInert(go);
         f.Frame();
         // No frame passes between the two calls, yet both steps are expected, so they must run
         // inside SetActive itself rather than be worked out at the end of a frame.
         go->SetActive(false);
         go->SetActive(true);
         f.Frame();
       },
       "A.Awake A.OnEnable A.Start A.OnDisable A.OnEnable"},
      {"disabled component: awakes with its object, no enable or start until enabled",
       [](LifecycleFixture& f) {
         auto* go = f.world.CreateGameObject("A");
         // The object is off while the component is disabled; otherwise AddInert would already
         // have run OnEnable.
         go->SetActive(false);
         auto* r = f.AddInert(go);
         r->SetEnabled(false);
         go->SetActive(true);
         f.Frame();
         f.log.Add("test", "enable");
         r->SetEnabled(true);
         f.Frame();
       },
       "A.Awake test.enable A.OnEnable A.Start"},
      {"child of an inactive parent wakes when the parent is activated",
       [](LifecycleFixture& f) {
         auto* parent = f.world.CreateGameObject("P");
         parent->SetActive(false);
         auto* child = f.world.CreateGameObject("C", &parent->transform());
         // The child's recorder is added first but P is expected to wake first: the order follows
         // the hierarchy, not the adding. No frame follows the activation, so no Start is listed.
         f.AddInert(child);
         f.AddInert(parent);
         f.Frame();
         parent->SetActive(true);
       },
       "P.Awake P.OnEnable C.Awake C.OnEnable"},
      {"a scene held at load runs nothing until it is made live",
       [](LifecycleFixture& f) {
         auto* scene = f.world.CreateScene("Held", false);
         auto* go = f.world.CreateGameObject("A", scene);
         f.AddInert(go);
         f.Frame();
         f.log.Add("test", "activate");
         f.world.ActivateSceneObjects(scene);
         f.Frame();
       },
       "test.activate A.Awake A.OnEnable A.Start"},
      {"destroy is deferred to the end of the frame and runs disable then destroy",
       [](LifecycleFixture& f) {
         auto* go = f.world.CreateGameObject("A");
         f.AddInert(go);
         f.Frame();
         f.world.Destroy(go);
         f.log.Add("test", "destroy-asked");
         f.Frame();
       },
       "A.Awake A.OnEnable A.Start test.destroy-asked A.OnDisable A.OnDestroy"},
      {"an object that never woke is destroyed without steps",
       [](LifecycleFixture& f) {
         auto* go = f.world.CreateGameObject("A");
         go->SetActive(false);
         f.AddInert(go);
         f.world.Destroy(go);
         f.Frame();
       },
       ""},
      {"disabling only the component: disable step, no update, object stays active",
       [](LifecycleFixture& f) {
         auto* go = f.world.CreateGameObject("A");
         auto* r = f.AddInert(go);
         f.Frame();
         // Recording is turned on so that an Update that still ran would appear in the log and
         // fail the case.
         r->recordUpdates = true;
         r->SetEnabled(false);
         f.Frame();
       },
       "A.Awake A.OnEnable A.Start A.OnDisable"},
  };
  for (const auto& c : cases) {
    LifecycleFixture f;
    c.run(f);
    EXPECT_EQ(f.log.Joined(), c.expected) << c.name;
  }
}

// Adds a Recorder to its own object from inside its first Update, while the world is running that
// step. The log pointer has to be set before the first frame.
class Spawner final : public engine::Component {
  LW_COMPONENT(Spawner, engine::Component)

 public:
  StepLog* log = nullptr;
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    auto owned = std::make_unique<Recorder>();
    owned->log = log;
    owned->recordUpdates = true;
    owned->label = "Late";
    log->Add("Spawner", "adds");
    gameObject().AddComponentInstance(std::move(owned));
  }
};

TEST(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
  LifecycleFixture f;
  auto* go = f.world.CreateGameObject("A");
  go->AddComponent<Spawner>()->log = &f.log;
  f.Frame();
  f.log.Add("frame", "2");
  f.Frame();
  // Awake and OnEnable run inside the adding call. Start, Update and LateUpdate all wait for the
  // second frame, even though the first still had its LateUpdate to run.
  EXPECT_EQ(f.log.Joined(),
            "Spawner.adds Late.Awake Late.OnEnable frame.2 Late.Start Late.Update Late.LateUpdate");
}

// Runs an action once, in its first Update.
class OnceInUpdate final : public engine::Component {
  LW_COMPONENT(OnceInUpdate, engine::Component)

 public:
  std::function<void()> act;
  void Update() override {
    // Emptying act before the call makes the action run once, and the local copy keeps the
    // callable alive even if the action stores a new one in act.
    if (auto a = std::exchange(act, nullptr)) a();
  }
};

// Each step runs its components in the order they were last enabled; one switched off in the
// middle of a frame misses the rest of that frame's steps.
TEST(LifecycleTest, StepsRunInTheOrderComponentsWereLastEnabled) {
  LifecycleFixture f;
  Recorder* a = f.AddInert(f.world.CreateGameObject("A"));
  Recorder* b = f.AddInert(f.world.CreateGameObject("B"));
  f.AddInert(f.world.CreateGameObject("C"));
  auto* once = f.world.CreateGameObject("Switch")->AddComponent<OnceInUpdate>();
  f.Frame();
  f.log.Clear();
  for (const char* name : {"A", "B", "C"}) f.world.Find(name)->GetComponent<Recorder>()->recordUpdates = true;
  // Off and on again moves B from the middle to the end: A, B, C becomes A, C, B for both Update
  // and LateUpdate.
  b->SetEnabled(false);
  b->SetEnabled(true);
  f.Frame();
  EXPECT_EQ(f.log.Joined(), "B.OnDisable B.OnEnable A.Update C.Update B.Update A.LateUpdate C.LateUpdate B.LateUpdate");
  f.log.Clear();
  // Switch was enabled after C and before B came back, so the order is A, C, Switch, B. A has had
  // its Update when it is disabled and loses only its LateUpdate, while B still gets both.
  once->act = [&] { a->SetEnabled(false); };
  f.Frame();
  EXPECT_EQ(f.log.Joined(), "A.Update C.Update A.OnDisable B.Update C.LateUpdate B.LateUpdate");
}

class Quitter final : public engine::Component {
  LW_COMPONENT(Quitter, engine::Component)

 public:
  int* count = nullptr;
  void OnApplicationQuit() override { ++*count; }
};

TEST(LifecycleTest, QuitReachesEveryActiveComponent) {
  LifecycleFixture f;
  int count = 0;
  f.world.CreateGameObject("A")->AddComponent<Quitter>()->count = &count;
  auto* off = f.world.CreateGameObject("B");
  off->AddComponent<Quitter>()->count = &count;
  // B is inactive when Quit runs, so only A adds to the shared count and it ends at 1.
  off->SetActive(false);
  f.world.Quit();
  EXPECT_EQ(count, 1);
}

}  // namespace

// Steps counted per class: the world calls only the steps a class (or a base of it) overrides.
struct StepCounts {
  int update = 0, fixed = 0, late = 0;
};

class CountsUpdate : public engine::Component {
  LW_COMPONENT(CountsUpdate, engine::Component)

 public:
  StepCounts* counts = nullptr;
  void Update() override { ++counts->update; }
};

class CountsFixedToo final : public CountsUpdate {
  LW_COMPONENT(CountsFixedToo, CountsUpdate)

 public:
  void FixedUpdate() override { ++counts->fixed; }
};

class CountsNothing : public engine::Component {
  LW_COMPONENT(CountsNothing, engine::Component)

 public:
  StepCounts* counts = nullptr;
};

// Declared without the macro: its override is not known from its base's type, and still runs.
class CountsLateUndeclared final : public CountsNothing {
 public:
  void LateUpdate() override { ++counts->late; }
};

TEST(LifecycleTest, EachClassRunsTheStepsItOrItsBasesOverride) {
  LifecycleFixture f;
  GameObject* go = f.world.CreateGameObject("A");
  StepCounts update, both, late;
  go->AddComponent<CountsUpdate>()->counts = &update;
  go->AddComponent<CountsFixedToo>()->counts = &both;
  go->AddComponent<CountsLateUndeclared>()->counts = &late;
  for (int i = 0; i < 3; ++i) f.world.Step(0.02);
  EXPECT_EQ((std::array{update.update, update.fixed, update.late}), (std::array{3, 0, 0}));
  EXPECT_EQ((std::array{both.update, both.fixed, both.late}), (std::array{3, 3, 0}));
  EXPECT_EQ((std::array{late.update, late.fixed, late.late}), (std::array{0, 0, 3}));

  // Disabled and enabled again, a component is called once per step, not twice.
  auto* again = go->GetComponent<CountsFixedToo>();
  // The step taken while disabled leaves both counts at 3 and the next brings them to 4. A
  // component listed twice after being enabled again would reach 5.
  again->SetEnabled(false);
  f.world.Step(0.02);
  again->SetEnabled(true);
  f.world.Step(0.02);
  EXPECT_EQ(both.update, 4);
  EXPECT_EQ(both.fixed, 4);
}

// Hooks run by phase, in the order they were added; one a hook adds waits for the phase's next
// pass, one a hook takes out is skipped from then on, and a hook may take itself out and go on.
TEST(LifecycleTest, PhaseHooksAddedOrRemovedWhileTheirPhaseRuns) {
  World world;
  World::SetCurrent(&world);
  std::string log;
  // Hooks capture these ids by reference, so the first one sees the value tweenC gets further
  // down, before the first Step.
  int tweenC = 0, animB = 0, addedD = 0;
  bool firstPass = true;
  world.AddPhaseHook(engine::FramePhase::Tweens, [&] {
    log += "A ";
    if (!firstPass) return;
    firstPass = false;
    // D joins Tweens while Tweens is running, so it is first heard in the second Step; C is
    // removed in the same pass before its turn and never runs.
    addedD = world.AddPhaseHook(engine::FramePhase::Tweens, [&] { log += "D "; });
    world.RemovePhaseHook(tweenC);
  });
  animB = world.AddPhaseHook(engine::FramePhase::Animation, [&, tag = std::string("B")] {
    world.RemovePhaseHook(animB);
    log += tag + " ";  // its own state outlives its removal until it returns
  });
  tweenC = world.AddPhaseHook(engine::FramePhase::Tweens, [&] { log += "C "; });
  world.AddPhaseHook(engine::FramePhase::Input, [&] { log += "| "; });
  world.Step(0.02);
  world.Step(0.02);
  world.RemovePhaseHook(addedD);
  world.Step(0.02);
  // Input writes the bar that opens each Step, then Tweens runs, then Animation. The first Step
  // gives A and B, the second A and D, and with D removed the third gives A alone.
  EXPECT_EQ(log, "| A B | A D | A ");
}

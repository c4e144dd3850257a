/*
 * Runs queued scene loads frame by frame and checks when a scene is built, when it wakes and what
 * becomes of the one before it. LoadSceneAsync returns an operation that moves on inside
 * World::Step, so the tests step the world and then read its progress, status and scene. ProbeLog
 * gives the order of the life-cycle calls, and the fixture's listener gives the changes of active
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "tests/engine/data/probe_components.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::World;
using engine::data::LoadSceneAsync;
using engine::data::LoadSceneMode;
using probes::ProbeLog;

struct SceneLoadingTest : ::testing::Test {
  probes::FixtureAssets assets;
  World world;
  // One entry per change, as previous>current. The first load has no scene before it, which gives
  // ">Boot".
  std::vector<std::string> changes;
  SceneLoadingTest() {
    // Comes before the listener is added, since that call is given no world.
    World::SetCurrent(&world);
    engine::data::AddSceneChangedListener(
        [this](const std::string& previous, engine::Scene& current) { changes.push_back(previous + ">" + current.name()); });
  }
  void Frame() { world.Step(0.02); }
};

TEST_F(SceneLoadingTest, HeldLoadWakesNothingUntilAllowedThenReplacesTheSceneButKeepsPersistentObjects) {
  ASSERT_TRUE(engine::data::LoadScene("Boot").ok);
  // Handles, not raw pointers: once the object is destroyed the handle tests false, so it can
  // still be asked after the swap.
  Ref<GameObject> keeper = world.Find("Keeper");
  Ref<GameObject> loading = world.Find("Loading");
  ASSERT_TRUE(keeper && loading);
  EXPECT_EQ(keeper->scene(), world.dontDestroyScene());
  ProbeLog::Clear();

  auto op = LoadSceneAsync("Held");
  // Set before the first frame; otherwise that frame could already activate the scene.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.f);
  Frame();
  // 0.9 means built and waiting for leave to activate; 1 is reached once the scene is active.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  ASSERT_NE(op->scene(), nullptr);
  EXPECT_FALSE(op->scene()->isLive());
  // A load asked for behind a held one waits too.
  auto extra = LoadSceneAsync("Extra", LoadSceneMode::Additive);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(extra->progress(), 0.f);
  // These two lines come from the scene still running, whose objects have their first frame while
  // the load is held.
  EXPECT_EQ(ProbeLog::Joined(), "Keeper.Start Loading.Start") << "nothing of the held scene woke";
  EXPECT_EQ(world.Find("Game"), nullptr);
  EXPECT_EQ(world.activeScene()->name(), "Boot");
  EXPECT_EQ(changes, std::vector<std::string>{">Boot"});

  ProbeLog::Clear();
  op->allowSceneActivation = true;
  // One frame clears the whole queue: the old scene's object is destroyed, Held wakes, Extra is
  // loaded and wakes, and the Start calls follow after both.
  Frame();
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(op->status().ok) << op->status().message;
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_TRUE(extra->isDone());
  EXPECT_EQ(ProbeLog::Joined(),
            "Loading.OnDestroy Game.Awake Game.OnEnable Vỏ chuối.Awake Vỏ chuối.OnEnable Vỏ.Awake Vỏ.OnEnable "
            "Extra.Awake Extra.OnEnable Game.Start Vỏ chuối.Start Vỏ.Start Extra.Start");
  EXPECT_EQ(world.activeScene(), op->scene());
  EXPECT_EQ(world.FindScene("Boot"), nullptr);
  EXPECT_FALSE(loading);
  ASSERT_TRUE(keeper);
  EXPECT_EQ(keeper->scene(), world.dontDestroyScene());
  EXPECT_TRUE(keeper->activeInHierarchy());
  // Extra was added beside Held and did not become the active scene, so it leaves no entry.
  EXPECT_EQ(changes, (std::vector<std::string>{">Boot", "Boot>Held"}));
}

TEST_F(SceneLoadingTest, LoadsThatCannotFinishEndWithTheirErrorAndTheQueueMovesOn) {
  world.CreateScene("Boot");
  auto bad = LoadSceneAsync("BadWrongType");
  auto good = LoadSceneAsync("Extra");
  // A single frame is enough for both: the failed load gives up its place and the next one runs in
  // the same step.
  Frame();
  ASSERT_TRUE(bad->isDone());
  EXPECT_FALSE(bad->status().ok);
  EXPECT_EQ(bad->status().path, "/objects/0/components/0/fields/speed");
  EXPECT_EQ(bad->scene(), nullptr);
  EXPECT_TRUE(good->isDone());
  EXPECT_EQ(world.activeScene()->name(), "Extra");

  // A held scene unloaded by another load before it may activate: the held operation fails
  // instead of activating a scene that is gone.
  auto held = LoadSceneAsync("Held");
  held->allowSceneActivation = false;
  Frame();
  ASSERT_FLOAT_EQ(held->progress(), 0.9f);
  // This immediate load replaces the scenes present, the built but still sleeping Held among them.
  ASSERT_TRUE(engine::data::LoadScene("Boot").ok);
  held->allowSceneActivation = true;
  Frame();
  ASSERT_TRUE(held->isDone());
  EXPECT_FALSE(held->status().ok);
  EXPECT_NE(held->status().what.find("unloaded before it could activate"), std::string::npos);
  EXPECT_EQ(world.activeScene()->name(), "Boot");
  EXPECT_EQ(changes, (std::vector<std::string>{"Boot>Extra", "Extra>Boot"}));
}

TEST_F(SceneLoadingTest, LoadSceneCalledDuringAFrameSwapsAtTheNextFrameStart) {
  ASSERT_TRUE(engine::data::LoadScene("Restart").ok);
  Frame();  // the button's Update loads "Extra" and goes on using itself
  EXPECT_EQ(world.activeScene()->name(), "Restart");
  EXPECT_NE(world.Find("Nút"), nullptr);
  EXPECT_EQ(ProbeLog::Joined(), "Nút.Awake Nút.OnEnable Nút.Start Nút.Loaded");
  ProbeLog::Clear();
  Frame();
  EXPECT_EQ(world.activeScene()->name(), "Extra");
  EXPECT_EQ(ProbeLog::Joined(), "Nút.OnDestroy Extra.Awake Extra.OnEnable Extra.Start");
}

// A scene whose files were read ahead loads as one read in place, its faults included.
TEST_F(SceneLoadingTest, AScenesFilesReadAheadLoadAsTheyWouldBeReadInPlace) {
  struct Case {
    const char* scene;
    bool ok;
  };
  for (const Case c : {Case{"Held", true}, Case{"BadWrongType", false}, Case{"NoSuchScene", false}}) {
    SCOPED_TRACE(c.scene);
    std::vector<std::string> outcomes;
    // The first pass reads in place and the second reads ahead, so outcomes[0] is the measure for
    // outcomes[1]. A new world and a cleared log keep the passes apart.
    for (const bool ahead : {false, true}) {
      World w;
      World::SetCurrent(&w);
      w.CreateScene("Boot");
      ProbeLog::Clear();
      if (ahead) engine::data::ReadSceneAhead(c.scene);
      auto op = LoadSceneAsync(c.scene);
      w.Step(0.02);
      ASSERT_TRUE(op->isDone());
      EXPECT_EQ(op->status().ok, c.ok) << op->status().message;
      outcomes.push_back(op->status().message + " | " + ProbeLog::Joined() + " | " + w.activeScene()->name());
    }
    EXPECT_EQ(outcomes[1], outcomes[0]);
  }
  // The worlds made in the loop are gone, so the fixture's own is made current again before
  // teardown.
  World::SetCurrent(&world);
}

}  // namespace

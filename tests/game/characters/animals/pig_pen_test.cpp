// The pig pen of the shipped Game scene: the pen animals' light reactions and their respawn, the
// group's run out and home, the lock that shuts the pen's door once nobody is near, and the lock
// leading Grandpa into his pig prank.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/quest/message_system.hpp"
#include "game/characters/animals/chicken.hpp"
#include "game/characters/animals/chicken_coop_door.hpp"
#include "game/characters/animals/chicken_group.hpp"
#include "game/family/grandpa.hpp"
#include "game/props/house/door.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::NPCActivity;

using test_support::Find;

class PigPenTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  PigPenTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    lock = Find<game::ChickenCoopDoor>(world);
    ASSERT_TRUE(lock && lock->thisDoor.Get() && lock->chickenGroup.Get());
    group = lock->chickenGroup.Get();
    ASSERT_EQ(group->listChicken.size(), 3u);
    grandpa = Find<game::Grandpa>(world);
    ASSERT_TRUE(grandpa);
  }
  // Every character stands where it is, its routine stopped.
  void HaltEveryone() {
    world.ForEachObject([](engine::GameObject& go) {
      if (auto* npc = go.GetComponent<game::NPC>()) {
        npc->StopAllRoutines();
        npc->SetActiveAgent(false);
        npc->isMoving = false;
      }
    });
  }
  static void Place(game::NPC& npc, glm::vec3 at) {
    npc.transform().SetPosition(at);
    if (engine::nav::NavMeshAgent* a = npc.agent()) a->Warp(at);
  }
  game::Chicken& Pig(size_t i) { return *group->listChicken[i].Get(); }
  game::ChickenCoopDoor* lock = nullptr;
  game::ChickenGroup* group = nullptr;
  game::Grandpa* grandpa = nullptr;
};

TEST_F(PigPenTest, TheLockShutsThePensDoorOnlyWhenNoCharacterIsNearAndNeverDuringThePrank) {
  HaltEveryone();
  for (size_t i = 0; i < 3; ++i) Place(Pig(i), Pig(i).defaultWorldPos);
  Place(*grandpa, {-13.8f, 0.24f, 13.f});
  game::Door& door = *lock->thisDoor.Get();
  const glm::vec3 byTheGate = lock->transform().position() + glm::vec3(1.5f, -0.8f, 0.5f);
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool closes;
  };
  const Case cases[] = {
      {"a pig by the gate", [&] { Place(Pig(0), byTheGate); }, false},
      {"Grandpa by the gate", [&] { Place(*grandpa, byTheGate); }, false},
      {"nobody near, the prank running", [&] { lock->isInPrank = true; }, false},
      {"nobody near", [] {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(Pig(0), Pig(0).defaultWorldPos);
    Place(*grandpa, {-13.8f, 0.24f, 13.f});
    lock->isInPrank = false;
    if (!door.isOpening) door.Use();
    c.arrange();
    StepFrames(5);
    EXPECT_EQ(!door.isOpening, c.closes);
  }
}

TEST_F(PigPenTest, BlowsAndPelletsCostAPenAnimalNothingAndItWandersOn) {
  game::Chicken& pig = Pig(0);
  const float full = pig.hpPercent();
  ASSERT_GT(full, 0.f);
  bool received = true;
  pig.Hit(50, received, false);
  EXPECT_FALSE(received);
  // A shotgun volley reaches the hit routine directly.
  pig.StopAllRoutines();
  pig.StartRoutine(pig.IEHit(80));
  EXPECT_FLOAT_EQ(pig.hpPercent(), full);
  EXPECT_TRUE(pig.IsRoutineRunning(pig.corFreeMoving)) << "wandering again";
}

TEST_F(PigPenTest, APenAnimalKnockedOutAtZeroHealthComesBackWholeAndWanders) {
  game::Chicken& pig = Pig(1);
  pig.AddHP(-pig.maxHP);
  ASSERT_EQ(pig.currentActivity, NPCActivity::Dead) << "knocked out";
  StepSeconds(pig.RepawnTime - 1);
  EXPECT_EQ(pig.currentActivity, NPCActivity::Dead);
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(pig.hpPercent(), pig.maxHP) << "whole again";
  EXPECT_NE(pig.currentActivity, NPCActivity::Dead);
  bool walked = false;
  for (int i = 0; i < 50 * 8 && !walked; ++i) {
    StepFrames(1);
    walked = pig.isMoving;
  }
  EXPECT_TRUE(walked) << "it wanders again";
  // Whole, it takes a knock-out again: nothing keeps it out of the reactions.
  pig.AddHP(-pig.maxHP);
  EXPECT_EQ(pig.currentActivity, NPCActivity::Dead);
}

TEST_F(PigPenTest, TheGroupRunsEachAnimalToItsPointAndSendsThemHomeAndItsDroppingsVanishAtOnce) {
  // The animals leave by the gate, which the prank opens and the lock holds open while it runs.
  lock->isInPrank = true;
  lock->thisDoor.Get()->Use();
  StepSeconds(1);
  group->StartRun();
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Pig(i).IsIdle);
    EXPECT_FLOAT_EQ(Pig(i).agent()->speed, 4.f);
  }
  StepSeconds(6);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(glm::distance(Pig(i).transform().position(), group->listRunPos[i].Get()->position()), 0.6f) << "out";
    EXPECT_FALSE(Pig(i).IsRoutineRunning(Pig(i).corFreeMoving)) << "stands at its point";
  }
  group->SetActiveShit(true);
  StepSeconds(1);
  for (const auto& d : group->listShit) EXPECT_TRUE(d.Get()->activeSelf());
  group->SetActiveShit(false);
  for (const auto& d : group->listShit) EXPECT_FALSE(d.Get()->activeSelf()) << "all at once";
  group->StopRun();
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Pig(i).IsIdle);
    EXPECT_FLOAT_EQ(Pig(i).agent()->speed, 1.f);
    EXPECT_LT(glm::distance(Pig(i).transform().position(), Pig(i).defaultWorldPos), 0.01f) << "home";
  }
}

TEST_F(PigPenTest, TheLockOpensThePenAndLeadsGrandpaIntoHisPigPrankThenReportsItDone) {
  std::vector<std::string> messages;
  auto& bus = engine::quest::Messages(world);
  for (const char* m : {"Mở", "Prank"})
    bus.AddListener(m, "", [&messages, m](const engine::quest::MessageArgs& a) {
      messages.push_back(std::string(m) + ":" + a.parameter);
    });
  game::Door& door = *lock->thisDoor.Get();
  ASSERT_FALSE(door.isOpening);
  lock->Use();
  EXPECT_TRUE(lock->InUse && lock->isInPrank);
  EXPECT_TRUE(door.isOpening);
  EXPECT_EQ(AnalyticsCount("PRANK_INTERACT_Pig"), 1u);
  lock->Use();
  EXPECT_EQ(AnalyticsCount("PRANK_INTERACT_Pig"), 1u) << "a second use does nothing";
  StepSeconds(0.55);
  EXPECT_FALSE(lock->lockerRigidBody.Get()->isKinematic) << "the lock drops";
  EXPECT_EQ(messages, std::vector<std::string>{"Mở:Cửa chuồng lợn"});
  // The presentation's lead-in and transition, then Grandpa's entry.
  StepSeconds(3.6 + 1.0 + 0.1);
  EXPECT_TRUE(grandpa->IsInPrankAction());
  EXPECT_EQ(grandpa->currentActivity, NPCActivity::Pig);
  EXPECT_TRUE(lock->camPrank.Get()->activeSelf());
  // Grandpa walks to the gate, panics, falls, and calls the lock back.
  for (int i = 0; i < 50 * 30 && messages.size() < 2; ++i) StepFrames(1);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "Prank:Pig");
  EXPECT_EQ(AnalyticsCount("PRANK_COMPLETE_Pig"), 1u);
  EXPECT_TRUE(door.isOpening) << "the door stays open while the prank runs";
}

// Left alone, the pen animals wander in short steps inside the pen for minutes: every step they
// pick is one they can walk, so none gives up a walk and none leaves the pen.
TEST_F(PigPenTest, LeftAloneThePenAnimalsWanderInsideThePenAndReachEveryPointTheyPick) {
  // The others stand still; the animals go on with the wander they started at the first frame.
  world.ForEachObject([](engine::GameObject& go) {
    auto* npc = go.GetComponent<game::NPC>();
    if (!npc || go.GetComponent<game::Chicken>()) return;
    npc->StopAllRoutines();
    npc->SetActiveAgent(false);
    npc->isMoving = false;
  });
  test_support::LogCapture log;
  int steps = 0;
  for (int frame = 0; frame < 180 * 60; ++frame) {
    StepFrames(1);
    for (size_t i = 0; i < group->listChicken.size(); ++i) {
      SCOPED_TRACE(i);
      const glm::vec3 at = Pig(i).transform().position();
      const glm::vec3 to = Pig(i).targetPos;
      ASSERT_TRUE(at.x > 18.f && at.x < 26.f && at.z > -2.f && at.z < 6.f) << "out of the pen at frame " << frame;
      ASSERT_TRUE(to.x > 18.f && to.x < 26.f && to.z > -2.f && to.z < 6.f)
          << "picks (" << to.x << ", " << to.z << ") at frame " << frame;
    }
  }
  for (const std::string& line : log.Lines()) {
    steps += line.find("arrival Lợn") != std::string::npos;
    EXPECT_EQ(line.find("cannot reach"), std::string::npos) << line;
  }
  EXPECT_GT(steps, 3 * 20) << "each animal walks a step every few seconds";
}

// A burning or stung pen animal beside the fence runs about inside the pen: a run point across
// the fence ends at the fence.
TEST_F(PigPenTest, APenAnimalRunningAboutBesideTheFenceStaysInThePen) {
  HaltEveryone();
  game::Chicken& pig = Pig(0);
  auto inPen = [](glm::vec3 p) { return p.x > 18.f && p.x < 26.f && p.z > -2.f && p.z < 6.f; };
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    pig.StopAllRoutines();
    Place(pig, {21.f, 0.f, -1.4f});
    pig.StartRoutine(round % 2 ? pig.IEBeeHitted() : pig.IEBeFired());
    for (int frame = 0; frame < 60 * 4; ++frame) {
      StepFrames(1);
      ASSERT_TRUE(inPen(pig.targetPos)) << "runs for (" << pig.targetPos.x << ", " << pig.targetPos.z << ")";
      ASSERT_TRUE(inPen(pig.transform().position()));
    }
  }
}

}  // namespace

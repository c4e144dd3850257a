// The dog and the cat of the shipped Game scene: their table, their routines over a few minutes,
// one routine at a time when they are fed or petted, the bone chase's barks, their own reactions,
// the knock-out and the respawn.
#include "game/characters/animals/animal.hpp"

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/core/observer.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::NPCActivity;
using A = NPCActivity;

template <class T>
T* FindAnimal(engine::World& world, const std::string& name) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found && go.name() == name) found = c;
  });
  return found;
}

class AnimalTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  AnimalTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    dog = FindAnimal<game::Animal>(world, "Chó");
    cat = FindAnimal<game::Animal>(world, "Mèo");
    ASSERT_TRUE(dog && cat);
  }
  // Activity changes of `who` logged since `from` (a position in the captured text).
  static int Changes(const test_support::LogCapture& log, const std::string& who, size_t from = 0) {
    const std::string text = log.out.str().substr(from);
    int n = 0;
    for (size_t at = text.find("activity " + who + ":"); at != std::string::npos;
         at = text.find("activity " + who + ":", at + 1))
      ++n;
    return n;
  }
  game::Animal* dog = nullptr;
  game::Animal* cat = nullptr;
};

TEST_F(AnimalTest, ThePetsDrawFromTheirTableAndLiveTheirRoutines) {
  for (game::Animal* pet : {dog, cat}) {
    EXPECT_EQ(pet->nPCActivityPickUp.size(), 5u);
    EXPECT_FLOAT_EQ(pet->nPCActivitySelector.SumOfWeights(), 14.f);
    EXPECT_TRUE(pet->nPCActivityPickUpWithExcept.empty());
  }
  EXPECT_TRUE(dog->IsDog());
  EXPECT_FALSE(cat->IsDog());
  test_support::LogCapture log;
  StepSeconds(240);
  const std::string text = log.out.str();
  for (const char* who : {"Chó", "Mèo"}) {
    SCOPED_TRACE(who);
    const std::regex arrival(std::string("arrival ") + who + ": (\\w+)");
    std::set<std::string> reached;
    int arrivals = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), arrival); it != std::sregex_iterator(); ++it) {
      reached.insert((*it)[1]);
      ++arrivals;
    }
    EXPECT_GE(arrivals, 8) << "a pick every few seconds";
    EXPECT_GE(reached.size(), 2u);
    EXPECT_EQ(text.find(std::string(who) + " cannot reach"), std::string::npos) << "every anchor is reachable";
  }
}

TEST_F(AnimalTest, FeedingAndPettingEndWhatThePetWasDoingSoOneRoutineRunsAndOnePickFollows) {
  struct Case {
    const char* what;
    std::function<void()> act;
    double routineSeconds;  // from the act to the pick that ends it
  };
  const Case cases[] = {
      {"feeding", [this] { dog->OnFillFood(); }, 15.0},
      {"petting", [this] { dog->Use(); }, 0.3 + 1.625},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The dog in the middle of a look-around, which would pick again 4 s after it began.
    dog->StopAllRoutines();
    dog->ResetState();
    dog->SetActiveAgent(false);
    dog->isMoving = false;
    dog->SetActivity(A::Idle);
    dog->StartRoutine(dog->IEIdle());
    StepSeconds(0.5);
    test_support::LogCapture log;
    c.act();
    StepSeconds(c.routineSeconds - 0.1);
    EXPECT_EQ(Changes(log, "Chó"), c.what == std::string("feeding") ? 1 : 0) << "nothing picks meanwhile";
    if (c.what == std::string("feeding")) {
      EXPECT_EQ(dog->currentActivity, A::Eat);
    }
    const size_t before = log.out.str().size();
    StepSeconds(0.2);
    EXPECT_EQ(Changes(log, "Chó", before), 1) << "the routine's own pick";
    // The look-around that was running would have picked 4 s after it began.
    const size_t after = log.out.str().size();
    StepSeconds(std::max(0.0, 4.0 - 0.5 - c.routineSeconds) + 0.3);
    EXPECT_LE(Changes(log, "Chó", after), 0) << "no second pick from the routine that was running";
  }
}

TEST_F(AnimalTest, TheBoneChaseBarksAtOnceThenEverySecondAndStopChaseOutsideAChaseChangesNothing) {
  dog->StopChase();
  EXPECT_NE(dog->currentActivity, A::Ready) << "not chasing: untouched";
  engine::GameObject* runner = world.CreateGameObject("Runner");
  runner->transform().SetPosition(dog->transform().position() + glm::vec3(3.f, 0.f, 0.f));
  test_support::LogCapture log;
  dog->Chase(&runner->transform());
  EXPECT_EQ(dog->currentActivity, A::Chasing);
  StepSeconds(3.5);
  EXPECT_EQ(dog->currentActivity, A::Chasing);
  dog->StopChase();
  EXPECT_EQ(dog->currentActivity, A::Ready);
  EXPECT_FLOAT_EQ(dog->agent()->speed, dog->defaultSpeed);
  StepSeconds(0.5);
  EXPECT_NE(dog->currentActivity, A::Chasing);
}

TEST_F(AnimalTest, AKnockOutLiesDownForTheRespawnTimeAndABlastOnlyThreeSecondsWithTheHealthItHad) {
  // At zero health: down, collider off, back after RepawnTime with full health.
  dog->KnockOut();
  EXPECT_EQ(dog->currentActivity, A::Dead);
  EXPECT_FALSE(dog->capsule()->enabled());
  dog->OnFillFood();
  EXPECT_EQ(dog->currentActivity, A::Dead) << "a knocked-out pet does not eat";
  StepSeconds(dog->RepawnTime - 0.1);
  EXPECT_EQ(dog->currentActivity, A::Dead);
  StepSeconds(0.2);
  EXPECT_TRUE(dog->capsule()->enabled());
  EXPECT_FLOAT_EQ(dog->hpPercent(), dog->maxHP);
  StepSeconds(1.3);
  EXPECT_NE(dog->currentActivity, A::Dead) << "a new pick 1.2 s after getting up";

  // By a blast: collider kept, back after 3 s with the health it had.
  cat->SetHpPercent(40.f);
  cat->KnockOutByExplosion(glm::vec3(0.f));
  EXPECT_EQ(cat->currentActivity, A::Dead);
  EXPECT_TRUE(cat->capsule()->enabled());
  StepSeconds(3.1);
  StepSeconds(1.3);
  EXPECT_NE(cat->currentActivity, A::Dead);
  EXPECT_FLOAT_EQ(cat->hpPercent(), 40.f);
}

// The pets' own reactions, each from a pet looking around (or asleep): what it is doing a while
// later, whether it still sleeps, what it lost, and whether a blow then reaches it.
TEST_F(AnimalTest, ThePetsOwnReactionsEndInANewPickOrKeepThemDown) {
  struct Case {
    const char* what;
    bool asleep;   // the pet sleeps when the reaction comes
    float health;  // the pet's health before it
    std::function<void(game::Animal&)> act;
    double seconds;  // from the act to the look
    bool down;       // knocked out, lying still
    bool stillAsleep;
    float loss;
    bool takesABlow;  // a hit at the look is taken
  };
  const auto hit = [](game::Animal& a) {
    bool taken = false;
    a.Hit(10, taken, false);
  };
  const Case cases[] = {
      {"a hit barks and picks again", false, 100, hit, 1.2, false, false, 10, true},
      {"a hit taking the last health knocks it out", false, 10, hit, 3, true, false, 10, false},
      {"a startle costs five and picks again", false, 100, [](game::Animal& a) { a.Startle(); }, 1.2, false, false, 5,
       true},
      {"a balloon landing with health left", false, 100, [](game::Animal& a) { a.AddBalloon(); }, 16, false, false, 18,
       true},
      {"a balloon landing at eighteen knocks it out", false, 18, [](game::Animal& a) { a.AddBalloon(); }, 16, true,
       false, 18, false},
      {"a hit on a sleeping pet", true, 100, hit, 1.2, false, true, 0, false},
      {"fire on a sleeping pet", true, 100, [](game::Animal& a) { a.BeFired(); }, 1.2, false, true, 0, false},
      {"the beam wakes a sleeping pet", true, 100,
       [](game::Animal& a) {
         a.StartLaserHit();
         a.StopLaserHit();
       },
       3.2, false, false, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::Animal& pet = *dog;
    pet.StopAllRoutines();
    pet.ResetState();
    pet.ForceRespawn(true);
    pet.capsule()->SetEnabled(true);
    pet.SetActiveAgent(false);
    pet.isMoving = false;
    pet.SetHpPercent(c.health);
    pet.SetActivity(c.asleep ? A::Sleep : A::Idle);
    pet.StartRoutine(c.asleep ? pet.IESleep() : pet.IEIdle());
    StepFrames(2);
    c.act(pet);
    StepSeconds(c.seconds);
    EXPECT_EQ(pet.currentActivity == A::Dead, c.down) << game::ActivityName(pet.currentActivity);
    if (c.down) {
      EXPECT_FALSE(pet.isMoving) << "a knocked-out pet lies still";
    }
    EXPECT_EQ(pet.IsSleeping, c.stillAsleep);
    EXPECT_EQ(pet.sleepFx.Get()->isEmitting(), c.stillAsleep);
    EXPECT_FLOAT_EQ(c.health - pet.hpPercent(), c.loss);
    bool taken = false;
    pet.Hit(1, taken, false);
    EXPECT_EQ(taken, c.takesABlow);
  }
}

// The robot hears of every puddle and dropping, placed where the pet leaves it.
class RobotTargets final : public engine::Component {
  LW_COMPONENT(RobotTargets, engine::Component)

 public:
  std::vector<engine::Transform*> seen;
  void OnTarget(engine::Transform* t) { seen.push_back(t); }
};
LW_REGISTER_COMPONENT(RobotTargets);

TEST_F(AnimalTest, APuddleAndADroppingArePlacedAtThePetAndAnnouncedToTheRobot) {
  RobotTargets& robot = *world.CreateGameObject("Robot nghe")->AddComponent<RobotTargets>();
  game::Observer::Instance()->AddObserver(game::ObserverKey::SpawnRobotTarget, &robot, &RobotTargets::OnTarget);
  dog->DoPee();
  dog->DoShit();
  game::Observer::Instance()->RemoveObserver(game::ObserverKey::SpawnRobotTarget, &robot, &RobotTargets::OnTarget);
  ASSERT_EQ(robot.seen.size(), 2u);
  EXPECT_LT(glm::distance(robot.seen[0]->position(), dog->pissSpawnPos.Get()->position()), 1e-3f);
  EXPECT_LT(glm::distance(robot.seen[1]->position(), dog->shitSpawnPos.Get()->position()), 1e-3f);
  EXPECT_TRUE(robot.seen[0]->gameObject().activeInHierarchy());
}

}  // namespace

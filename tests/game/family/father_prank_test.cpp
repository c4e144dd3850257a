// Father's prank entries in the shipped Game scene: the banana peel's two arrivals and the slip,
// the bone run round the seesaw with the dog (61 steps, the angle kept from one prank to the
// next), and the fire extinguisher, whose flag comes back to false however the prank ends.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/characters/animals/animal.hpp"
#include "game/family/father.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::NPCActivity;
using A = NPCActivity;

using test_support::Find;

class FatherPrankTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  FatherPrankTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    father = Find<game::Father>(world, "Bố");
    dog = Find<game::Animal>(world, "Chó");
    ASSERT_TRUE(father && dog);
  }
  // As a prop's cut-in step does: the callback and the flag, then the entry.
  void StartPrank(const std::function<void()>& entry) {
    father->OnPrankDoneAction = [this] {
      ++callbacks;
      callbackAt = world.time().time;
    };
    father->SetIsInPrankAction(true);
    entry();
  }
  // Steps until `done` holds, at most `seconds`; false when it never did.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += test_support::kFrameDt) {
      if (done()) return true;
      StepFrames(1);
    }
    return done();
  }
  game::Father* father = nullptr;
  game::Animal* dog = nullptr;
  int callbacks = 0;
  double callbackAt = -1;
};

TEST_F(FatherPrankTest, TheBananaPeelSlipsHimOnTheSecondArrivalAndCallsBackOnce2Point1SecondsLater) {
  StartPrank([this] { father->SlipBananaPeel(); });
  EXPECT_EQ(father->currentActivity, A::BananaPeel);
  const glm::vec3 target = father->fatherPos()->bananaPos[1].Get()->position();
  ASSERT_TRUE(StepUntil([this] { return father->angryAfter; }, 15)) << "the first arrival sends him once more";
  EXPECT_EQ(callbacks, 0);
  ASSERT_TRUE(StepUntil([this] { return !father->angryAfter; }, 2)) << "the second arrival follows at once";
  const double slipAt = world.time().time;
  ASSERT_TRUE(StepUntil([this] { return callbacks > 0; }, 3));
  EXPECT_NEAR(callbackAt - slipAt, 2.1, 0.05);
  EXPECT_EQ(father->currentActivity, A::BeHitted) << "his angry pose";
  EXPECT_LT(glm::distance(father->transform().position(), target), 0.1f);
  StepSeconds(3);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(FatherPrankTest, TheBoneRunTakes61StepsWithTheDogAtHisHeelsAndTheNextRunGoesOnFromItsAngle) {
  EXPECT_EQ(game::Father::BoneRunSteps(), 61);
  const float degreesPerRun = 61 * father->runSpeed * 1.2f;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    callbacks = 0;
    StartPrank([this] { father->RunBone(); });
    EXPECT_EQ(father->currentActivity, A::Bone);
    ASSERT_TRUE(StepUntil([this] { return father->currentActivity == A::RunAwayFromDog; }, 15));
    EXPECT_EQ(dog->currentActivity, A::Chasing);
    EXPECT_FLOAT_EQ(dog->agent()->speed, dog->runSpeed);
    ASSERT_TRUE(StepUntil([this] { return dog->currentActivity != A::Chasing; }, 5)) << "the run ends the chase";
    EXPECT_NEAR(father->angle, -degreesPerRun * static_cast<float>(run), 0.01f);
    // The chase over: one bark, and the dog back at its own walking speed.
    EXPECT_NE(dog->currentActivity, A::Chasing);
    EXPECT_FLOAT_EQ(dog->agent()->speed, dog->defaultSpeed);
    ASSERT_TRUE(StepUntil([this] { return callbacks > 0; }, 6));
    StepSeconds(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(dog->agent()->speed, dog->defaultSpeed) << "it walks its routine at its own speed";
    father->SetIsInPrankAction(false);
  }
}

TEST_F(FatherPrankTest, TheFireExtinguisherFlagIsFalseAfterEveryWayOut) {
  struct Case {
    const char* way;
    bool duringSpray;           // the way out comes during the spray, else during the run
    std::function<void()> out;  // empty: the spray plays to its end
    int callbacks;
  };
  const Case cases[] = {
      {"the spray plays to its end", true, {}, 1},
      {"the spray is stopped", true, [this] { father->StopAllRoutines(); }, 0},
      {"the spray is interrupted with a reset", true,
       [this] {
         father->StopAllRoutines();
         father->ResetState();
       },
       0},
      {"another prank takes him during the run", false, [this] { father->SlipBananaPeel(); }, 0},
      {"his walk is redirected to the talk", false, [this] { father->MoveToTalkToMother(1); }, 0},
      {"his walk is sent elsewhere", false,
       [this] {
         father->SetActivity(A::Idle);
         father->MoveTo(father->transform().position());
       },
       0},
      {"he is hidden", true, [this] { father->gameObject().SetActive(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    father->gameObject().SetActive(true);
    callbacks = 0;
    int flamesOut = 0;
    father->OnFireExComplete = [&] { ++flamesOut; };
    father->PrepareForFireExtPrank(A::BurnKitchen);
    EXPECT_LT(glm::distance(father->transform().position(), father->fatherPos()->burnKitchenPos[0].Get()->position()),
              1e-3f);
    StartPrank([this] { father->BurnKitchen(); });
    EXPECT_TRUE(father->IsFireExting);
    if (c.duringSpray) {
      // The spray starts at the second arrival, which clears the two-step toggle.
      ASSERT_TRUE(StepUntil([this] { return father->angryAfter; }, 15));
      ASSERT_TRUE(StepUntil([this] { return !father->angryAfter; }, 2));
      StepSeconds(1);
      EXPECT_TRUE(father->IsFireExting) << "still spraying";
    } else {
      StepFrames(5);
    }
    if (c.out) c.out();
    StepSeconds(c.out ? 0.1 : 2.0);
    EXPECT_FALSE(father->IsFireExting);
    EXPECT_EQ(callbacks, c.callbacks);
    if (!c.out) {
      EXPECT_EQ(flamesOut, 1) << "the flames are out before his angry pose";
    }
    father->OnPrankDoneAction = game::NPC::Action();
    father->gameObject().SetActive(true);
    father->SetIsInPrankAction(false);
    father->StopAllRoutines();
    father->ResetState();
  }
  // The table variant places him at its own start.
  father->PrepareForFireExtPrank(A::BurnTable);
  EXPECT_LT(glm::distance(father->transform().position(), father->fatherPos()->burnTablePos[0].Get()->position()),
            1e-3f);
}

}  // namespace

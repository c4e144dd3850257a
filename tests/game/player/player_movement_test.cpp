#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/layers.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/game/player/player_body.hpp"

namespace {

using player_test::PlayerBodyTest;

class PlayerMovementTest : public PlayerBodyTest {
 protected:
  // The highest the feet rise over `seconds` from where they are now.
  float Rise(double seconds) {
    const float start = pos().y;
    float top = start;
    for (int i = 0; i < static_cast<int>(seconds / test_support::kFrameDt); ++i) {
      StepFrames(1);
      top = std::max(top, pos().y);
    }
    return top - start;
  }
};

TEST_F(PlayerMovementTest, WalksFourMetresASecondAndTheGorillaOnePointThreeTimesFaster) {
  struct Case {
    bool gorilla;
    float metres;
  };
  for (const Case c : {Case{false, 4.f}, Case{true, 5.2f}}) {
    SCOPED_TRACE(c.gorilla);
    player->isGorilla(c.gorilla);
    Place({10.f, 0.f, 0.f}, 180.f);  // facing -Z, away from the wall
    StepSeconds(0.2);
    const glm::vec3 from = pos();
    Stick({0.f, 1.f});
    StepSeconds(1.0);
    Release();
    StepFrames(1);
    const glm::vec3 d = pos() - from;
    EXPECT_NEAR(-d.z, c.metres, 0.1f);
    EXPECT_NEAR(d.x, 0.f, 0.01f);
    EXPECT_NEAR(pos().y, from.y, 0.1f) << "stays on the lawn (within the controller's skin)";
  }
}

TEST_F(PlayerMovementTest, JumpHeightsOfBothFormsAndTheTrampoline) {
  struct Case {
    bool gorilla;
    bool trampoline;
    float metres;
  };
  // v²/2g' with g' = 4 g gives 1.875 m and 3.75 m; stepping at 50 frames a second costs about
  // v × dt / 2 of that (0.12 m and 0.17 m).
  const Case cases[] = {{false, false, 1.875f}, {true, false, 3.75f}, {false, true, 1.875f}, {true, true, 1.875f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.gorilla << c.trampoline);
    player->isGorilla(c.gorilla);
    Place({10.f, 0.f, 0.f});
    StepSeconds(0.3);
    ASSERT_TRUE(movement->isGrounded());
    c.trampoline ? movement->BounceByTrampoline() : movement->Jump();
    EXPECT_TRUE(movement->isJumping);
    const float rise = Rise(1.2);
    EXPECT_LT(rise, c.metres);
    EXPECT_GT(rise, c.metres - 0.2f);
    EXPECT_FALSE(movement->isJumping) << "landed";
    EXPECT_TRUE(movement->isGrounded());
  }
}

TEST_F(PlayerMovementTest, TheGorillaSlamsAfterAFallOfHalfAMetreAndTheMonkeyNever) {
  struct Case {
    bool gorilla;
    float height;
    bool slams;
  };
  // The landing is seen at the frame after the touch, a frame of gravity later: a fall of about
  // 0.3 m already lands faster than 6 m/s.
  const Case cases[] = {{true, 0.12f, false}, {true, 0.6f, true}, {false, 1.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.gorilla << " " << c.height);
    player->isGorilla(c.gorilla);
    engine::animation::Animator* animator = movement->playerAnimation()->animator();
    Place({10.f, c.height, 0.f});
    animator->ResetTrigger("Slam");
    bool slammed = false;
    for (int i = 0; i < 40; ++i) {
      StepFrames(1);
      slammed = slammed || animator->IsTriggerSet("Slam") || animator->currentStateName() == "Slam";
    }
    EXPECT_EQ(slammed, c.slams);
  }
}

TEST_F(PlayerMovementTest, PushesAndKnockOffs) {
  Place({10.f, 0.f, 0.f});
  StepSeconds(0.3);
  movement->BePushed({1.f, 0.f, 0.f}, game::Player::kHitPush);
  EXPECT_NEAR(movement->playerVelocity.y, 2.62f, 0.01f);
  EXPECT_TRUE(movement->beingPushed);
  Stick({0.f, 1.f});  // the stick has no say until the landing
  const glm::vec3 from = pos();
  StepSeconds(0.1);
  EXPECT_NEAR((pos() - from).x, 0.4f, 0.03f);
  EXPECT_NEAR((pos() - from).z, 0.f, 0.01f);
  Release();
  StepSeconds(0.5);
  EXPECT_FALSE(movement->beingPushed);

  // Knocked off a wall: away from it at 3.13 m/s up.
  Place({0.f, 0.f, 0.f});
  Stick({0.f, 1.f});
  StepSeconds(0.3);
  ASSERT_TRUE(movement->isClimbing());
  movement->BeHittedWhileClimb();
  EXPECT_FALSE(movement->isClimbing());
  EXPECT_NEAR(movement->playerVelocity.y, 3.13f, 0.01f);
  EXPECT_NEAR(movement->forceDirection.z, -1.f, 1e-3f);
  EXPECT_TRUE(movement->isWallJumping);
  Release();
}

TEST_F(PlayerMovementTest, TheGroundCheckFollowsWhatIsUnderTheFeetStandingStill) {
  // The player stands still on something of the ground layer for a while; each case then does
  // something to it for some frames and says whether the player is grounded at the end and how
  // far the feet went down.
  struct Case {
    const char* name;
    float top;  // m, where the feet stand at first
    std::function<engine::GameObject*(float x)> build;
    std::function<void(engine::GameObject*, int frame)> each;
    int frames;
    bool grounded;
    float drop;  // m
  };
  const auto step = [this](float x) { return Box("Bậc", "Ground", {x, 0.15f, 0.f}, {2.f, 0.3f, 2.f}); };
  const auto platform = [this](float x) {
    engine::GameObject* go = Box("Bục", "Ground", {x, 1.f, 0.f}, {2.f, 0.2f, 2.f});
    go->AddComponent<engine::physics::Rigidbody>()->isKinematic = true;
    return go;
  };
  const auto nothing = [](engine::GameObject*, int) {};
  const Case cases[] = {
      {"on a step", 0.3f, step, nothing, 30, true, 0.f},
      {"on a step taken away", 0.3f, step,
       [this](engine::GameObject* go, int frame) {
         if (frame == 0) world.Destroy(go);
       },
       3, false, 0.f},
      {"on a 20 degree slope", 0.5f,
       [this](float x) {
         engine::GameObject* go = Box("Dốc", "Ground", {x, 0.f, 0.f}, {3.f, 0.2f, 6.f});
         go->transform().SetEulerAngles({20.f, 0.f, 0.f});
         return go;
       },
       nothing, 30, true, 0.f},
      {"on a platform moved out from under it", 1.1f, platform,
       [](engine::GameObject* go, int frame) {
         if (frame == 0) go->transform().SetPosition(go->transform().position() + glm::vec3(0.f, 0.f, 5.f));
       },
       1, false, 0.f},
      {"on a platform sinking a centimetre a frame", 1.1f, platform,
       [](engine::GameObject* go, int) {
         go->transform().SetPosition(go->transform().position() - glm::vec3(0.f, 0.01f, 0.f));
       },
       30, true, 0.22f},  // a skin behind the platform's 0.3 m
  };
  float x = 20.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 10.f;
    engine::GameObject* thing = c.build(x);
    Place({x, c.top, 0.f});
    StepSeconds(0.5);
    ASSERT_TRUE(movement->isGrounded());
    const float start = pos().y;
    for (int frame = 0; frame < c.frames; ++frame) {
      c.each(thing, frame);
      StepFrames(1);
    }
    EXPECT_EQ(movement->isGrounded(), c.grounded);
    if (c.grounded) {
      EXPECT_NEAR(start - pos().y, c.drop, 0.03f);
    }
  }
}

TEST_F(PlayerMovementTest, ClimbingStartsFacingAWallVaultsAtTheTopAndDropsNearTheGround) {
  Place({0.f, 0.f, 0.f});  // the wall's face is 1 m ahead
  Stick({0.f, 0.2f});      // too gentle to start a climb
  StepSeconds(0.2);
  EXPECT_FALSE(movement->isClimbing());
  Stick({0.f, 1.f});
  StepFrames(1);
  ASSERT_TRUE(movement->isClimbing());
  EXPECT_NEAR(movement->climbNormal.z, -1.f, 1e-3f);
  EXPECT_NEAR(pos().z, 1.f - movement->desiredClimbDistance, 0.05f) << "placed off the wall";

  // Up at 2 m/s until the top test clears the 2 m wall, then over it.
  const float y0 = pos().y;
  StepSeconds(0.25);
  EXPECT_NEAR(pos().y - y0, 0.5f, 0.06f);
  bool vaulted = false;
  for (int i = 0; i < 100 && !vaulted; ++i) {
    StepFrames(1);
    vaulted = !movement->isClimbing() && movement->beingPushed;
  }
  ASSERT_TRUE(vaulted);
  EXPECT_GT(movement->playerVelocity.y, 6.f) << "7.67 m/s less a frame of gravity";
  EXPECT_GT(pos().y, 2.f - 1.3f);
  Release();
  StepSeconds(2);

  // Back on the lawn at the wall: climb a little, then pull back near the ground.
  Place({0.f, 0.f, 0.f});
  Stick({0.f, 1.f});
  StepSeconds(0.1);
  ASSERT_TRUE(movement->isClimbing());
  Stick({0.f, -1.f});
  StepFrames(3);
  EXPECT_FALSE(movement->isClimbing());
  Release();
}

TEST_F(PlayerMovementTest, TurningBeyondSixtyFiveDegreesLetsGoOnlyWithTheStickPushed) {
  struct Case {
    float yaw;
    glm::vec2 stick;
    bool holds;
  };
  const Case cases[] = {{60.f, {0.f, 1.f}, true}, {66.f, {0.f, 1.f}, false}, {120.f, {0.f, 0.f}, true}};
  movement->climbEnterDistance = 2.f;  // the wall rays reach the wall at every angle tried
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    Place({0.f, 0.f, 0.f});
    Stick({0.f, 1.f});
    StepSeconds(0.1);
    ASSERT_TRUE(movement->isClimbing());
    player->cameraPitch->SetYaw(c.yaw);
    player->cameraPitch->Apply();
    c.stick == glm::vec2(0.f) ? Release() : Stick(c.stick);
    StepFrames(2);
    EXPECT_EQ(movement->isClimbing(), c.holds);
    Release();
    player->cameraPitch->SetYaw(180.f);
    StepSeconds(1.5);
  }
}

TEST_F(PlayerMovementTest, FootstepsFollowTheStickTheGroundAndTheWater) {
  Place({10.f, 0.f, 0.f}, 180.f);
  StepSeconds(0.2);
  EXPECT_FALSE(movement->isWalkAudioPlaying());
  Stick({0.f, 1.f});
  StepFrames(1);
  EXPECT_TRUE(movement->isWalkAudioPlaying());
  movement->Jump();
  StepFrames(1);
  EXPECT_FALSE(movement->isWalkAudioPlaying()) << "in the air";
  StepSeconds(1.2);
  EXPECT_TRUE(movement->isWalkAudioPlaying()) << "landed while moving";
  movement->Swim(true);
  EXPECT_FALSE(movement->isWalkAudioPlaying());
  EXPECT_TRUE(movement->playerAnimation()->animator()->GetBool("Swim"));
  movement->Swim(false);
  EXPECT_TRUE(movement->isWalkAudioPlaying());
  Release();
  StepFrames(1);
  EXPECT_FALSE(movement->isWalkAudioPlaying());
}

}  // namespace

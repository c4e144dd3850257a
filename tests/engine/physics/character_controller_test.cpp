/*
 * Moves a capsule character through small physics scenes and checks where its feet end up, whether
 * it is grounded and which sides it touched. WalkScene builds the surroundings and lets the player
 * settle on the floor; tests then drive it with many short moves, as a game would frame by frame.
 * Table cases build a new scene each time, since walks and changes leave their mark on it. Changes
 * to colliders need a physics step or a transform sync before the next move.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

// A floor with a wall along x = 2 and a 0.2 m step from z = 3 on; the player starts at the origin.
struct WalkScene : PhysicsScene {
  GameObject* player = nullptr;
  ph::CharacterController* cc = nullptr;
  // Faces the cases rely on: the wall's at x = 2, the step's at z = 3 with its top at 0.2, the
  // ledge's at x = -4 with its top at 0.5. The player starts 0.2 m up and has to settle before a
  // test reads its position.
  WalkScene() {
    Floor();
    Box("Wall", {2.5f, 1.5f, 0}, {1, 3, 20});
    Box("Step", {0, 0.1f, 5}, {3, 0.2f, 4});
    Box("Ledge", {-5, 0.25f, 0}, {2, 0.5f, 2});
    player = world.CreateGameObject("Player");
    player->transform().SetPosition({0, 0.2f, 0});
    cc = player->AddComponent<ph::CharacterController>();
    cc->center = {0, 0.9f, 0};  // the capsule's foot at the object's origin
    cc->radius = 0.3f;
    cc->height = 1.8f;
    Settle();
  }
  void Settle() {
    // Asks for 1 m of fall in total, more than the starting height, so the player ends up resting
    // on what is below.
    for (int i = 0; i < 10; ++i) cc->Move({0, -0.1f, 0});
  }
  // Walks `distance` along `dir` in 5 cm moves, with a little gravity each time.
  void Walk(glm::vec3 dir, float distance) {
    // The direction may have any length except zero, which cannot be normalized. The small
    // downward part keeps the player in touch with the ground, without which it would not follow a
    // drop or report being grounded.
    const glm::vec3 step = glm::normalize(dir) * 0.05f;
    for (float d = 0; d < distance; d += 0.05f) cc->Move(step + glm::vec3(0, -0.02f, 0));
  }
  // The capsule's centre is half its height above the object's origin, so the object's position is
  // where the feet are.
  glm::vec3 Feet() const { return player->transform().position(); }
};

TEST(CharacterControllerTest, StandsOnTheFloorAfterFallingOntoIt) {
  WalkScene s;
  EXPECT_TRUE(s.cc->isGrounded());
  // Resting a skin above the floor.
  EXPECT_NEAR(s.Feet().y, s.cc->skinWidth, 0.01f);
  s.cc->Move({0, 1, 0});
  EXPECT_FALSE(s.cc->isGrounded());
  EXPECT_NEAR(s.Feet().y, 1.f + s.cc->skinWidth, 0.01f);
}

TEST(CharacterControllerTest, MovesAsTheWorldAllows) {
  struct Case {
    const char* name;
    std::function<void(WalkScene&)> walk;
    std::function<void(WalkScene&)> check;
  };
  const Case cases[] = {
      {"walks the whole way over open floor",
       [](WalkScene& s) {
         s.Walk({-1, 0, -1}, 2.f);
       },
       [](WalkScene& s) {
         // 2 m along the diagonal is 1.41 m on either axis. The tolerance leaves room for one
         // extra 5 cm move from rounding in the loop.
         EXPECT_NEAR(s.Feet().x, -std::sqrt(2.f), 0.06f);
         EXPECT_NEAR(s.Feet().z, -std::sqrt(2.f), 0.06f);
         EXPECT_TRUE(s.cc->isGrounded());
       }},
      {"slides along a wall met at an angle",
       [](WalkScene& s) {
         // Unhindered this would reach 2.83 m on both axes; the wall holds x near 1.7 while z must
         // keep most of its way.
         s.Walk({1, 0, 1}, 4.f);
       },
       [](WalkScene& s) {
         // Stopped a radius and a skin from the wall's face at x = 2, still gliding along z.
         EXPECT_NEAR(s.Feet().x, 2.f - 0.3f - s.cc->skinWidth, 0.02f);
         EXPECT_GT(s.Feet().z, 2.5f);
         EXPECT_TRUE(s.cc->collisionFlags() & ph::CollisionFlags::Sides);
       }},
      {"climbs a step lower than the step offset",
       [](WalkScene& s) {
         s.Walk({0, 0, 1}, 4.f);
       },
       [](WalkScene& s) {
         EXPECT_GT(s.Feet().z, 3.5f);
         EXPECT_NEAR(s.Feet().y, 0.2f + s.cc->skinWidth, 0.02f);
         EXPECT_TRUE(s.cc->isGrounded());
       }},
      {"stops at a ledge higher than the step offset",
       [](WalkScene& s) {
         s.Walk({-1, 0, 0}, 4.f);
       },
       [](WalkScene& s) {
         // Up against the face at x = -4, within a skin of it, still on the floor.
         EXPECT_GT(s.Feet().x, -4.f + 0.3f);
         EXPECT_LT(s.Feet().x, -4.f + 0.3f + s.cc->skinWidth + 0.01f);
         EXPECT_NEAR(s.Feet().y, s.cc->skinWidth, 0.02f);
         EXPECT_TRUE(s.cc->collisionFlags() & ph::CollisionFlags::Sides);
       }},
      {"does not climb with a zero step offset",
       [](WalkScene& s) {
         // The same walk as onto the step above, so the step offset alone makes the difference.
         s.cc->stepOffset = 0.f;
         s.Walk({0, 0, 1}, 4.f);
       },
       [](WalkScene& s) {
         EXPECT_LT(s.Feet().z, 3.f);
         EXPECT_NEAR(s.Feet().y, s.cc->skinWidth, 0.02f);
       }},
      {"walks off the floor's edge and falls",
       [](WalkScene& s) {
         s.player->transform().SetPosition({0, 0.1f, -19.5f});
         // The player was put down 0.1 m up, so it first has to land before it walks from z =
         // -19.5 to -21.
         s.Settle();
         s.Walk({0, 0, -1}, 1.5f);
         for (int i = 0; i < 5; ++i) s.cc->Move({0, -0.1f, 0});
       },
       [](WalkScene& s) {
         EXPECT_LT(s.Feet().y, -0.2f);
         EXPECT_FALSE(s.cc->isGrounded());
       }},
      {"does nothing while disabled",
       [](WalkScene& s) {
         s.cc->SetEnabled(false);
         // Checked here, during the walk, because the returned flags are gone by the time the
         // check runs.
         EXPECT_EQ(s.cc->Move({1, 0, 0}), ph::CollisionFlags::None);
       },
       [](WalkScene& s) { EXPECT_NEAR(s.Feet().x, 0.f, 1e-6f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkScene s;
    c.walk(s);
    c.check(s);
  }
}

TEST(CharacterControllerTest, StandingStillItIsPushedOutOfWhatComesIntoIt) {
  // The player stands on a lift at the origin, moved a little down each frame as by gravity,
  // between a pillar and a kinematic cart's post that stand just clear of it at two corners;
  // each case changes the world around it and says where its feet end up.
  struct Case {
    const char* name;
    std::function<void(WalkScene&)> change;
    glm::vec3 min, max;  // m, the feet
  };
  // Feet at rest: a skin above the lift's top, which is at y = 0.
  const glm::vec3 still(0.f, 0.08f, 0.f), near(0.01f);
  const Case cases[] = {
      {"nothing changed", [](WalkScene&) {}, still - near, still + near},
      {"the lift rose 20 cm",
       [](WalkScene& s) {
         s.world.Find("Lift")->transform().SetPosition({0, 0.15f, 0});
         s.Steps(1);
       },
       {-0.01f, 0.18f, -0.01f}, {0.01f, 0.3f, 0.01f}},
      {"the lift's box grew 20 cm taller",
       [](WalkScene& s) {
         // The box grows about its centre, so 0.4 m more height lifts the top by 0.2 m, as far as
         // in the case before.
         s.world.Find("Lift")->GetComponent<ph::BoxCollider>()->size = {2, 0.9f, 2};
         s.Steps(1);
       },
       {-0.01f, 0.18f, -0.01f}, {0.01f, 0.3f, 0.01f}},
      {"the pillar moved in, read through SyncTransforms",
       [](WalkScene& s) {
         // The pillar's near corner goes from 0.22 to 0.15 on x and z, so from 0.31 m to 0.21 m
         // away, inside the 0.3 m radius. The player must give way toward -x and -z without being
         // lifted.
         s.world.Find("Pillar")->transform().SetPosition({0.25f, 1, 0.25f});
         s.physics->SyncTransforms();
       },
       {-0.2f, 0.07f, -0.2f}, {-0.02f, 0.09f, -0.02f}},
      {"the post slid in on its cart",
       [](WalkScene& s) {
         // Moves the child and leaves the cart where it is. The post ends at (0.25, 1, -0.25), the
         // pillar case mirrored in z, so the push goes toward +z.
         s.world.Find("Post")->transform().SetLocalPosition({-0.07f, 1, 0.07f});
         s.Steps(1);
       },
       {-0.2f, 0.07f, 0.02f}, {-0.02f, 0.09f, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkScene s;
    GameObject* lift = s.Box("Lift", {0, -0.05f, 0}, {2, 0.5f, 2});
    lift->GetComponent<ph::BoxCollider>()->center = {0, -0.2f, 0};  // top at 0
    s.Box("Pillar", {0.32f, 1, 0.32f}, {0.2f, 2, 0.2f});
    GameObject* cart = s.world.CreateGameObject("Cart");
    cart->transform().SetPosition({0.32f, 0, -0.32f});
    s.Body(cart)->isKinematic = true;
    s.Box("Post", {0, 0, 0}, {0.2f, 2, 0.2f})->transform().SetParent(&cart->transform(), false);
    s.world.Find("Post")->transform().SetLocalPosition({0, 1, 0});
    // A second collider on the same cart, at (1.32, 1, -1.32) and well clear of the player.
    s.Box("Wheel", {0, 0, 0}, {0.2f, 0.2f, 0.2f})->transform().SetParent(&cart->transform(), false);
    s.world.Find("Wheel")->transform().SetLocalPosition({1, 1, -1});
    s.Steps(1);
    s.Settle();
    for (int i = 0; i < 5; ++i) s.cc->Move({0, -0.02f, 0});
    c.change(s);
    // The same moves as before the change, with no sideways part: any shift in x or z comes from
    // being pushed out.
    for (int i = 0; i < 5; ++i) s.cc->Move({0, -0.02f, 0});
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(s.Feet()[axis], c.min[axis]) << "axis " << axis;
      EXPECT_LE(s.Feet()[axis], c.max[axis]) << "axis " << axis;
    }
  }
}

TEST(CharacterControllerTest, DoesNotStepUpSlopesTooSteepToWalk) {
  for (float degrees : {20.f, 60.f}) {
    SCOPED_TRACE(degrees);
    WalkScene s;
    GameObject* ramp = s.Box("Ramp", {0, 0, -3}, {3, 0.2f, 10});
    // A positive turn about x raises the ramp toward -z, the way the player walks. Its middle lies
    // at floor height, so the slope comes out of the floor near z = -3.
    ramp->transform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
    s.Walk({0, 0, -1}, 6.f);
    // The controller's own limit decides which result is expected.
    if (degrees < s.cc->slopeLimit) {
      EXPECT_GT(s.Feet().y, 0.8f);
    } else {
      EXPECT_LT(s.Feet().y, 0.35f);
    }
  }
}

TEST(CharacterControllerTest, TriggersSeeTheControllerAndBodiesCannotPushIt) {
  WalkScene s;
  GameObject* zone = s.Box("Indoor", {0, 1, -3}, {2, 2, 2});
  zone->GetComponent<ph::BoxCollider>()->isTrigger = true;
  EventLog* log = s.Log(s.player);
  s.Walk({0, 0, -1}, 3.f);
  // The moves alone do not settle it: the log is read after a step, and must hold a single enter
  // event. The walk ends at z = -3, in the middle of the zone, which did not block it.
  s.Steps(1);
  EXPECT_EQ(Joined(log->events), "trigger+ Indoor");

  const glm::vec3 before = s.Feet();
  GameObject* ball = s.Ball("Ball", before + glm::vec3(0, 1, 2), 0.2f);
  // Thrown from 2 m away straight at the player, it arrives well within the 20 steps. It must stay
  // on its own side while the feet hold still to a tenth of a millimetre.
  s.Body(ball, 5.f)->SetVelocity({0, 0, -10});
  s.Steps(20);
  EXPECT_NEAR(glm::length(s.Feet() - before), 0.f, 1e-4f);
  EXPECT_GT(ball->transform().position().z, before.z);
}

}  // namespace
}  // namespace physics_test

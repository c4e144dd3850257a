#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

TEST_F(PhysicsFixture, ForceModesChangeVelocityByTheirRules) {
  struct Case {
    ph::ForceMode mode;
    float expectedSpeed;  // m/s after one step of 0.02 s, mass 2, push of 10 along +X
  };
  const Case cases[] = {
      {ph::ForceMode::Force, 10.f / 2.f * 0.02f},
      {ph::ForceMode::Acceleration, 10.f * 0.02f},
      {ph::ForceMode::Impulse, 10.f / 2.f},
      {ph::ForceMode::VelocityChange, 10.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* go = Ball("Ball", {0, 10, 0}, 0.5f);
    ph::Rigidbody* rb = Body(go, 2.f);
    rb->useGravity = false;
    rb->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
    world.Destroy(go);
    Steps(1);
  }
}

TEST_F(PhysicsFixture, AnImpulseAtAPointSpinsTheBody) {
  GameObject* go = Box("Plank", {0, 10, 0}, {2, 0.2f, 0.2f});
  ph::Rigidbody* rb = Body(go);
  rb->useGravity = false;
  rb->AddForceAtPosition({0, 0, 1}, {1, 10, 0}, ph::ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(rb->velocity().z, 1.f, 1e-4f);
  EXPECT_LT(rb->angularVelocity().y, -0.5f);  // pushed +Z at +X: turns clockwise seen from above
}

TEST_F(PhysicsFixture, DynamicBodiesWriteBackAndTeleportsKeepVelocity) {
  GameObject* go = Ball("Ball", {0, 10, 0}, 0.5f);
  ph::Rigidbody* rb = Body(go);
  Seconds(1);
  // Free fall, integrated step by step.
  EXPECT_NEAR(go->transform().position().y, 10.f - 0.5f * 9.81f, 0.15f);
  const float falling = rb->velocity().y;
  EXPECT_NEAR(falling, -9.81f, 0.05f);
  go->transform().SetPosition({3, 20, 0});
  Steps(1);
  EXPECT_NEAR(go->transform().position().x, 3.f, 1e-4f);
  EXPECT_NEAR(go->transform().position().y, 20.f + (falling - 9.81f * 0.02f) * 0.02f, 1e-3f);
  // MoveBy adds its shift to the fall instead of replacing it.
  const float before = go->transform().position().y;
  rb->MoveBy({0, 1, 0});
  Steps(1);
  EXPECT_NEAR(go->transform().position().y, before + 1.f + rb->velocity().y * 0.02f, 2e-3f);
}

TEST_F(PhysicsFixture, SwitchesTakeEffectAtOnce) {
  GameObject* go = Ball("Ball", {0, 10, 0}, 0.5f);
  ph::Rigidbody* rb = Body(go);
  rb->isKinematic = true;
  Seconds(0.5);
  EXPECT_FLOAT_EQ(go->transform().position().y, 10.f);  // kinematic: gravity does not act
  rb->AddForce({0, 0, 5}, ph::ForceMode::Impulse);      // and forces are ignored
  Steps(1);
  EXPECT_FLOAT_EQ(go->transform().position().z, 0.f);
  // A throw: kinematic off and the impulse in the same call sequence.
  rb->isKinematic = false;
  rb->useGravity = false;
  rb->AddForce({0, 0, 5}, ph::ForceMode::Impulse);
  Steps(5);
  EXPECT_NEAR(rb->velocity().z, 5.f, 1e-4f);
  EXPECT_NEAR(go->transform().position().y, 10.f, 1e-4f);
  rb->constraints = ph::RigidbodyConstraints::FreezePositionZ;
  rb->useGravity = true;
  Steps(5);
  EXPECT_NEAR(rb->velocity().z, 0.f, 1e-5f);
  EXPECT_LT(rb->velocity().y, -0.5f);
}

TEST(RigidbodySettingsTest, ASettingWrittenBetweenStepsReachesTheNextStep) {
  // A ball floating without gravity above a floor for a while, read only through its Transform;
  // each case writes settings between two steps and says how far it has fallen half a second on.
  struct Case {
    const char* name;
    std::function<void(ph::Rigidbody&)> write;
    float minDrop, maxDrop;  // m
  };
  const Case cases[] = {
      {"gravity on", [](ph::Rigidbody& rb) { rb.useGravity = true; }, 1.f, 1.4f},
      {"gravity on, made kinematic",
       [](ph::Rigidbody& rb) {
         rb.useGravity = true;
         rb.isKinematic = true;
       },
       0.f, 0.f},
      {"gravity on, height frozen",
       [](ph::Rigidbody& rb) {
         rb.useGravity = true;
         rb.constraints = ph::RigidbodyConstraints::FreezePositionY;
       },
       0.f, 0.f},
      {"gravity on, heavy drag",
       [](ph::Rigidbody& rb) {
         rb.useGravity = true;
         rb.drag = 50.f;
       },
       0.05f, 0.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    GameObject* go = s.Ball("Ball", {0, 10, 0}, 0.5f);
    ph::Rigidbody* rb = s.Body(go);
    rb->useGravity = false;
    s.Steps(5);
    c.write(*rb);
    s.Seconds(0.5);
    const float drop = 10.f - go->transform().position().y;
    EXPECT_GE(drop, c.minDrop - 1e-5f);
    EXPECT_LE(drop, c.maxDrop + 1e-5f);
  }
}

TEST(RigidbodySettingsTest, AFreezeWrittenAloneStopsAFallingBody) {
  // Only the constraints change: nothing else written alongside makes the settings go in again.
  PhysicsScene s;
  GameObject* go = s.Ball("Ball", {0, 10, 0}, 0.5f);
  ph::Rigidbody* rb = s.Body(go);
  s.Steps(5);
  const float y = go->transform().position().y;
  ASSERT_LT(y, 10.f);
  rb->constraints = ph::RigidbodyConstraints::FreezePositionY;
  s.Seconds(0.5);
  EXPECT_NEAR(go->transform().position().y, y, 1e-5f);
}

TEST_F(PhysicsFixture, DragSlowsABodyDown) {
  GameObject* go = Ball("Ball", {0, 10, 0}, 0.5f);
  ph::Rigidbody* rb = Body(go);
  rb->useGravity = false;
  rb->drag = 1.f;
  rb->SetVelocity({10, 0, 0});
  Seconds(1);
  // Each step takes drag × dt of the speed: 10 × 0.98^50.
  EXPECT_NEAR(rb->velocity().x, 10.f * std::pow(0.98f, 50.f), 0.05f);
}

TEST_F(PhysicsFixture, AKinematicMovePushesADynamicBody) {
  Floor();
  GameObject* crate = Box("Crate", {1, 0.5f, 0}, {1, 1, 1});
  Body(crate);
  GameObject* pusher = Box("Pusher", {-1, 0.5f, 0}, {1, 1, 1});
  ph::Rigidbody* arm = Body(pusher);
  arm->isKinematic = true;
  Seconds(0.5);
  for (int i = 0; i < 50; ++i) {
    arm->MovePosition(pusher->transform().position() + glm::vec3(0.04f, 0, 0));  // 2 m/s
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.f, 1e-3f);
  EXPECT_GT(crate->transform().position().x, 1.9f);
}

TEST_F(PhysicsFixture, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  for (auto mode : {ph::CollisionDetectionMode::Discrete, ph::CollisionDetectionMode::ContinuousDynamic}) {
    PhysicsScene s;
    s.Box("Pane", {0, 5, 0}, {4, 4, 0.05f});
    GameObject* shot = s.Ball("Shot", {0, 5, -3}, 0.05f);
    ph::Rigidbody* rb = s.Body(shot, 0.1f);
    rb->useGravity = false;
    rb->collisionDetectionMode = mode;
    rb->SetVelocity({0, 0, 300});  // 6 m per step
    s.Steps(3);
    if (mode == ph::CollisionDetectionMode::Discrete) {
      EXPECT_GT(shot->transform().position().z, 1.f) << "a discrete body this fast goes through";
    } else {
      EXPECT_LT(shot->transform().position().z, 0.f) << "a continuous one is stopped";
    }
  }
}

TEST_F(PhysicsFixture, RestingBodiesFallAsleepAndWakeWhenTheirSupportGoes) {
  GameObject* floor = Floor();
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  ph::Rigidbody* rb = Body(crate);
  Seconds(4);
  EXPECT_TRUE(rb->IsSleeping());
  floor->SetActive(false);
  Seconds(0.5);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_LT(crate->transform().position().y, 0.f);
}

TEST_F(PhysicsFixture, TheCentreOfMassFollowsTheColliders) {
  // A pivot at the foot of a tall box: the box turns about its middle.
  GameObject* go = world.CreateGameObject("Post");
  go->transform().SetPosition({0, 5, 0});
  auto* box = go->AddComponent<ph::BoxCollider>();
  box->size = {0.2f, 2, 0.2f};
  box->center = {0, 1, 0};
  ph::Rigidbody* rb = Body(go);
  rb->useGravity = false;
  EXPECT_NEAR(rb->worldCenterOfMass().y, 6.f, 1e-4f);
  rb->SetAngularVelocity({0, 0, 3.14159f});
  Seconds(1);  // half a turn
  EXPECT_NEAR(go->transform().position().y, 7.f, 0.05f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 6.f, 1e-3f);
}

}  // namespace
}  // namespace physics_test

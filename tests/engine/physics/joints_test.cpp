/*
 * Checks joints by where the bodies hanging from them end up. Each test adds a joint component,
 * sets its fields before the next step, lets time pass and compares positions with simple
 * mechanics. None of the scenes has a floor, so a weight that is not held falls freely.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

struct JointTest : PhysicsFixture {
  GameObject* Weight(const char* name, glm::vec3 at) {
    GameObject* go = Box(name, at, {0.4f, 0.4f, 0.4f});
    Body(go);
    return go;
  }
};

TEST_F(JointTest, AFixedJointHoldsUntilItIsDestroyed) {
  GameObject* lamp = Weight("Lamp", {0, 5, 0});
  // With no connected body set, the joint holds the lamp to its place in the world.
  auto* joint = lamp->AddComponent<ph::FixedJoint>();
  Seconds(1);
  EXPECT_NEAR(lamp->transform().position().y, 5.f, 0.01f);
  world.Destroy(joint);
  Seconds(0.5);
  // Free fall for 0.5 s covers about 1.23 m, which leaves the lamp near 3.77.
  EXPECT_LT(lamp->transform().position().y, 4.f);
}

TEST_F(JointTest, AJointTakesTheConnectedBodySetRightAfterAddingIt) {
  GameObject* hook = Weight("Hook", {0, 5, 0});
  hook->GetComponent<ph::Rigidbody>()->isKinematic = true;
  GameObject* load = Weight("Load", {0, 4, 0});
  auto* joint = load->AddComponent<ph::FixedJoint>();
  // Set after the component is added but before any step, so the joint has to pick it up by the
  // first step.
  joint->connectedBody = hook->GetComponent<ph::Rigidbody>();
  Seconds(1);
  EXPECT_NEAR(load->transform().position().y, 4.f, 0.01f);
  // The hook carries it along.
  hook->transform().SetPosition({2, 5, 0});
  Seconds(1);
  EXPECT_NEAR(load->transform().position().x, 2.f, 0.05f);
  EXPECT_NEAR(load->transform().position().y, 4.f, 0.05f);
}

TEST_F(JointTest, AHingeSwingsAboutItsAxisOnly) {
  GameObject* door = Weight("Door", {1, 5, 0});
  door->GetComponent<ph::Rigidbody>()->angularDrag = 0.f;
  auto* hinge = door->AddComponent<ph::HingeJoint>();
  // Puts the pivot at (0, 5, 0), the centre of the circle checked below.
  hinge->anchor = {-1, 0, 0};  // 1 m to the left
  hinge->axis = {0, 0, 1};
  float lowest = 5.f;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    const glm::vec3 p = door->transform().position();
    ASSERT_NEAR(glm::length(p - glm::vec3(0, 5, 0)), 1.f, 0.02f) << "step " << i;
    ASSERT_NEAR(p.z, 0.f, 1e-3f);
    lowest = std::min(lowest, p.y);
  }
  EXPECT_LT(lowest, 4.05f);  // it swung through the bottom of its circle
}

TEST_F(JointTest, ASpringPullsBackToItsLength) {
  GameObject* bob = Weight("Bob", {0, 5, 0});
  auto* spring = bob->AddComponent<ph::SpringJoint>();
  spring->spring = 200.f;
  // Without damping the bob would keep bouncing and not settle within the 3 s.
  spring->damper = 5.f;
  Steps(1);
  EXPECT_NEAR(spring->connectedAnchor.y, 5.f, 1e-4f);  // configured where the anchor was
  Seconds(3);
  // Hangs where the spring carries its weight: 9.81 N over 200 N/m.
  EXPECT_NEAR(bob->transform().position().y, 5.f - 9.81f / 200.f, 0.01f);
}

TEST_F(JointTest, AMassScaleMakesAHangingBodyPullItsHolderLess) {
  // A weightless holder carrying a falling load: the scale decides who gives way in the joint.
  auto sink = [](float massScale) {
    // Each call builds its own scene, so the two runs differ only in the mass scale.
    PhysicsScene s;
    GameObject* holder = s.Box("Holder", {0, 10, 0}, {0.3f, 0.3f, 0.3f});
    s.Body(holder)->useGravity = false;
    GameObject* load = s.Box("Load", {0, 9, 0}, {0.3f, 0.3f, 0.3f});
    s.Body(load);
    auto* joint = load->AddComponent<ph::FixedJoint>();
    joint->connectedBody = holder->GetComponent<ph::Rigidbody>();
    joint->massScale = massScale;
    s.Seconds(0.5);
    return 10.f - holder->transform().position().y;
  };
  const float even = sink(1.f);
  const float scaled = sink(20.f);
  EXPECT_NEAR(even, 0.5f * 0.5f * 9.81f * 0.25f, 0.1f);  // the pair falls at g / 2
  // The even pair sinks about 0.61 m, so the scaled holder may sink no more than about 0.12 m.
  EXPECT_LT(scaled, even / 5.f);
}

TEST_F(JointTest, AJointToABodyThatGoesInactiveWaitsForItsReturn) {
  GameObject* balloon = Weight("Balloon", {0, 6, 0});
  balloon->GetComponent<ph::Rigidbody>()->isKinematic = true;
  GameObject* toy = Weight("Toy", {0, 5, 0});
  auto* hinge = toy->AddComponent<ph::HingeJoint>();
  hinge->connectedBody = balloon->GetComponent<ph::Rigidbody>();
  Seconds(0.5);
  EXPECT_NEAR(toy->transform().position().y, 5.f, 0.02f);
  // With its holder inactive the hinge must stop carrying the toy, which then drops about 1.23 m
  // in 0.5 s.
  balloon->SetActive(false);  // back to its pool
  Seconds(0.5);
  EXPECT_LT(toy->transform().position().y, 4.f);
}

}  // namespace
}  // namespace physics_test

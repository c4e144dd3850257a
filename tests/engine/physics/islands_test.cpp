#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

struct IslandTest : PhysicsFixture {
  // A pendulum of `links` boxes hanging from `top`, each hinged 1 m above its centre.
  std::vector<GameObject*> Pendulum(const std::string& name, glm::vec3 top, int links) {
    std::vector<GameObject*> chain;
    for (int i = 0; i < links; ++i) {
      GameObject* link = Box(name + std::to_string(i), top + glm::vec3(1.f + i, 0, 0), {0.3f, 0.3f, 0.3f});
      Body(link)->angularDrag = 0.f;
      auto* hinge = link->AddComponent<ph::HingeJoint>();
      hinge->anchor = {-1, 0, 0};
      hinge->axis = {0, 0, 1};
      if (!chain.empty()) hinge->connectedBody = chain.back()->GetComponent<ph::Rigidbody>();
      chain.push_back(link);
    }
    return chain;
  }
};

TEST_F(IslandTest, JointsHoldInEveryIslandWhenTheIslandsFillMoreThanOneSolverBatch) {
  // Pendulums among many boxes landing at once, each box an island with a contact of its own:
  // more islands than one batch of the solver holds, the pendulums' islands before, between and
  // after the boxes'.
  Floor();
  const std::vector<glm::vec3> tops = {{-20, 12, -10}, {-20, 12, 0}, {-20, 12, 10}};
  std::vector<std::vector<GameObject*>> pendulums;
  pendulums.push_back(Pendulum("First", tops[0], 3));
  for (int i = 0; i < 150; ++i) {
    Body(Box("Crate" + std::to_string(i), {-15.f + (i % 15) * 2.f, 0.3f, -12.f + (i / 15) * 2.5f}, {0.5f, 0.5f, 0.5f}));
    if (i == 75) pendulums.push_back(Pendulum("Middle", tops[1], 3));
  }
  pendulums.push_back(Pendulum("Last", tops[2], 3));
  for (int step = 0; step < 50; ++step) {
    Steps(1);
    for (size_t c = 0; c < pendulums.size(); ++c) {
      glm::vec3 pivot = tops[c];
      for (GameObject* link : pendulums[c]) {
        const glm::vec3 p = link->transform().position();
        ASSERT_NEAR(glm::length(p - pivot), 1.f, 0.05f) << link->name() << " at step " << step;
        pivot = p;
      }
    }
  }
  // They swung.
  for (const auto& chain : pendulums) EXPECT_LT(chain.back()->transform().position().y, 11.f);
}

TEST_F(IslandTest, AMassScaleTakesHoldAgainAfterStepsWithoutOne) {
  // A weightless holder carrying a falling load: the scale decides who gives way in the joint.
  auto pair = [&](const std::string& name, float x, float massScale) {
    GameObject* holder = Box(name + "Holder", {x, 10, 0}, {0.3f, 0.3f, 0.3f});
    Body(holder)->useGravity = false;
    GameObject* load = Box(name + "Load", {x, 9, 0}, {0.3f, 0.3f, 0.3f});
    Body(load);
    auto* joint = load->AddComponent<ph::FixedJoint>();
    joint->connectedBody = holder->GetComponent<ph::Rigidbody>();
    joint->massScale = massScale;
    return std::make_pair(holder, joint);
  };
  auto [firstHolder, firstJoint] = pair("First", 0, 20.f);
  Seconds(0.2);
  EXPECT_LT(10.f - firstHolder->transform().position().y, 0.02f);
  world.Destroy(firstJoint);
  Seconds(0.2);  // no scaled joint anywhere
  auto [scaledHolder, scaledJoint] = pair("Scaled", 5, 20.f);
  auto [evenHolder, evenJoint] = pair("Even", 10, 1.f);
  Seconds(0.5);
  const float even = 10.f - evenHolder->transform().position().y;
  EXPECT_NEAR(even, 0.5f * 0.5f * 9.81f * 0.25f, 0.1f);  // the pair falls at g / 2
  EXPECT_LT(10.f - scaledHolder->transform().position().y, even / 5.f);
}

}  // namespace
}  // namespace physics_test

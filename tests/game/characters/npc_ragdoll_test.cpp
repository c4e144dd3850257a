// The ragdoll built on a character model's bones: frozen and kinematic until it goes limp, the
// side it lies on, getting up (the root under the hips on the floor, facing along the body) and
// the blend back to the animated pose.
#include "game/characters/npc_ragdoll.hpp"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/animation/model.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::physics::Rigidbody;
using game::NPCRagdoll;
using game::RagdollState;

class RagdollTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  void SetUp() override {
    engine::GameObject* floor = world.CreateGameObject("Sàn");
    floor->transform().SetPosition({0.f, -0.5f, 0.f});
    floor->AddComponent<engine::physics::BoxCollider>()->size = {40.f, 1.f, 40.f};
    body = world.CreateGameObject("Bố");
    body->AddComponent<engine::animation::Model>()->file = "models/man.glb";
    body->GetComponent<engine::animation::Model>()->Build();
    ragdoll = body->AddComponent<NPCRagdoll>();
    ragdoll->buildFromModel = true;
    StepFrames(1);
    ASSERT_TRUE(ragdoll->_hipsTransformRigid.Get());
  }
  // Lays the body flat with its hips 0.3 m above the floor, on its back or its front, turned
  // about the vertical by `yawDegrees`; the root stays standing where it was, as in a fall.
  void LayDown(bool onBack, float yawDegrees) {
    const glm::quat yaw = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    const glm::quat tilt = glm::angleAxis(glm::radians(onBack ? -90.f : 90.f), glm::vec3(1, 0, 0));
    body->transform().SetPosition(glm::vec3(0.f));
    body->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    engine::Transform& hips = ragdoll->_hipsTransformRigid.Get()->transform();
    hips.SetRotation(yaw * tilt);
    hips.SetPosition(glm::vec3(2.f, 0.3f, 1.f));
  }
  engine::GameObject* body = nullptr;
  NPCRagdoll* ragdoll = nullptr;
};

TEST_F(RagdollTest, ThePartsStartFrozenAndKinematicAndGoLimpTogether) {
  ASSERT_GE(ragdoll->rigidbodies.size(), 11u);
  EXPECT_EQ(ragdoll->rigidbodies.size(), ragdoll->listDefaultLocalPos.size());
  for (auto& ref : ragdoll->rigidbodies) {
    EXPECT_TRUE(ref.Get()->isKinematic);
    EXPECT_FALSE(ref.Get()->useGravity);
    EXPECT_EQ(ref.Get()->constraints, engine::physics::RigidbodyConstraints::FreezeAll);
  }
  const float hipsY = ragdoll->_hipsTransformRigid.Get()->transform().position().y;
  ragdoll->RagdollIn();
  StepSeconds(2);
  for (auto& ref : ragdoll->rigidbodies) EXPECT_FALSE(ref.Get()->isKinematic);
  const float lying = ragdoll->_hipsTransformRigid.Get()->transform().position().y;
  EXPECT_LT(lying, hipsY - 0.3f) << "the limp body falls to the floor";
  EXPECT_GT(lying, 0.f) << "and lies on it";
}

TEST_F(RagdollTest, TheSideTestAndTheGetUpClipFollowHowTheBodyLies) {
  struct Case {
    const char* what;
    bool onBack;
    float yaw;
  };
  const Case cases[] = {
      {"on its back, head to -z", true, 0.f},
      {"on its front, head to +z", false, 0.f},
      {"on its back, turned", true, 70.f},
      {"on its front, turned", false, -120.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayDown(c.onBack, c.yaw);
    EXPECT_EQ(ragdoll->CheckIfLieOnBack(), c.onBack);
    test_support::LogCapture log;
    const glm::vec3 hips = ragdoll->_hipsTransformRigid.Get()->transform().position();
    const glm::vec3 head = ragdoll->headTransform.Get()->position();
    ragdoll->GetUp();
    EXPECT_TRUE(log.Has(c.onBack ? "gets up from its back" : "gets up from its front"));
    // The root stands under the hips on the floor and faces along the body: from the head to
    // the hips on the back, from the hips to the head on the front.
    const glm::vec3 root = body->transform().position();
    EXPECT_NEAR(root.x, hips.x, 1e-3f);
    EXPECT_NEAR(root.z, hips.z, 1e-3f);
    EXPECT_NEAR(root.y, 0.f, 1e-3f);
    glm::vec3 along = c.onBack ? hips - head : head - hips;
    along.y = 0.f;
    EXPECT_GT(glm::dot(body->transform().forward(), glm::normalize(along)), 0.999f);
    EXPECT_LT(glm::distance(ragdoll->_hipsTransformRigid.Get()->transform().position(), hips), 1e-3f)
        << "the body stays where it lies";
    ragdoll->ForceGetUp();
  }
}

TEST_F(RagdollTest, TheBlendRunsOneSecondWritesOnlyWhatTheAnimatorChangedAndForceGetUpEndsIt) {
  ragdoll->RagdollIn();
  StepSeconds(1.5);
  ragdoll->GetUp();
  ASSERT_EQ(ragdoll->state, RagdollState::BlendToAnimator);
  // No animator drives this body: every bone keeps the lying pose the blend stored.
  auto& tc = ragdoll->_transforms[1];
  const glm::quat lying = tc.Transform.Get()->localRotation();
  StepSeconds(0.5);
  EXPECT_GT(std::abs(glm::dot(tc.Transform.Get()->localRotation(), lying)), 0.9999f);
  // A bone the "animator" sets is pulled halfway back toward the lying pose at half time.
  const glm::quat animated(1.f, 0.f, 0.f, 0.f);
  tc.Transform.Get()->SetLocalRotation(animated);
  StepFrames(1);
  const glm::quat written = tc.Transform.Get()->localRotation();
  EXPECT_LT(std::abs(glm::dot(written, animated)), 0.99999f);
  EXPECT_GT(std::abs(glm::dot(written, lying)), std::abs(glm::dot(animated, lying)) - 1e-4f);
  StepSeconds(0.6);
  EXPECT_EQ(ragdoll->state, RagdollState::Animator);
  EXPECT_EQ(tc.Transform.Get()->localPosition(), ragdoll->listDefaultLocalPos[1]) << "parts back to their default";

  ragdoll->RagdollIn();
  StepSeconds(1);
  ragdoll->GetUp();
  ragdoll->ForceGetUp();
  EXPECT_EQ(ragdoll->state, RagdollState::Animator);
  EXPECT_TRUE(ragdoll->rigidbodies[0].Get()->isKinematic);
}

}  // namespace

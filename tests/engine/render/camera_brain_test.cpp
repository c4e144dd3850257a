/*
 * Lets a camera brain choose among virtual cameras and checks where the real camera ends up, frame
 * by frame. The brain follows the active virtual camera of highest priority and moves to a new
 * choice by a timed blend or a cut. The fixture steps the world in tenths of a second, so frame
 * counts translate directly into blend time. A separate test turns a body and a head with the
 * pitch and yaw controller.
 */
#include "engine/render/camera_brain.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/pitch_yaw_controller.hpp"

namespace {

using namespace engine;
using render::CameraBrain;
using render::VirtualCamera;

// A real camera with a brain, and virtual cameras placed along X so positions read as progress.
class CameraBrainTest : public ::testing::Test {
 protected:
  CameraBrainTest() {
    World::SetCurrent(&world);
    world.CreateScene("Main");
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->AddComponent<render::Camera>();
    brain = cam->AddComponent<CameraBrain>();
  }
  // Each call also activates a camera later than the ones before it, which decides ties in
  // priority.
  VirtualCamera* Virtual(const char* name, float x, int priority, float fov = 60.f) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition({x, 0.f, 0.f});
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->fieldOfView = fov;
    return v;
  }
  float X() const { return brain->transform().position().x; }
  // One frame is 0.1 s, so Step(5) is half of the default one-second blend.
  void Step(int frames = 1) { world.StepFrames(frames, 0.1); }

  World world;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, FollowsTheFirstCameraAtOnceAndCutsWhenTheBlendTimeIsZero) {
  Virtual("Player", 0.f, 10);
  Step();
  EXPECT_FLOAT_EQ(X(), 0.f);
  brain->defaultBlend = 0.f;
  // The new camera outranks the player's, 20 against 10. With a blend time of 0 the position and
  // the field of view must both arrive in the same frame.
  VirtualCamera* prank = Virtual("Prank", 10.f, 20, 40.f);
  Step();
  EXPECT_FLOAT_EQ(X(), 10.f);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_EQ(brain->activeVirtualCamera(), prank);
  EXPECT_FLOAT_EQ(brain->GetComponent<render::Camera>()->fieldOfView, 40.f);
}

TEST_F(CameraBrainTest, BlendsOverOneSecondEasedAndArrives) {
  Virtual("Player", 0.f, 10);
  Step();
  VirtualCamera* prank = Virtual("Prank", 10.f, 20, 40.f);
  Step();  // the switch: the blend starts where the player's camera is
  EXPECT_TRUE(brain->isBlending());
  EXPECT_FLOAT_EQ(X(), 0.f);
  // 0.2 s into the blend; a linear one would stand at 2.
  Step(2);
  const float at02 = X();
  EXPECT_GT(at02, 0.f);
  EXPECT_LT(at02, 2.f) << "ease-in: slower than linear at the start";
  // 0.5 s in total. The easing is symmetric, so the middle is exactly half: 5 of 10 in position,
  // and 50 between the fields of view 60 and 40.
  Step(3);
  EXPECT_NEAR(X(), 5.f, 1e-3f) << "half-way at 0.5 s";
  EXPECT_NEAR(brain->GetComponent<render::Camera>()->fieldOfView, 50.f, 1e-3f);
  Step(5);
  EXPECT_NEAR(X(), 10.f, 1e-4f);
  // The target is reached after ten frames, but the end of the blend is checked one frame later,
  // so rounding in the summed time does not matter.
  Step();
  EXPECT_FALSE(brain->isBlending());
  EXPECT_EQ(brain->activeVirtualCamera(), prank);
}

TEST_F(CameraBrainTest, APriorityChangeMidBlendStartsFromWhereTheBlendIs) {
  Virtual("Player", 0.f, 10);
  Step();
  VirtualCamera* b = Virtual("B", 10.f, 20);
  Step();
  Step(5);
  ASSERT_NEAR(X(), 5.f, 1e-3f);
  // The third camera lies on the other side. A blend that restarted from B would jump to 10, and
  // one from the player to 0.
  VirtualCamera* c = Virtual("C", -10.f, 30);
  Step();
  EXPECT_NEAR(X(), 5.f, 0.6f) << "no jump at the switch";
  EXPECT_EQ(brain->activeVirtualCamera(), c);
  Step(10);
  EXPECT_NEAR(X(), -10.f, 1e-3f);
  // Accepts a blend that is still listed as running as long as its progress is complete.
  EXPECT_FALSE(brain->isBlending() && brain->blendProgress() < 1.f);
  (void)b;
}

TEST_F(CameraBrainTest, TurningBackMidBlendTakesOnlyAsLongAsTheBlendHadRun) {
  Virtual("Player", 0.f, 10);
  Step();
  VirtualCamera* prank = Virtual("Prank", 10.f, 20);
  Step();
  Step(4);  // 0.4 s into the blend
  const float before = X();
  // With Prank inactive the player's camera has the highest priority again.
  prank->gameObject().SetActive(false);
  Step();
  // 0.4 s out means 0.4 s back, not the full second, and the first frame of the return keeps the
  // position.
  EXPECT_NEAR(brain->blendDuration(), 0.4f, 1e-4f);
  EXPECT_NEAR(X(), before, 1e-4f);
  Step(4);
  EXPECT_NEAR(X(), 0.f, 1e-4f);
}

TEST_F(CameraBrainTest, InactiveCamerasAreIgnoredAndTheLatestActivatedWinsATie) {
  VirtualCamera* a = Virtual("A", 1.f, 10);
  VirtualCamera* b = Virtual("B", 2.f, 10);
  brain->defaultBlend = 0.f;
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), b);
  b->gameObject().SetActive(false);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), a);
  b->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), b);
  // Switching the component off and on counts as a new activation, so A becomes the latest and
  // wins the tie against B.
  a->SetEnabled(false);
  a->SetEnabled(true);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), a);
}

TEST_F(CameraBrainTest, PausedGameTimeHoldsTheBlendUnlessItRunsOnRealTime) {
  Virtual("Player", 0.f, 10);
  Step();
  Virtual("Prank", 10.f, 20);
  Step();
  // Stopped right after the switch, so the blend has to stay at its starting point for all five
  // frames.
  world.time().timeScale = 0;
  Step(5);
  EXPECT_NEAR(X(), 0.f, 1e-4f);
  brain->ignoreTimeScale = true;
  Step(5);
  // Five frames of real time, 0.5 s, bring the blend to its middle even though game time still
  // stands still.
  EXPECT_NEAR(X(), 5.f, 1e-3f);
}

TEST(PitchYawControllerTest, TurnsToADirectionWithinItsPitchLimits) {
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  GameObject* body = world.CreateGameObject("Body");
  GameObject* head = world.CreateGameObject("Head", &body->transform());
  auto* c = body->AddComponent<render::PitchYawController>();
  c->pitchTransform = &head->transform();
  // Equal parts right and up: yaw 90 points along positive X, and the height gives 45 degrees of
  // pitch. The body takes the yaw and the head the pitch.
  c->RotateTo({1.f, 1.f, 0.f});  // up and to the right
  EXPECT_NEAR(c->yaw, 90.f, 1e-4f);
  EXPECT_NEAR(c->pitch, -45.f, 1e-4f) << "looking up is a negative pitch";
  const glm::vec3 look = head->transform().forward();
  EXPECT_NEAR(look.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(look.y, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(body->transform().forward().y, 0.f, 1e-5f) << "the body only turns about the vertical";
  // New limits apply at once, so the pitch of -45 is pulled to 0 without another turn.
  c->SetPitchLimits(0.f, 0.f);
  EXPECT_FLOAT_EQ(c->pitch, 0.f);
  // Yaw comes first and has no limit here, going from 90 to 100; the 30 degrees of pitch are held
  // at 0.
  c->Rotate(10.f, 30.f);
  EXPECT_FLOAT_EQ(c->pitch, 0.f);
  EXPECT_FLOAT_EQ(c->yaw, 100.f);
  c->RotateTo(glm::vec3(0.f));
  EXPECT_FLOAT_EQ(c->yaw, 100.f) << "the zero direction changes nothing";
}

}  // namespace

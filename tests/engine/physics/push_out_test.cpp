// Static colliders that turn solid over a dynamic body push it out: back along its path to where it
// first touched, bouncing off there, or the shortest way when it has no path into the collider.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

// A cushion: a trigger volume that turns solid for ten fixed steps whenever something enters it.
class SolidOnEnter : public engine::Component {
  LW_COMPONENT(SolidOnEnter, engine::Component)

 public:
  int solidSteps = 0;
  void OnTriggerEnter(Collider&) override {
    GetComponent<ph::BoxCollider>()->isTrigger = false;
    solidSteps = 10;
  }
  void FixedUpdate() override {
    if (solidSteps > 0 && --solidSteps == 0) GetComponent<ph::BoxCollider>()->isTrigger = true;
  }
};

constexpr float kBallRadius = 0.0285f;  // m, a billiard ball
constexpr float kCushionNear = 0.45f;   // m, z of the cushion's near face; it is 0.1 m deep

struct CushionScene : PhysicsScene {
  GameObject* cushion = nullptr;
  GameObject* ball = nullptr;
  ph::Rigidbody* body = nullptr;
  explicit CushionScene(float ballZ) {
    Floor();
    cushion = Box("Cushion", {0, kBallRadius, kCushionNear + 0.05f}, {2, 0.08f, 0.1f});
    cushion->GetComponent<ph::BoxCollider>()->isTrigger = true;
    ball = Ball("Ball", {0, kBallRadius, ballZ}, kBallRadius);
    body = Body(ball, 2.f);
    Steps(2);
  }
  glm::vec3 at() const { return ball->transform().position(); }
};

TEST(PushOutTest, ABallRunningIntoACushionThatTurnsSolidOnEntryStaysOnItsSide) {
  // The volume notices a ball a step late. At 4.7 m/s its centre is past the middle of the cushion
  // by then (pushed out the shortest way it left through the far face); at 7 m/s it is through.
  for (float speed : {1.f, 4.7f, 5.f, 7.f}) {
    SCOPED_TRACE(speed);
    CushionScene s(0.f);
    s.cushion->AddComponent<SolidOnEnter>();
    s.body->SetVelocity({0, 0, speed});
    float back = 0.f;  // fastest speed away from the cushion
    for (int i = 0; i < 100; ++i) {
      s.Steps(1);
      back = std::max(back, -s.body->velocity().z);
    }
    EXPECT_LT(s.at().z, kCushionNear - kBallRadius + 0.005f);
    EXPECT_GT(back, 0.3f * speed) << "it bounces off (a rolling ball loses some of it to its spin)";
    EXPECT_NEAR(s.at().y, kBallRadius, 0.005f) << "not lifted over it or pressed into the floor";
  }
}

TEST(PushOutTest, ABodyAtRestUnderAColliderSwitchedSolidGoesOutTheShortestWay) {
  // A third of the ball inside the near face; and a ball rolling out of the far side.
  struct Case {
    const char* name;
    float z, speed;
    float face, side;  // the face it must end beyond (z), and on which side of it
  };
  for (const Case& c : {Case{"resting by the near face", kCushionNear + 0.01f, 0.f, kCushionNear, -1.f},
                        Case{"rolling out of the far face", kCushionNear + 0.09f, 1.f, kCushionNear + 0.1f, 1.f}}) {
    SCOPED_TRACE(c.name);
    CushionScene s(c.z);
    s.body->SetVelocity({0, 0, c.speed});
    s.cushion->GetComponent<ph::BoxCollider>()->isTrigger = false;
    s.Steps(1);
    EXPECT_GT(c.side * (s.at().z - c.face), kBallRadius - 0.002f);
    EXPECT_LT(glm::length(s.body->velocity()), std::max(c.speed, 0.1f) + 0.05f) << "moved, not thrown";
  }
}

}  // namespace
}  // namespace physics_test

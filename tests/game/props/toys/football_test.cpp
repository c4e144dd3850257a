// The football as shipped: whatever on the player's layer runs into it pushes it away.
#include "game/props/toys/football.hpp"

#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/tags_and_layers.hpp"
#include "tests/support/prop_world.hpp"

namespace {

class FootballTest : public ::testing::Test, protected test_support::PropWorld {};

// The push is level and of 10 units of impulse, whether the player comes from above or beside.
TEST_F(FootballTest, ThePlayerRunningIntoItPushesItLevelAway) {
  float x = 0.f;
  for (const float height : {0.f, 0.25f}) {
    SCOPED_TRACE(testing::Message() << "player " << height << " m up");
    x += 5.f;
    auto* ball = LoadProp<game::Football>("props/garden/Football.json", {x, 0.f, 0.f});
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<engine::physics::Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->useGravity = false;
    body->drag = 0.f;
    StepFrames(2);
    engine::GameObject* foot = world.CreateGameObject("Chân khỉ");
    foot->SetLayer(game::Layer::Player.index());
    foot->transform().SetPosition({x - 0.3f, height, 0.f});
    foot->AddComponent<engine::physics::BoxCollider>()->size = glm::vec3(0.1f);
    StepFrames(2);
    const glm::vec3 v = body->velocity();
    EXPECT_GT(v.x, 0.f);
    EXPECT_NEAR(v.y, 0.f, 1e-3f);
    EXPECT_NEAR(v.z, 0.f, 1e-3f);
    EXPECT_NEAR(glm::length(v) * body->mass, game::Football::kKickImpulse, 0.5f);
  }
}

}  // namespace

// The billiard table as shipped: striking, pockets, cushions and the reset.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "game/props/toys/billiard_ball.hpp"
#include "game/props/toys/billiard_hole.hpp"
#include "game/props/toys/billiard_table.hpp"
#include "tests/support/prop_world.hpp"

namespace {

class BilliardsTest : public ::testing::Test, protected test_support::PropWorld {
 protected:
  void SetUp() override {
    table = LoadProp<game::BilliardTable>("props/garden/PoolTable.json", {0.f, 0.f, 0.f});
    ASSERT_NE(table, nullptr);
    MakePlayer();
    StepFrames(2);
    cue = table->BiCai.Get();
    ASSERT_NE(cue, nullptr);
    ASSERT_EQ(table->listBilliard.size(), 15u);
    ASSERT_EQ(table->listHole.size(), 6u);
  }
  static engine::physics::Rigidbody& Body(engine::Transform& t) {
    return *t.gameObject().GetComponent<engine::physics::Rigidbody>();
  }
  // Rolls `ball` into `hole` from just beside it and lets it settle.
  void Pocket(engine::Transform& ball, game::BilliardHole& hole) {
    const glm::vec3 at = hole.transform().position();
    ball.SetPosition(at + glm::vec3(0.f, 0.02f, 0.f));
    Body(ball).SetVelocity(glm::vec3(0.f));
    StepFrames(3);
  }
  game::BilliardTable* table = nullptr;
  engine::Transform* cue = nullptr;
};

TEST_F(BilliardsTest, AStruckBallGoesHorizontallyAwayFromThePlayerAndTheRailsKeepItOnTheTable) {
  auto* ball = cue->gameObject().GetComponent<game::BilliardBall>();
  ASSERT_NE(ball, nullptr);
  EXPECT_FALSE(ball->IsRequiredObject()) << "the cue ball is always a plain use target";
  // The player stands off the long side and higher than the ball: the push stays level.
  const glm::vec3 start = cue->position();
  player->transform().SetPosition(start + glm::vec3(0.f, 1.0f, -1.5f));
  ball->Use();
  StepFrames(1);
  const glm::vec3 v = Body(*cue).velocity();
  EXPECT_GT(v.z, 0.f);
  EXPECT_NEAR(v.x, 0.f, 1e-3f);
  EXPECT_NEAR(v.y, 0.f, 0.1f);
  EXPECT_NEAR(glm::length(v), game::BilliardBall::kStrikeImpulse / Body(*cue).mass, 3.f) << "an impulse of 10";
  // It runs into the rail and stays on the cloth.
  StepSeconds(3.0);
  const glm::vec3 at = cue->position();
  EXPECT_LT(std::abs(at.z), 0.56f);
  EXPECT_NEAR(at.y, start.y, 0.02f) << "on the table, not on the ground";
}

TEST_F(BilliardsTest, PocketedBallsVanishWithConfettiTheCueBallComesBackAndAClearedTableIsSetAgain) {
  game::BilliardHole& hole = *table->listHole.front().Get();
  engine::render::ParticleSystem& confetti = *hole.confetti.Get();
  // The cue ball is back at rest on its spot at once, without confetti.
  const glm::vec3 cueSpot = cue->position();
  Pocket(*cue, hole);
  EXPECT_TRUE(cue->gameObject().activeSelf());
  EXPECT_LT(glm::distance(cue->position(), cueSpot), 0.01f);
  EXPECT_LT(glm::length(Body(*cue).velocity()), 0.05f);
  EXPECT_FALSE(confetti.isPlaying());
  // Each numbered ball goes, with confetti; the last one brings all of them back 2 s later.
  std::vector<glm::vec3> spots;
  for (const auto& ref : table->listBilliard) spots.push_back(ref.Get()->position());
  for (size_t i = 0; i < table->listBilliard.size(); ++i) {
    engine::Transform& ball = *table->listBilliard[i].Get();
    Pocket(ball, hole);
    ASSERT_FALSE(ball.gameObject().activeSelf()) << ball.gameObject().name();
    EXPECT_TRUE(confetti.isPlaying());
    EXPECT_EQ(table->listBilliardOnTable.size(), table->listBilliard.size() - i - 1);
  }
  StepSeconds(1.8);
  EXPECT_FALSE(table->listBilliard.back().Get()->gameObject().activeSelf()) << "not before 2 s";
  StepSeconds(0.3);
  for (size_t i = 0; i < table->listBilliard.size(); ++i) {
    engine::Transform& ball = *table->listBilliard[i].Get();
    SCOPED_TRACE(ball.gameObject().name());
    EXPECT_TRUE(ball.gameObject().activeSelf());
    EXPECT_LT(glm::distance(ball.position(), spots[i]), 0.02f);
  }
  EXPECT_EQ(table->listBilliardOnTable.size(), table->listBilliard.size());
}

}  // namespace

// The billiard table as shipped: striking, pockets, cushions and the reset.
#include <gtest/gtest.h>

#include <cmath>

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
    clothHeight = cue->position().y;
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
  // On the cloth, not off the table nor lifted onto a cushion: inside the cushions' inner faces
  // (the pockets' mouths reach out to the table's edge) at the height the balls start at.
  bool OnTheCloth(const engine::Transform& ball) const {
    const glm::vec3 p = ball.position();
    return std::abs(p.x) < 1.2f && std::abs(p.z) < 0.65f && std::abs(p.y - clothHeight) < 0.02f &&
           (std::abs(p.z) < 0.56f || std::abs(p.x) > 0.98f || std::abs(p.x) < 0.08f) &&
           (std::abs(p.x) < 1.11f || std::abs(p.z) > 0.45f);
  }
  game::BilliardTable* table = nullptr;
  engine::Transform* cue = nullptr;
  float clothHeight = 0.f;
};

TEST_F(BilliardsTest, AStruckBallGoesHorizontallyAwayFromThePlayerAndTheCushionsKeepItOnTheTable) {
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
  // It runs into the cushion and stays on the cloth.
  StepSeconds(3.0);
  const glm::vec3 at = cue->position();
  EXPECT_LT(std::abs(at.z), 0.56f);
  EXPECT_NEAR(at.y, start.y, 0.02f) << "on the table, not on the ground";
}

// The cushions are trigger volumes that turn solid for a moment as a ball enters, so it bounces
// off. A struck ball leaves at 5 m/s; one at 4.7 m/s used to be noticed with its centre past a
// cushion's middle, and left through the far side.
TEST_F(BilliardsTest, ABallDrivenIntoEachCushionAtStrikeSpeedAndBeyondStaysOnTheCloth) {
  for (const auto& ref : table->listBilliard) ref.Get()->gameObject().SetActive(false);  // a clear table
  struct Aim {
    const char* cushion;
    glm::vec3 from, towards;  // on the cloth (y from the table)
  };
  const Aim aims[] = {
      {"the far long side, square on", {-0.5f, 0.f, 0.f}, {0.f, 0.f, -1.f}},
      {"the near long side, at an angle", {0.3f, 0.f, 0.f}, {0.5f, 0.f, 1.f}},
      {"the left end, square on", {-0.5f, 0.f, 0.1f}, {-1.f, 0.f, 0.f}},
      {"the right end, at an angle", {0.5f, 0.f, -0.2f}, {1.f, 0.f, 0.4f}},
  };
  for (const Aim& aim : aims) {
    for (float speed : {4.7f, 5.f, 7.f}) {
      SCOPED_TRACE(std::string(aim.cushion) + " at " + std::to_string(speed) + " m/s");
      cue->SetPosition({aim.from.x, clothHeight, aim.from.z});
      Body(*cue).SetVelocity(glm::normalize(aim.towards) * speed);
      Body(*cue).SetAngularVelocity(glm::vec3(0.f));
      // The cushion's face looks back along the largest part of the aim.
      const glm::vec3 dir = glm::normalize(aim.towards);
      const glm::vec3 face = std::abs(dir.x) > std::abs(dir.z) ? glm::vec3(-glm::sign(dir.x), 0.f, 0.f)
                                                               : glm::vec3(0.f, 0.f, -glm::sign(dir.z));
      float back = 0.f;  // fastest speed away from the cushion
      for (int i = 0; i < 100; ++i) {
        StepFrames(1);
        back = std::max(back, glm::dot(Body(*cue).velocity(), face));
      }
      EXPECT_GT(back, -0.6f * speed * glm::dot(dir, face)) << "it bounces off";
      EXPECT_TRUE(OnTheCloth(*cue)) << "at " << cue->position().x << ", " << cue->position().y << ", "
                                    << cue->position().z;
    }
  }
}

// Strike after strike from behind the cue ball at the ball nearest to it: every ball stays on the
// cloth or goes into a pocket.
TEST_F(BilliardsTest, OnALongBreakEveryBallStaysOnTheClothOrGoesIntoAPocket) {
  auto* striker = cue->gameObject().GetComponent<game::BilliardBall>();
  for (int strike = 0; strike < 12; ++strike) {
    SCOPED_TRACE("strike " + std::to_string(strike + 1));
    engine::Transform* target = nullptr;
    for (const auto& ref : table->listBilliardOnTable)
      if (engine::Transform* b = ref.Get(); b && (!target || glm::distance(b->position(), cue->position()) <
                                                                 glm::distance(target->position(), cue->position())))
        target = b;
    if (!target) break;
    glm::vec3 line = target->position() - cue->position();
    line.y = 0.f;
    player->transform().SetPosition(cue->position() - glm::normalize(line) * 1.2f + glm::vec3(0.f, 0.5f, 0.f));
    striker->Use();
    StepSeconds(6.0);
    ASSERT_TRUE(OnTheCloth(*cue)) << "the cue ball at " << cue->position().x << ", " << cue->position().y << ", "
                                  << cue->position().z;
    for (const auto& ref : table->listBilliard) {
      engine::Transform& ball = *ref.Get();
      const bool pocketed = !ball.gameObject().activeSelf();
      const bool listed = std::any_of(table->listBilliardOnTable.begin(), table->listBilliardOnTable.end(),
                                      [&](const engine::Ref<engine::Transform>& r) { return r.Get() == &ball; });
      EXPECT_TRUE(pocketed ? !listed : OnTheCloth(ball) && listed)
          << ball.gameObject().name() << " at " << ball.position().x << ", " << ball.position().y << ", "
          << ball.position().z;
    }
  }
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

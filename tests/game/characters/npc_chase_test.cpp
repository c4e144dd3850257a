// Father of the shipped Game scene pursuing the player: re-targeting and its carried remainder,
// where an unreachable player is looked for and where it is walked toward, the slap's timeline,
// the player's input when a slap is cut off, the pause of a pursuer on a link, ending a pursuit
// of a hidden character, the time limit and stones.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/physics/collider.hpp"
#include "game/characters/stone.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/family/father.hpp"
#include "game/family/mother.hpp"
#include "game/player/player.hpp"
#include "game/player/player_movement.hpp"
#include "game/player/player_stat.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::NPCActivity;
using A = NPCActivity;

class ChaseTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  ChaseTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    world.ForEachObject([&](engine::GameObject& go) {
      if (auto* f = go.GetComponent<game::Father>(); f && !father) father = f;
    });
    ASSERT_TRUE(father);
    player = father->player.Get();
    ASSERT_TRUE(player);
    stat = player->playerStat.Get();
    // The player is held where a test puts it.
    player->ToggleCharacterController(false);
    player->SetCanMove(false);
    father->StopAllRoutines();
    father->SetActiveAgent(false);
    father->isMoving = false;
    // Mother's routine stands still too: a talk she draws would call Father out of the pursuit.
    world.ForEachObject([](engine::GameObject& go) {
      if (auto* m = go.GetComponent<game::Mother>()) {
        m->StopAllRoutines();
        m->SetActiveAgent(false);
        m->isMoving = false;
      }
    });
    // On the lawn behind the house, open ground all round.
    PlacePlayer({-9.f, 0.f, 14.f});
    father->agent()->Warp({-9.f, 0.f, 11.f});
    father->transform().SetPosition({-9.f, 0.f, 11.f});
  }
  void PlacePlayer(glm::vec3 at) { player->transform().SetPosition(at); }
  bool PlayerInputOn() { return player->playerMovement.Get()->CanMove(); }
  game::Father* father = nullptr;
  game::Player* player = nullptr;
  game::PlayerStat* stat = nullptr;
};

TEST_F(ChaseTest, ReTargetingComesEveryFifthOfASecondAndCarriesTheRemainder) {
  struct Case {
    float counter;  // s counted before the frame
    bool retargets;
    float after;  // s counted after the frame
  };
  const Case cases[] = {{0.10f, false, 0.12f}, {0.19f, true, 0.01f}, {0.38f, true, 0.20f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    father->ChasePlayer();
    StepFrames(1);
    const glm::vec3 moved = player->transform().position() + glm::vec3(1.f, 0.f, 0.f);
    PlacePlayer(moved);
    father->currentCountRetargetTime = c.counter;
    StepFrames(1);
    EXPECT_NEAR(father->currentCountRetargetTime, c.after, 1e-4f);
    EXPECT_EQ(glm::distance(glm::vec2(father->targetPos.x, father->targetPos.z), glm::vec2(moved.x, moved.z)) < 1e-3f,
              c.retargets);
    PlacePlayer(moved - glm::vec3(1.f, 0.f, 0.f));
  }
}

TEST_F(ChaseTest, AnUnreachablePlayerIsLookedForUnlessFarOnTheGround) {
  struct Case {
    const char* what;
    glm::vec3 at;  // the player, relative to Father
    bool roof, tree;
    A after;  // a looking Father's activity after one re-targeting
  };
  const Case cases[] = {
      {"reachable on the lawn", {0.f, 0.f, 3.f}, false, false, A::ChasePlayer},
      {"on the roof", {8.f, 4.f, 0.f}, true, false, A::LookingForPlayer},
      {"in the tree", {8.f, 4.f, 0.f}, false, true, A::LookingForPlayer},
      {"unreachable and far", {8.f, 4.f, 0.f}, false, false, A::ChasePlayer},
      {"unreachable but close", {3.f, 4.f, 0.f}, false, false, A::LookingForPlayer},
  };
  const glm::vec3 home = father->transform().position();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    father->StopAllRoutines();
    father->agent()->Warp(home);
    father->transform().SetPosition(home);
    PlacePlayer(home + c.at);
    player->IsPlayerOnRooftop = c.roof;
    player->IsPlayerOnTree = c.tree;
    father->ChasePlayer();
    father->SetActivity(A::LookingForPlayer);
    father->isMoving = false;
    father->currentCountRetargetTime = 0.19f;
    StepFrames(1);
    EXPECT_EQ(father->currentActivity, c.after);
  }
  player->IsPlayerOnRooftop = player->IsPlayerOnTree = false;
}

TEST_F(ChaseTest, TheSlapLandsAThirdOfASecondInAndTheRoutineResumesAfter) {
  PlacePlayer(father->transform().position() + glm::vec3(0.f, 0.f, 1.f));
  const float hp = stat->hp();
  father->AttackPlayer();
  EXPECT_EQ(father->currentActivity, A::Attack);
  EXPECT_FALSE(PlayerInputOn()) << "the player's view is locked on the attacker";
  EXPECT_FALSE(father->IsChasing());
  StepSeconds(0.30);
  EXPECT_FLOAT_EQ(stat->hp(), hp);
  StepSeconds(0.06);
  EXPECT_FLOAT_EQ(stat->hp(), hp - father->dameToPlayer);
  StepSeconds(0.1);
  EXPECT_TRUE(PlayerInputOn());
  EXPECT_FALSE(father->IsAttacking);
  EXPECT_EQ(father->currentActivity, A::Attack);
  StepSeconds(0.6);
  EXPECT_NE(father->currentActivity, A::Attack) << "one slap, then the routine";
}

TEST_F(ChaseTest, ThePlayersInputComesBackWhenTheAttackerIsCutOffAtAnyPoint) {
  struct Case {
    const char* what;
    bool seated;  // the player sits and is not stood up: the slap waits
    double at;    // s into the slap
    int how;      // 0 routines stopped, 1 a blast, 2 hidden, 3 a prank takes it over
  };
  const Case cases[] = {
      {"stopped in the wind-up", false, 0.1, 0},
      {"blasted in the wind-up", false, 0.2, 1},
      {"hidden in the wind-up", false, 0.2, 2},
      {"taken by a prank in the wind-up", false, 0.2, 3},
      {"stopped waiting for a seated player", true, 0.6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    father->gameObject().SetActive(true);
    father->StopAllRoutines();
    father->SetActivity(A::Idle);
    PlacePlayer(father->transform().position() + glm::vec3(0.f, 0.f, 1.f));
    player->SetEnableInput(true);
    player->IsSitting = c.seated;
    father->AttackPlayer();
    StepSeconds(c.at);
    ASSERT_FALSE(PlayerInputOn());
    switch (c.how) {
      case 0: father->StopAllRoutines(); break;
      case 1: father->KnockOutByExplosion(father->transform().position() + glm::vec3(1, 0, 0)); break;
      case 2: father->gameObject().SetActive(false); break;
      case 3:
        father->SetIsInPrankAction(true);
        father->BeforePrank();
        father->SetIsInPrankAction(false);
        break;
    }
    StepFrames(1);
    EXPECT_TRUE(PlayerInputOn());
    player->IsSitting = false;
    if (c.how == 1) father->ForceRespawn(true);
  }
}

TEST_F(ChaseTest, APursuerPausedHalfwayUpTheRoofLinkClimbsOnWhenShown) {
  // The player on the flat roof, Father at the foot of the wall's climb link.
  PlacePlayer({5.f, 3.3f, 2.f});
  father->agent()->Warp({12.5f, 0.f, 2.f});
  father->transform().SetPosition({12.5f, 0.f, 2.f});
  father->chaseTime = 60;
  father->ChasePlayer();
  for (int i = 0; i < 600 && !father->isJumpingOnNavmesh; ++i) StepFrames(1);
  ASSERT_TRUE(father->isJumpingOnNavmesh) << "he takes the climb link";
  StepSeconds(0.5);
  const float halfway = father->transform().position().y;
  ASSERT_GT(halfway, 0.2f);
  ASSERT_LT(halfway, 3.f);
  father->PauseNPCIfChasing();  // another character's prank starts
  EXPECT_FALSE(father->gameObject().activeSelf());
  StepSeconds(1);
  father->ResumeNPCIfLastChasing();
  EXPECT_EQ(father->currentActivity, A::ChasePlayer);
  StepSeconds(4);
  EXPECT_GT(father->transform().position().y, 3.f) << "up on the roof, not held on the link";
  EXPECT_FALSE(father->isJumpingOnNavmesh);
  EXPECT_TRUE(father->agent()->autoTraverseOffMeshLink);
}

TEST_F(ChaseTest, EndingThePursuitOfAHiddenCharacterIsHarmlessAndItsRoutineResumesWhenShown) {
  test_support::LogCapture log;
  father->ChasePlayer();
  StepFrames(1);
  father->PauseNPCIfChasing();
  game::GameManager::Instance()->entityManager.Get()->StopAllChasingNPC();
  EXPECT_FALSE(father->IsChasing());
  EXPECT_FALSE(log.Has("inactive")) << "no routine is asked of a hidden object";
  father->ResumeNPCIfLastChasing();
  StepFrames(1);
  EXPECT_TRUE(father->gameObject().activeSelf());
  EXPECT_NE(father->currentActivity, A::Pause);
  EXPECT_NE(father->currentActivity, A::ChasePlayer);
  EXPECT_NE(father->currentActivity, A::Ready);
}

TEST_F(ChaseTest, APursuitOfAPlayerInTheTreeThrowsStonesAndEndsAtTheTimeLimitFrozenTimeNotCounted) {
  test_support::LogCapture log;
  father->chaseTime = 10;
  PlacePlayer(father->transform().position() + glm::vec3(4.f, 4.f, 0.f));
  player->IsPlayerOnTree = true;
  stat->angry(0);
  father->ChasePlayer();
  StepSeconds(0.5);
  ASSERT_EQ(father->currentActivity, A::LookingForPlayer);
  father->isFreezing = true;
  StepSeconds(3);
  father->isFreezing = false;
  StepSeconds(9.2);  // 0.5 + 9.2 = 9.7 s of pursuit counted
  EXPECT_FALSE(log.Has("gives up after"));
  EXPECT_EQ(father->currentActivity, A::LookingForPlayer);
  StepSeconds(0.4);
  EXPECT_TRUE(log.Has("pursuit Bố: gives up after 10 s"));
  EXPECT_EQ(stat->angry(), 3);
  int throws = 0;
  for (const std::string& l : log.Lines()) throws += l.find("stone Bố: throws") != std::string::npos;
  // 2 s of looking between throws, the 1.26 s of a throw and frozen time not counted.
  EXPECT_EQ(throws, 3);
  player->IsPlayerOnTree = false;
}

}  // namespace

namespace {

TEST_F(ChaseTest, AnInvinciblePursuerNeverGivesUpOnAPlayerOutOfReach) {
  test_support::LogCapture log;
  father->chaseTime = 5;
  father->IsInvincible = true;
  PlacePlayer(father->transform().position() + glm::vec3(4.f, 4.f, 0.f));
  player->IsPlayerOnTree = true;
  father->ChasePlayer();
  StepSeconds(12);
  EXPECT_FALSE(log.Has("pursuit Bố: gives up"));
  EXPECT_EQ(father->currentActivity, A::LookingForPlayer);
  EXPECT_GT(father->totalChaseTime, 11.f);
  player->IsPlayerOnTree = false;
}

}  // namespace

namespace {

// ---- Stones ----

TEST_F(ChaseTest, AStoneHurtsThePlayerOnceThroughAnyOfItsCollidersAndStandsASeatedPlayerUpFirst) {
  game::Spawner* spawner = game::Spawner::Instance();
  ASSERT_TRUE(spawner && spawner->stonePool.Get());
  // A collider on a child of the player, tagged as the player, has no Player of its own.
  engine::GameObject* part = world.CreateGameObject("Đuôi", &player->transform());
  part->SetTag("Player");
  auto* partCollider = part->AddComponent<engine::physics::SphereCollider>();
  partCollider->isTrigger = true;
  auto* stone = spawner->stonePool.Get()->GetInstance()->GetComponent<game::Stone>();
  ASSERT_TRUE(stone);
  const float hp = stat->hp();
  stone->OnTriggerEnter(*partCollider);
  stone->OnTriggerEnter(*partCollider);
  StepFrames(1);
  EXPECT_FLOAT_EQ(stat->hp(), hp - 5) << "hurt once per flight";
  // Back in the pool and out again: a new flight, thrown down onto a seated player.
  stone->ReturnToPool();
  stone = spawner->stonePool.Get()->GetInstance()->GetComponent<game::Stone>();
  EXPECT_FALSE(stone->isHitted);
  player->IsSitting = true;
  bool stoodUp = false;
  player->OnForceStandUp = [&] { stoodUp = true; };
  player->ToggleCharacterController(true);
  stone->transform().SetPosition(player->transform().position() + glm::vec3(0.f, 2.5f, 0.f));
  stone->ThrowTo(glm::vec3(0.f, -3.f, 0.f));
  StepSeconds(1);
  EXPECT_TRUE(stoodUp);
  EXPECT_FLOAT_EQ(stat->hp(), hp - 5) << "no damage while the player still sits";
  player->IsSitting = false;
  StepFrames(2);
  EXPECT_FLOAT_EQ(stat->hp(), hp - 10);
  player->OnForceStandUp = std::function<void()>();
}

}  // namespace

namespace {

// An idle character with the player close by teases it now and then: a check every 0.36 s, one in
// ten a tease, 3.6 s of lock-out after each check that found the player; never while chasing.
TEST_F(ChaseTest, AnIdleCharacterTeasesAPlayerCloseByButNotWhileChasing) {
  PlacePlayer({-9.f, 0.f, 12.5f});
  player->ToggleCharacterController(true);  // its capsule is what the check finds
  father->SetActivity(game::NPCActivity::Idle);
  // About thirty draws in two minutes miss all ten-to-one chances about once in twenty-five random
  // streams: ten minutes leave no room for the luck of the scene's stream.
  double teasedAt = -1;
  for (double t = 0; t < 600.0 && teasedAt < 0; t += 0.1) {
    StepSeconds(0.1);
    if (father->currentActivity == game::NPCActivity::TrollPlayer) teasedAt = t;
    if (father->currentActivity != game::NPCActivity::TrollPlayer &&
        father->currentActivity != game::NPCActivity::Idle) {
      father->StopAllRoutines();
      father->SetActiveAgent(false);
      father->isMoving = false;
      father->SetActivity(game::NPCActivity::Idle);
    }
  }
  ASSERT_GE(teasedAt, 0.0) << "a tease within ten minutes beside the player";
  // After the tease the routine goes on (a new draw).
  StepSeconds(3.0);
  EXPECT_NE(father->currentActivity, game::NPCActivity::TrollPlayer);
  // Chasing, he never teases: from the start of the chase until it ends (in his slap, or when he
  // gives up), his activity never turns to teasing.
  father->ChasePlayer();
  for (int i = 0; i < 300 && father->currentActivity == game::NPCActivity::ChasePlayer; ++i) {
    StepFrames(5);
    ASSERT_NE(father->currentActivity, game::NPCActivity::TrollPlayer);
  }
}

}  // namespace

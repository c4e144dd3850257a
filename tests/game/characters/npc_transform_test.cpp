// Father's raged form in the shipped Game scene: the switch at zero health, its slap and the
// pursuit after it, the roof wait, the time limit, the player's death, its own knock-out and a
// prank that takes Father back from it.
#include "game/characters/npc_transform.hpp"

#include <gtest/gtest.h>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/place_to_put.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/family/father.hpp"
#include "game/player/player.hpp"
#include "game/player/player_stat.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::NPCActivity;
using A = NPCActivity;

class RagedFormTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  RagedFormTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    world.ForEachObject([&](engine::GameObject& go) {
      if (auto* f = go.GetComponent<game::Father>(); f && !father) father = f;
    });
    ASSERT_TRUE(father);
    raged = dynamic_cast<game::NPCTransform*>(father->transformedNPC.Get());
    ASSERT_TRUE(raged) << "Father's other form is his raged form";
    ASSERT_EQ(raged->transformedNPC.Get(), father);
    player = father->player.Get();
    stat = player->playerStat.Get();
    player->ToggleCharacterController(false);
    player->SetCanMove(false);
    // On the lawn behind the house.
    father->StopAllRoutines();
    father->SetActiveAgent(false);
    father->isMoving = false;
    father->agent()->Warp({-9.f, 0.f, 11.f});
    father->transform().SetPosition({-9.f, 0.f, 11.f});
    PlacePlayer({-9.f, 0.f, 16.f});
  }
  void PlacePlayer(glm::vec3 at) { player->transform().SetPosition(at); }
  // Father at zero health and, 3 s of rage later, his raged form out.
  void Rage() {
    father->AddHP(-father->hpPercent());
    StepSeconds(3.02);
    ASSERT_TRUE(raged->gameObject().activeSelf());
  }
  game::Father* father = nullptr;
  game::NPCTransform* raged = nullptr;
  game::Player* player = nullptr;
  game::PlayerStat* stat = nullptr;
};

TEST_F(RagedFormTest, ZeroHealthRagesThreeSecondsEachTimeThenTheRagedFormPursuesInHisPlace) {
  test_support::LogCapture log;
  father->AddHP(-100);
  StepSeconds(2);
  father->AddHP(-5);  // already at 0: the rage starts over
  StepSeconds(2.5);
  EXPECT_FALSE(raged->gameObject().activeSelf()) << "4.5 s after the first write, 2.5 s after the second";
  const glm::vec3 at = father->transform().position();
  StepSeconds(0.6);
  ASSERT_TRUE(raged->gameObject().activeSelf());
  EXPECT_FALSE(father->gameObject().activeSelf());
  EXPECT_LT(glm::distance(raged->transform().position(), at), 0.2f);
  EXPECT_FLOAT_EQ(raged->hpPercent(), 150);
  EXPECT_FLOAT_EQ(raged->agent()->speed, 2.5f);
  EXPECT_TRUE(raged->IsChasing());
  EXPECT_TRUE(log.Has("form Bố: Bố giận takes over"));
}

TEST_F(RagedFormTest, AfterEachSlapItWaitsThreeSecondsAndPursuesAgainRunning) {
  Rage();
  PlacePlayer(raged->transform().position() + glm::vec3(0.f, 0.f, 1.f));
  const float hp = stat->hp();
  raged->AttackPlayer();
  StepSeconds(0.36);
  EXPECT_FLOAT_EQ(stat->hp(), hp - raged->dameToPlayer);
  player->SetCanMove(false);  // the hit gave the player its input back; it stays where it is put
  EXPECT_TRUE(raged->IsChasing()) << "the raged form keeps its pursuit through a slap";
  StepSeconds(2.9);
  EXPECT_EQ(raged->currentActivity, A::Attack);
  PlacePlayer(raged->transform().position() + glm::vec3(0.f, 0.f, 6.f));
  StepSeconds(0.4);
  EXPECT_EQ(raged->currentActivity, A::ChasePlayer);
  engine::animation::Animator* animator = raged->gameObject().GetComponent<engine::animation::Animator>();
  EXPECT_TRUE(animator->GetBool("Chasing")) << "it runs again after the slap";
}

TEST_F(RagedFormTest, FiveSecondsOfThePlayerOnTheRoofGiveFatherBackWithoutAnger) {
  Rage();
  PlacePlayer(raged->transform().position() + glm::vec3(8.f, 6.f, 0.f));
  player->IsPlayerOnRooftop = true;
  stat->angry(0);
  // It walks on to where it last aimed, then looks: the roof wait starts then.
  for (int i = 0; i < 300 && raged->currentActivity != A::LookingForPlayer; ++i) StepFrames(1);
  ASSERT_EQ(raged->currentActivity, A::LookingForPlayer);
  StepSeconds(4.9);
  EXPECT_TRUE(raged->gameObject().activeSelf());
  StepSeconds(0.3);
  EXPECT_FALSE(raged->gameObject().activeSelf());
  EXPECT_TRUE(father->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(father->hpPercent(), 100);
  EXPECT_EQ(stat->angry(), 0);
  EXPECT_EQ(raged->currentActivity, A::Ready) << "hidden with its own pursuit ended";
  player->IsPlayerOnRooftop = false;
}

TEST_F(RagedFormTest, ItsTimeLimitEndsOnePursuitAndItHuntsOn) {
  Rage();
  raged->chaseTime = 4;
  PlacePlayer(raged->transform().position() + glm::vec3(4.f, 6.f, 0.f));
  player->IsPlayerOnTree = true;
  StepSeconds(4.2);
  EXPECT_TRUE(raged->gameObject().activeSelf());
  EXPECT_NE(raged->currentActivity, A::Ready) << "not left standing after its time limit";
  EXPECT_TRUE(raged->IsChasing());
  player->IsPlayerOnTree = false;
}

TEST_F(RagedFormTest, ThePlayersDeathGivesFatherBack) {
  Rage();
  raged->IsInvincible = true;
  player->Hit(1000, {}, glm::vec3(0.f));
  StepSeconds(0.1);
  EXPECT_FALSE(raged->gameObject().activeSelf());
  EXPECT_TRUE(father->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(father->hpPercent(), 100);
  EXPECT_NE(father->currentActivity, A::ChasePlayer);
}

TEST_F(RagedFormTest, KnockedOutItIsCountedAndGivesFatherBackOneSecondAfterGettingUp) {
  Rage();
  const int count = game::GameManager::Instance()->countKnockOut;
  raged->AddHP(-150);
  EXPECT_EQ(raged->currentActivity, A::Dead);
  EXPECT_EQ(game::GameManager::Instance()->countKnockOut, count + 1);
  StepSeconds(raged->RepawnTime + 0.9);
  EXPECT_TRUE(raged->gameObject().activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(raged->gameObject().activeSelf());
  EXPECT_TRUE(father->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(father->hpPercent(), 100);
}

// The banana peel laid while his raged form hunts, or while another member's prank holds it
// paused: Father plays the prank, and when it ends he alone is shown, chasing; the raged form
// stays hidden with its pursuit over.
TEST_F(RagedFormTest, APrankTakesFatherBackAndItsEndDoesNotBringTheRagedFormBack) {
  game::PrankPlaceableObject* peel = nullptr;
  game::PrankNeighbourPos* spot = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* p = go.GetComponent<game::PrankPlaceableObject>(); p && go.name() == "Vỏ chuối") peel = p;
    if (auto* s = go.GetComponent<game::PrankNeighbourPos>(); s && go.name() == "Vỏ chuối Pos") spot = s;
  });
  ASSERT_TRUE(peel && spot);
  for (bool pausedBefore : {false, true}) {
    SCOPED_TRACE(pausedBefore ? "paused by another prank" : "hunting");
    father->StopAllRoutines();
    father->ResetState();
    father->SetActiveAgent(false);
    father->agent()->Warp({-9.f, 0.f, 11.f});
    father->transform().SetPosition({-9.f, 0.f, 11.f});
    PlacePlayer({-9.f, 0.f, 24.f});  // out of reach of a slap: the raged form is still hunting
    Rage();
    spot->gameObject().SetActive(true);
    spot->InteractWith(peel, {}, {}, {});
    if (pausedBefore) raged->PauseNPCIfChasing();
    NPCActivity before = A::Ready;  // the raged form's, in the frame before the prank took Father back
    for (int i = 0; i < 50 * 40 && !father->IsInPrankAction(); ++i) {
      before = raged->currentActivity;
      StepFrames(1);
    }
    ASSERT_TRUE(father->IsInPrankAction()) << "the prank starts";
    ASSERT_EQ(before, pausedBefore ? A::Pause : A::ChasePlayer);
    EXPECT_TRUE(father->gameObject().activeSelf());
    EXPECT_FALSE(raged->gameObject().activeSelf());
    for (int i = 0; i < 50 * 40 && father->IsInPrankAction(); ++i) StepFrames(1);
    ASSERT_FALSE(father->IsInPrankAction()) << "the prank ends";
    StepSeconds(1);
    EXPECT_TRUE(father->gameObject().activeSelf());
    EXPECT_TRUE(father->IsChasing());
    EXPECT_FALSE(raged->gameObject().activeSelf()) << "one form at a time";
    EXPECT_NE(raged->currentActivity, A::Pause) << "nothing left to resume";
    EXPECT_FALSE(raged->IsChasing());
    StepSeconds(3);  // the peel back at its start
  }
}

}  // namespace

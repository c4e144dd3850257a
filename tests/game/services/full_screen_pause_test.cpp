// A full-screen ad over the shipped game scene: the game does not run under it, so a slap that
// was winding up when the ad came lands only once the ad has closed.
#include <gtest/gtest.h>

#include "engine/data/scene_loader.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "game/family/father.hpp"
#include "game/player/player.hpp"
#include "game/player/player_stat.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "tests/support/test_world.hpp"

namespace {

class FullScreenPauseTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  FullScreenPauseTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    ads = world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>();
    ads->timeShowAds = 100000;  // no break offer in the way
    StepSeconds(0.5);           // the ad services start and load
    father = test_support::Find<game::Father>(world);
    ASSERT_TRUE(father && father->player);
    player = father->player.Get();
    player->ToggleCharacterController(false);
    player->SetCanMove(false);
    father->StopAllRoutines();
    father->SetActiveAgent(false);
    player->transform().SetPosition({-9.f, 0.f, 12.f});
    father->agent()->Warp({-9.f, 0.f, 11.f});
    father->transform().SetPosition({-9.f, 0.f, 11.f});
  }
  game::ManagerAds* ads = nullptr;
  game::Father* father = nullptr;
  game::Player* player = nullptr;
};

TEST_F(FullScreenPauseTest, ASlapWindingUpWaitsUnderARewardedAdAndLandsAfterIt) {
  game::PlayerStat* stat = player->playerStat.Get();
  const float hp = stat->hp();
  father->AttackPlayer();
  StepSeconds(0.1);  // into the wind-up
  bool earned = false;
  ads->ShowRewarded([&](bool e) { earned = e; });
  StepSeconds(0.9);  // the ad shows
  EXPECT_FLOAT_EQ(stat->hp(), hp) << "no slap under the ad";
  StepSeconds(0.5);  // watched and closed
  EXPECT_TRUE(earned);
  EXPECT_DOUBLE_EQ(world.time().timeScale, 1.0);
  StepSeconds(0.4);  // the rest of the wind-up
  EXPECT_FLOAT_EQ(stat->hp(), hp - father->dameToPlayer);
}

}  // namespace

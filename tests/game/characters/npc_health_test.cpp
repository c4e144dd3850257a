// Health of the characters of the shipped Game scene: the writes and what they show, zero health
// (knock-out or the switch of form, on every write that leaves none), the knock-out count and the
// rating offer, and getting up again, slowly or at once, on the same spot.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/floating_number.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/characters/npc_ragdoll.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/prefs.hpp"
#include "game/family/father.hpp"
#include "game/player/player.hpp"
#include "game/player/player_stat.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::NPCActivity;

class HealthTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  HealthTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    world.ForEachObject([&](engine::GameObject& go) {
      if (auto* f = go.GetComponent<game::Father>(); f && !father) father = f;
    });
    ASSERT_TRUE(father);
    stat = father->player.Get()->playerStat.Get();
    ASSERT_TRUE(stat);
    // Knocked out, not raging: the ragdoll path of every character without another form.
    father->canTransform = false;
    father->StopAllRoutines();
    father->SetActiveAgent(false);
    father->isMoving = false;
  }
  int ActiveNumbers(const engine::Ref<engine::GameObject>& spawner) {
    return spawner.Get()->GetComponent<engine::render::FloatingNumber>()->activeCount();
  }
  game::Father* father = nullptr;
  game::PlayerStat* stat = nullptr;
};

TEST_F(HealthTest, HealthWritesClampTakeAngerOnALossAndShowTheChange) {
  struct Case {
    const char* what;
    float start, add;
    float health;
    int anger;  // the player's anger added
  };
  const Case cases[] = {
      {"a loss of 20", 100, -20, 80, 2},
      {"a loss of 5 adds no anger", 100, -5, 95, 0},
      {"a loss of 25", 50, -25, 25, 2},
      {"a heal past the top stores the top", 90, 30, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    father->_hpPercent = c.start;
    stat->angry(0);
    father->AddHP(c.add);
    EXPECT_FLOAT_EQ(father->hpPercent(), c.health);
    EXPECT_EQ(stat->angry(), c.anger);
  }
  // Without its canvas a character's health never changes.
  engine::Ref<game::EmojiCanvas> canvas = father->emojiCanvas;
  father->emojiCanvas = {};
  father->AddHP(-30);
  EXPECT_FLOAT_EQ(father->hpPercent(), 100);
  father->emojiCanvas = canvas;
}

TEST_F(HealthTest, EveryWriteThatLeavesNoHealthKnocksOutAgainAndRestartsTheWait) {
  test_support::LogCapture log;
  game::GameManager* gm = game::GameManager::Instance();
  const int before = gm->countKnockOut;
  father->RepawnTime = 10;
  father->AddHP(-150);
  EXPECT_EQ(father->currentActivity, NPCActivity::Dead);
  EXPECT_TRUE(father->npcRagdoll.Get()->IsLimp());
  EXPECT_EQ(gm->countKnockOut, before + 1);
  StepSeconds(6);
  father->AddHP(-10);  // already at 0: thrown over again, counted again, the wait starts over
  EXPECT_EQ(gm->countKnockOut, before + 2);
  StepSeconds(6);
  EXPECT_FALSE(log.Has("respawn Bố")) << "12 s after the first knock-out, 6 s after the second";
  StepSeconds(4.2);
  EXPECT_TRUE(log.Has("respawn Bố: gets up with full health"));
  EXPECT_FLOAT_EQ(father->hpPercent(), 100);
}

TEST_F(HealthTest, EveryFifthKnockOutOffersTheRatingUnlessRated) {
  game::GameManager* gm = game::GameManager::Instance();
  game::UIManager* ui = game::UIManager::Instance();
  ASSERT_TRUE(gm && ui && ui->popupRate.Get());
  auto knockOutOffers = [&] {
    father->_hpPercent = 10;
    father->AddHP(-10);
    StepSeconds(0.6);
    const bool offered = ui->popupRate->gameObject().activeSelf();
    ui->ToggleUI(game::UIType::Rate, false);
    StepSeconds(0.6);
    return offered;
  };
  gm->countKnockOut = 0;
  std::vector<int> offeredAt;
  for (int n = 1; n <= 10; ++n)
    if (knockOutOffers()) offeredAt.push_back(n);
  EXPECT_EQ(offeredAt, (std::vector<int>{5, 10}));
  game::Prefs::SAVE_RATE(true);
  gm->countKnockOut = 14;
  EXPECT_FALSE(knockOutOffers());
  game::Prefs::SAVE_RATE(false);
}

TEST_F(HealthTest, BothWaysOfGettingUpPutTheAgentWhereTheRootStands) {
  game::NPCRagdoll* ragdoll = father->npcRagdoll.Get();
  ASSERT_TRUE(ragdoll && ragdoll->mainTransform.Get());
  for (bool forced : {false, true}) {
    SCOPED_TRACE(forced ? "at once" : "after the knock-out");
    father->_hpPercent = 10;
    father->RepawnTime = 2;
    father->AddHP(-10);
    StepSeconds(1.5);  // the body falls and slides away from the root
    if (forced) {
      father->ForceRespawn(true);
      StepFrames(1);
    } else {
      StepSeconds(0.5 + 2.3 + 0.1);  // gets up, and 2.3 s later the agent is warped
    }
    const glm::vec3 root = ragdoll->mainTransform.Get()->position();
    EXPECT_LT(glm::distance(father->agent()->nextPosition(), root), 0.05f);
    EXPECT_FALSE(ragdoll->IsLimp());
    EXPECT_FLOAT_EQ(father->hpPercent(), 100);
    father->StopAllRoutines();
  }
  // With no ragdoll there is nothing to warp to and nothing breaks.
  father->npcRagdoll = {};
  father->ForceRespawn(true);
}

TEST_F(HealthTest, ABlastThrowsALivingCharacterOverAndItGetsUpAngryWithoutARefill) {
  test_support::LogCapture log;
  const int count = game::GameManager::Instance()->countKnockOut;
  father->_hpPercent = 60;
  father->KnockOutByExplosion(father->transform().position() + glm::vec3(1, 0, 0));
  EXPECT_EQ(father->currentActivity, NPCActivity::Dead);
  EXPECT_GT(father->npcRagdoll.Get()->_hipsTransformRigid.Get()->velocity().y, 0.5f);
  EXPECT_EQ(game::GameManager::Instance()->countKnockOut, count);
  StepSeconds(3.1);
  EXPECT_TRUE(log.Has("respawn Bố: gets up"));
  EXPECT_FALSE(log.Has("with full health"));
  EXPECT_FLOAT_EQ(father->hpPercent(), 60);
  StepSeconds(2.3);
  EXPECT_EQ(father->currentActivity, NPCActivity::BeHitted) << "the angry pose before the chase";
}

}  // namespace

// The grandparents' pranks in the real Game scene, played as the player plays them and read back
// from the lines the game journals: the monkey opens the pig pen's lock with the hand button and
// Grandpa's pig prank runs to its reward; the monkey lays the bee hive on "ToOng Pos" and
// Granny's bee-hive prank runs to hers.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "engine/core/log.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/paths.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/pitch_yaw_controller.hpp"
#include "game/characters/animals/chicken.hpp"
#include "game/characters/animals/chicken_coop_door.hpp"
#include "game/characters/animals/chicken_group.hpp"
#include "game/core/interaction/place_to_put.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/prefs.hpp"
#include "game/family/grandpa.hpp"
#include "game/family/granny.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/house/door.hpp"
#include "tests/e2e/input_run.hpp"
#include "tests/support/test_world.hpp"

namespace {

using PrankRun = e2e::InputRun;

using test_support::Find;

TEST(PrankRunTest, ThePlayerOpensThePenLockAndGrandpasPigPrankRunsToItsReward) {
  PrankRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  run.Wait(1.0);
  auto* lock = Find<game::ChickenCoopDoor>(run.w.world);
  auto* grandpa = Find<game::Grandpa>(run.w.world);
  ASSERT_TRUE(lock && grandpa);
  game::ChickenGroup& group = *lock->chickenGroup.Get();
  const int xpBefore = game::Prefs::SAVE_XP();
  const float hpBefore = grandpa->hpPercent();

  // To the pen's gate, north of the lock, then the hand on the lock.
  ASSERT_TRUE(run.Go({16.f, 0.f, 0.f}));
  ASSERT_TRUE(run.Go({16.9f, 0.f, 3.9f}));
  run.LookAt(lock->transform().position());
  ASSERT_EQ(run.player->playerInteraction()->interactingObject.Get(), lock) << "aimed at the lock";
  const double opened = run.now();
  run.Tap("hand");
  ASSERT_GT(run.StepUntilLine("quest: Mở:Cửa chuồng lợn", 2), 0) << "the lock opens";
  EXPECT_TRUE(lock->thisDoor.Get()->isOpening) << "and the pen's door with it";

  // The presentation: 0.5 s for the lock to drop, the 3.6 s lead-in, the 1 s transition.
  for (int i = 0; i < 50 * 8 && !grandpa->IsInPrankAction(); ++i) run.Step();
  ASSERT_TRUE(grandpa->IsInPrankAction()) << "the cut-in";
  EXPECT_EQ(grandpa->currentActivity, game::NPCActivity::Pig);
  EXPECT_GE(run.now() - opened, 0.5 + 3.6 + 1.0 - 0.1);
  EXPECT_TRUE(lock->camPrank.Get()->activeSelf()) << "the prank camera";
  ASSERT_GT(run.StepUntilLine("activity Ông: Pig -> Panic", 30), 0) << "at the gate";
  for (const auto& pig : group.listChicken) EXPECT_FALSE(pig.Get()->IsIdle) << "the pigs run out";
  ASSERT_GT(run.StepUntilLine("quest: Prank:Pig", 10), 0) << "the prank is done";

  // The fade back: Grandpa chases, the camera returns, his health falls by 20, 2 experience fly in.
  ASSERT_GT(run.StepUntilLine("activity Ông: BeHitted -> ChasePlayer", 3), 0);
  EXPECT_FALSE(lock->camPrank.Get()->activeSelf());
  EXPECT_FLOAT_EQ(grandpa->hpPercent(), hpBefore - 20.f);
  run.Wait(2.5);
  EXPECT_EQ(game::Prefs::SAVE_XP(), xpBefore + 2) << "the experience arrived";
  for (const auto& pig : group.listChicken) EXPECT_TRUE(pig.Get()->IsIdle) << "the pigs are home";
  for (const auto& d : group.listShit) EXPECT_FALSE(d.Get()->activeSelf()) << "the droppings are gone";
  EXPECT_FALSE(lock->InUse) << "the lock is closed again";
  EXPECT_FALSE(lock->isInPrank);
}

TEST(PrankRunTest, TheBeeHiveLaidOnItsSpotRunsGrannysBeeHivePrankToItsReward) {
  PrankRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  run.Wait(1.0);
  auto* granny = Find<game::Granny>(run.w.world);
  game::PrankPlaceableObject* hive = granny ? granny->beeHive.Get() : nullptr;
  ASSERT_TRUE(granny && hive && !hive->placePos.empty());
  game::PrankNeighbourPos* spot = hive->placePos.front().Get();
  ASSERT_TRUE(spot && spot->name() == "ToOng Pos");
  const float hpBefore = granny->hpPercent();
  game::PlayerInteraction* hands = run.player->playerInteraction();
  hands->PlayCarryAnim(hive);
  for (int i = 0; i < 50 * 3 && !hands->IsCarrying; ++i) run.Step();
  ASSERT_TRUE(hands->IsCarrying) << "the hive in the monkey's hands";
  EXPECT_TRUE(spot->gameObject().activeSelf()) << "its spot shows";

  // Round the house to the back lawn, then the hand on the spot.
  ASSERT_TRUE(run.Go({12.f, 0.f, 9.5f}));
  ASSERT_TRUE(run.Go({-2.5f, 0.f, 10.5f}, 15));
  ASSERT_TRUE(run.Go({-3.f, 0.f, 17.6f}));
  run.LookAt(spot->transform().position() + glm::vec3(0.f, 0.25f, 0.f));
  ASSERT_EQ(hands->interactingObject.Get(), spot) << "aimed at the spot";
  run.Tap("hand");
  EXPECT_EQ(run.w.AnalyticsCount("PRANK_INTERACT_BeeHive"), 1u);
  for (int i = 0; i < 50 * 8 && !granny->IsInPrankAction(); ++i) run.Step();
  ASSERT_TRUE(granny->IsInPrankAction()) << "the cut-in";
  EXPECT_EQ(granny->currentActivity, game::NPCActivity::BeeHivePrank);
  ASSERT_GT(run.StepUntilLine("prank BeeHive: done", 30), 0) << "her bee run ended";
  EXPECT_EQ(run.w.AnalyticsCount("PRANK_COMPLETE_BeeHive"), 1u);
  EXPECT_LT(run.First("quest: Prank:BeeHive"), 0) << "the bee hive sends no prank message";
  ASSERT_GT(run.StepUntilLine("activity Bà: BeHitted -> ChasePlayer", 3), 0) << "she chases the player";
  EXPECT_FLOAT_EQ(granny->hpPercent(), hpBefore - 20.f);
}

}  // namespace

// The bathroom's props as the Game scene ships them: the toilet's droppings and puddles and its
// flush, the seated player's 4 s, a cleaned puddle back in its pool once, and the bath tub's fill
// and drain.
#include <gtest/gtest.h>

#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/props/bathroom/bath_tub.hpp"
#include "game/props/bathroom/lavabo.hpp"
#include "game/props/bathroom/piss.hpp"
#include "game/props/bathroom/shit.hpp"
#include "game/props/bathroom/toilet.hpp"
#include "game/props/bathroom/water_tap.hpp"
#include "game/props/kitchen/milk_bottle.hpp"
#include "tests/game/props/household_scene.hpp"

namespace {

using BathroomPropsTest = household_test::HouseholdScene;

// The reference cast throws std::bad_cast if the pool hands out another type, so a wrong pool
// stops the test at once. The object still belongs to the pool; a test gets it only on loan.
game::Shit& TakeShit(glm::vec3 at) {
  return dynamic_cast<game::Shit&>(game::Spawner::Take(&game::Spawner::shitPool, at));
}
// The same for puddles. Going through the pool matters: only what came from it can be sent home
// and handed out again.
game::Piss& TakePiss(glm::vec3 at) {
  return dynamic_cast<game::Piss&>(game::Spawner::Take(&game::Spawner::pissPool, at));
}

TEST_F(BathroomPropsTest, TheBowlKeepsThreeDroppingsTheFourthSendsTheOldestHomeAndTheFlushEmptiesIt) {
  auto* toilet = Find<game::Toilet>("Bồn cầu");
  auto* flush = Find<game::ToiletFlushButton>("Nút xả");
  ASSERT_TRUE(toilet && flush);
  // Dropped into the bowl: its trigger volume lists them.
  const engine::Transform& t = toilet->transform();
  // The point is given in the toilet's own space, so it follows wherever the scene places and
  // turns the toilet.
  const glm::vec3 bowl = t.TransformPoint({0.f, 0.9f, 0.1f});
  std::vector<game::Shit*> droppings;
  for (const glm::vec2 side :
       {glm::vec2(-1.f, -1.f), glm::vec2(1.f, -1.f), glm::vec2(-1.f, 1.f), glm::vec2(1.f, 1.f)}) {
    // The four land in different corners, 0.09 to the side and 0.1 to the front or back of the
    // middle, so they don't fall on top of each other. The second between them lets each one drop
    // into the trigger and be listed before the next, which makes the index in this vector the
    // order of age.
    droppings.push_back(&TakeShit(bowl + t.right() * (0.09f * side.x) + t.forward() * (0.1f * side.y)));
    StepSeconds(1.0);
  }
  ASSERT_EQ(toilet->listShit.size(), 3u);
  EXPECT_FALSE(droppings[0]->gameObject().activeSelf()) << "the oldest went back to its pool";
  // The list runs from oldest to newest. With the first one sent home the second moves to the
  // front, and it would be the next to go.
  EXPECT_EQ(toilet->listShit.front().Get(), droppings[1]);
  game::Piss& puddle = TakePiss(bowl);
  // Puddles are listed by a direct call, not by falling into the trigger.
  toilet->AddPiss(puddle);
  // The player takes one out again: it leaves the list and is not flushed.
  droppings[3]->Catch();
  EXPECT_EQ(toilet->listShit.size(), 2u);
  // Flushes what is listed now: droppings 1 and 2 and the one puddle, which are the counts in the
  // log line below. Dropping 0 went home earlier and dropping 3 was caught, so neither is counted.
  flush->Use();
  EXPECT_TRUE(toilet->listShit.empty());
  EXPECT_TRUE(toilet->listPiss.empty());
  EXPECT_FALSE(droppings[1]->gameObject().activeSelf());
  EXPECT_FALSE(droppings[2]->gameObject().activeSelf());
  EXPECT_FALSE(puddle.gameObject().activeSelf());
  EXPECT_TRUE(droppings[3]->gameObject().activeSelf()) << "the one taken out stays";
  EXPECT_TRUE(log.Has("toilet Bồn cầu: flushed 2 droppings and 1 puddles"));
  // The water goes down and back up to its rest.
  engine::Transform* water = flush->waterLevel.Get();
  // The lowest point is reached after about a second and the rest level about a second later, so
  // each half is read near its end.
  StepSeconds(1.0);
  EXPECT_NEAR(water->localPosition().y, game::ToiletFlushButton::kLowY, 0.02f);
  StepSeconds(1.1);
  EXPECT_NEAR(water->localPosition().y, game::ToiletFlushButton::kRestY, 1e-3f);
}

TEST_F(BathroomPropsTest, TheSeatedPlayerHasNoCloseButtonAndStandsUpByHimselfAfterFourSeconds) {
  auto* toilet = Find<game::Toilet>("Bồn cầu");
  toilet->Use();
  // Covers the sit-down. The 4 s are counted from the seat and not from the tap, so the waits up
  // to the log line add up to 5 s.
  StepSeconds(1.0);
  ASSERT_TRUE(player->IsSitting);
  EXPECT_FALSE(toilet->InUse) << "the toilet does not mark itself in use";
  // With no button to press, the timer is the only way off the seat in this test.
  EXPECT_FALSE(hands->closeButton->gameObject().activeSelf());
  StepSeconds(3.5);
  EXPECT_TRUE(player->IsSitting) << "still seated before 4 s";
  StepSeconds(0.5);
  EXPECT_TRUE(log.Has("toilet Bồn cầu: the player stands up after 4 s"));
  // The log line marks the start of standing up; the move itself still needs time before IsSitting
  // clears.
  StepSeconds(1.0);
  EXPECT_FALSE(player->IsSitting) << "up on his feet";
}

TEST_F(BathroomPropsTest, ACleanedPuddleGoesBackToItsPoolOnceAndLeavesTheToiletsList) {
  auto* toilet = Find<game::Toilet>("Bồn cầu");
  game::ItemPoolManager& pool = game::Spawner::PoolOf(&game::Spawner::pissPool);
  game::Piss& puddle = TakePiss(player->transform().position() + glm::vec3(1.f, 0.f, 0.f));
  // The puddle lies beside the player and not in the bowl, but it is listed by the toilet all the
  // same. That makes two owners of its return: the cleaning and the flush.
  toilet->AddPiss(puddle);
  auto* tool = Find<game::InteractableObject>("Máy hút bụi");
  puddle.InteractWith(tool, {}, {}, {});
  // Cleaning takes time; the puddle goes home only when it is finished.
  StepSeconds(2.5);
  EXPECT_FALSE(puddle.gameObject().activeSelf());
  EXPECT_TRUE(pool.IsIdle(&puddle)) << "back in its pool";
  EXPECT_TRUE(toilet->listPiss.empty()) << "the toilet no longer lists it";
  // The next puddle the pool hands out is that one; a flush must not take it away.
  game::Piss& next = TakePiss(player->transform().position());
  // The pool reuses the same object, so an entry left in the toilet's list would now point at a
  // puddle in use, and the flush below would send it home a second time.
  EXPECT_EQ(&next, &puddle);
  Find<game::ToiletFlushButton>("Nút xả")->Use();
  EXPECT_TRUE(next.gameObject().activeSelf());
}

TEST_F(BathroomPropsTest, TheTubFillsFromEmptyInOneSecondDrainsFromWhereItStandsAndLocksTheShower) {
  auto* tub = Find<game::BathTub>("Bồn tắm");
  auto* shower = Find<game::LotusShower>("Vòi sen");
  auto* duck = Find<game::InteractableObject>("Vịt cao su");
  ASSERT_TRUE(tub && shower && duck);
  engine::Transform& level = *tub->waterLevel.Get();
  EXPECT_FALSE(level.gameObject().activeSelf()) << "empty at first";
  bool released = false;
  // The duck is what starts the filling. The tub gives it back through the first callback during
  // the call itself, before the water has risen.
  tub->InteractWith(duck, [&] { released = true; }, {}, {});
  EXPECT_TRUE(released);
  EXPECT_TRUE(level.gameObject().activeSelf());
  StepSeconds(0.4);
  // The share is how full the tub is, from 0 to 1; after 0.4 s of a one second fill it is around
  // 0.4. The bounds make sure the water stands part way, and they keep the wait of share - 0.1
  // below positive.
  const float share = tub->FullShare();
  ASSERT_GT(share, 0.2f);
  ASSERT_LT(share, 0.95f);
  // Drained part way up: it takes the share of a second and starts where the water stands.
  const float before = level.localPosition().y;
  tub->FlushWater();
  StepFrames(1);
  EXPECT_NEAR(level.localPosition().y, before, 0.02f) << "no jump";
  EXPECT_TRUE(shower->InUse) << "draining locks the shower";
  // Draining takes the share in seconds. With 0.4 the tub still drains after 0.3 s and is done
  // after 0.45 s; a drain of a full second would fail the second check.
  StepSeconds(share - 0.1);
  EXPECT_TRUE(tub->draining());
  StepSeconds(0.15);
  EXPECT_FALSE(tub->draining());
  EXPECT_FALSE(level.gameObject().activeSelf()) << "empty again";
  EXPECT_NEAR(level.localPosition().y, tub->flushWaterY, 1e-3f);
  // Filling from empty takes the whole second again, so 1.1 s is enough to reach the top.
  tub->Fill();
  EXPECT_FALSE(shower->InUse) << "filling frees it";
  StepSeconds(1.1);
  EXPECT_NEAR(level.localPosition().y, tub->fillWaterY, 1e-3f);
  EXPECT_FALSE(tub->filling());
  EXPECT_NEAR(level.localScale().z, 0.9f, 1e-3f);
  tub->Fill();
  EXPECT_FALSE(tub->filling()) << "a full tub takes no time";
  // Levels set equal leave nothing to fill or drain: no division by zero, no wait.
  tub->flushWaterY = tub->fillWaterY;
  tub->FlushWater();
  EXPECT_FALSE(tub->draining());
  EXPECT_TRUE(std::isfinite(level.localScale().z));
  EXPECT_FALSE(level.gameObject().activeSelf());
}

TEST_F(BathroomPropsTest, TheColdTapRinsesTheBottleTheHotTapFillsItAndNeitherChangesWhetherItIsOn) {
  auto* bottle = Find<game::MilkBottle>("Bình sữa");
  ASSERT_NE(bottle, nullptr);
  struct Case {
    const char* tap;
    bool clean, water;
  };
  // The bottle is the same in both cases, so it comes to the hot tap already clean, and the order
  // of the two cases matters.
  for (const Case c : {Case{"Vòi nước", true, false}, Case{"Vòi nước nóng", true, true}}) {
    SCOPED_TRACE(c.tap);
    auto* tap = Find<game::WaterTap>(c.tap);
    ASSERT_NE(tap, nullptr);
    tap->Use();  // on by hand
    ASSERT_TRUE(tap->isOpen);
    tap->InteractWith(bottle, {}, {}, {});
    StepSeconds(0.5);  // the player brought to the tap
    EXPECT_TRUE(tap->waterFlowEffect->isEmitting());
    // The bottle changes only after the water has run on it, so it is read 3.25 s after the tap
    // took it.
    StepSeconds(2.75);
    EXPECT_EQ(bottle->IsClean, c.clean);
    EXPECT_EQ(bottle->HaveWater, c.water);
    EXPECT_TRUE(tap->isOpen) << "still counts as on";
    // Use switches between on and off. If rinsing had changed isOpen, this press would turn the
    // tap on instead of off.
    tap->Use();
    EXPECT_FALSE(tap->isOpen);
    StepSeconds(0.5);
  }
  EXPECT_FALSE(bottle->IsReadyForGiveBaby()) << "no milk powder yet";
  Find<game::InteractableObject>("Hộp sữa bột")->InteractWith(bottle, {}, {}, {});
  // Ready means clean, with water and with milk powder together; the powder was the last one
  // missing. Releasing the bottle clears all three, so the next feeding starts over.
  EXPECT_TRUE(bottle->IsReadyForGiveBaby());
  bottle->ReleaseBottle();
  EXPECT_FALSE(bottle->IsClean || bottle->HaveWater || bottle->HaveMilk);
}

TEST_F(BathroomPropsTest, TheBasinAndTheShowerRunTheirWaterForTheirTimeAndStop) {
  auto* basin = Find<game::Lavabo>("Bồn rửa mặt");
  auto* shower = Find<game::LotusShower>("Vòi sen");
  ASSERT_TRUE(basin && shower);
  // Kept because the basin moves the player to its own spot and must bring them back here once the
  // water has stopped.
  const glm::vec3 stood = player->transform().position();
  basin->Use();
  StepSeconds(0.4);  // brought to the basin
  EXPECT_TRUE(basin->waterFlow->isEmitting());
  EXPECT_LT(glm::distance(player->transform().position(), basin->interactPos->position()), 0.05f);
  StepSeconds(1.25);
  EXPECT_FALSE(basin->waterFlow->isEmitting());
  StepSeconds(0.5);
  EXPECT_LT(glm::distance(player->transform().position(), stood), 0.05f) << "sent back";
  // The shower does not move the player first, so its water is checked without stepping the world.
  shower->Use();
  EXPECT_TRUE(shower->ShowerWaterEffect->isEmitting());
  StepSeconds(2.1);
  EXPECT_FALSE(shower->ShowerWaterEffect->isEmitting());
}

}  // namespace

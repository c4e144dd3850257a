// The garden's crops as shipped: the plot's growth stages over its countdown, the harvest that
// never takes held produce down with the plot, and the seed stand's purchase and stock.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "game/core/prefs.hpp"
#include "game/props/garden/agri_product.hpp"
#include "game/props/garden/plant.hpp"
#include "game/props/garden/plant_seed.hpp"
#include "tests/support/prop_world.hpp"

namespace {

using game::Plant;

// The 600 s split into thirds, and a boundary belongs to the earlier stage: 400 left is still 0
// while 399 is 2, and 200 is still 2 while 199 is 3. Zero left also gives 3, since the ripe model
// 4 comes from the countdown's end and not from here.
TEST(PlantTest, TheStageWantedByTheTimeLeft) {
  struct Case {
    int remaining, stage;
  };
  for (const Case c : {Case{600, 0}, Case{400, 0}, Case{399, 2}, Case{200, 2}, Case{199, 3}, Case{1, 3}, Case{0, 3}})
    EXPECT_EQ(Plant::WantedStage(c.remaining, 600), c.stage) << c.remaining << " s left";
}

class PlotTest : public ::testing::Test, protected test_support::PropWorld {
 protected:
  void SetUp() override {
    MakePlayer();
    plot = LoadProp<Plant>("props/garden/Plot.json");
    ASSERT_TRUE(plot);
    StepFrames(1);
  }
  // Indexes the stage models directly, so the stage must be within the list; the tests use 0 to 4.
  bool Shown(int stage) const { return plot->listProcessPlant[static_cast<size_t>(stage)]->activeSelf(); }
  Plant* plot = nullptr;
};

TEST_F(PlotTest, TheCropGrowsThroughItsStagesAndRipensAtTheEnd) {
  plot->StartPlanting();
  EXPECT_TRUE(plot->IsPlanting);
  EXPECT_TRUE(Shown(1));
  struct Step {
    double at;  // s after planting
    int model;
  };
  double now = 0;
  // Each time sits half a second off a change. At 200.5 s the countdown still stands at 400 and
  // model 1 stays; at 201.5 s it has passed to 399 and model 2 is due.
  for (const Step s : {Step{200.5, 1}, Step{201.5, 2}, Step{400.5, 2}, Step{401.5, 3}, Step{599.5, 3}}) {
    // The times are absolute, so only the difference is stepped: 200.5 s first, then 1 s, then 199
    // s.
    StepSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(plot->currentPlantModel, s.model) << s.at << " s after planting";
  }
  StepSeconds(2.0);  // the countdown ends, the nearly ripe model stretches and gives way
  EXPECT_FALSE(plot->IsPlanting);
  EXPECT_EQ(plot->currentPlantModel, 4);
  EXPECT_TRUE(Shown(4));
  for (int stage = 0; stage < 4; ++stage) EXPECT_FALSE(Shown(stage)) << stage;
  for (const auto& produce : plot->listAgriProduct) EXPECT_TRUE(produce->IsPlacedOnSpot()) << "picking it counts";
}

TEST_F(PlotTest, ProduceStillInThePlotSurvivesTheHarvest) {
  plot->StartPlanting(0);
  StepSeconds(1.5);
  ASSERT_EQ(plot->currentPlantModel, 4);
  // The ref reads null once the plot is destroyed, where the raw pointer would dangle.
  engine::Ref<Plant> plotRef(plot);
  // Copied out, because the plot's own list goes away with the plot.
  std::vector<engine::Ref<game::AgriProduct>> produce(plot->listAgriProduct.begin(), plot->listAgriProduct.end());
  hands->PlayCarryAnim(produce[0].Get());
  hands->DropItem(false);
  hands->PlayCarryAnim(produce[1].Get());
  hands->DropItem(false);
  // The last one is caught while it still hangs in the plot (the hand closes on it later).
  produce[2]->Catch();
  StepSeconds(3.0);
  EXPECT_FALSE(plotRef.Get()) << "the harvested plot is gone";
  for (const auto& p : produce) EXPECT_TRUE(p.Get()) << "no produce goes with the plot";
}

TEST_F(PlotTest, TheSeedStandSellsAPackAndRunsOutOfStock) {
  auto* seeds = LoadProp<game::PlantSeed>("props/garden/SeedStand.json", {0.f, 0.f, 2.f});
  ASSERT_TRUE(seeds);
  seeds->linkedPlant = plot;
  StepFrames(1);
  const std::string plotName = plot->name();
  // One short of the price must sell nothing and leave the stand usable; exactly the price is
  // enough and leaves 0.
  game::Prefs::SAVE_MONEY(seeds->cost - 1);
  seeds->Use();
  EXPECT_EQ(seeds->total(), 0);
  EXPECT_TRUE(seeds->isInteractObject);
  game::Prefs::SAVE_MONEY(seeds->cost);
  seeds->Use();
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 0);
  EXPECT_EQ(seeds->total(), seeds->countBuy);
  EXPECT_EQ(game::Prefs::SAVE_SEED_(plotName), seeds->countBuy);
  EXPECT_FALSE(seeds->isInteractObject) << "the pack is carried to the plot";
  // Uses up the whole pack, so Respawn finds no seeds left and marks the stand out of stock, both
  // in the object and in the saved flag.
  for (int i = 0; i < seeds->countBuy; ++i) seeds->PlantOne();
  seeds->Respawn();
  EXPECT_TRUE(seeds->isNoStock);
  EXPECT_TRUE(game::Prefs::SAVE_STOCK_(plotName));
  seeds->Use();
  EXPECT_EQ(seeds->total(), 0) << "an out-of-stock stand sells nothing";
  seeds->Restock();
  EXPECT_FALSE(game::Prefs::SAVE_STOCK_(plotName));
}

}  // namespace

// The garden and the economy played in the real Game scene from the player's hands: the monkey
// stands by a prop, aims at it and taps the hand button; what happens is read from the journal
// and the saved values.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "game/characters/npc.hpp"
#include "game/core/prefs.hpp"
#include "game/family/granny.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/economy/gacha_screen.hpp"
#include "game/props/economy/lucky_spin.hpp"
#include "game/props/economy/monkey_house.hpp"
#include "game/props/economy/monkey_house_item.hpp"
#include "game/props/economy/monkey_house_shelf.hpp"
#include "game/props/garden/agri_product.hpp"
#include "game/props/garden/agri_product_bucket.hpp"
#include "game/props/garden/bee_hive.hpp"
#include "game/props/garden/plant.hpp"
#include "game/props/garden/plant_seed.hpp"
#include "game/props/toys/dart.hpp"
#include "game/props/toys/nintendo_switch.hpp"
#include "game/ui/popups/popup_repair.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/e2e/input_run.hpp"

namespace {

template <class T>
T* FindFirst(engine::World& world) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found) found = c;
  });
  return found;
}

class EconomyRun : public ::testing::Test, protected e2e::InputRun {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Start(&error)) << error;
    Wait(1.0);
  }
  game::PlayerInteraction* hands() const { return player->playerInteraction(); }
  // Stands `distance` m in front of the prop (towards `side`), aims at it and taps the hand button.
  // `aimShift` moves the aim that far towards the player, past what stands on the prop.
  void TapAt(game::InteractableObject& prop, glm::vec3 side, float distance = 1.6f, float aimHeight = 0.2f,
             float aimShift = 0.f) {
    const glm::vec3 at = prop.transform().position();
    player->TeleportTo(at + glm::normalize(side) * distance);
    Wait(0.3);
    LookAt(at + glm::vec3(0.f, aimHeight, 0.f) + glm::normalize(side) * aimShift);
    ASSERT_EQ(hands()->interactingObject.Get(), &prop) << "aimed at " << prop.name();
    Tap("hand");
    Wait(0.8);
  }
  bool Journaled(const std::string& text) const { return First(text) >= 0; }
  // Takes the dart from the desk, faces Father from 2 m, aims `aimHeight` m above his feet and
  // presses the dart button: the throw clip lets it go, and it sticks in him.
  void ThrowDartAtFather(float aimHeight) {
    auto* dart = FindFirst<game::Dart>(w.world);
    game::NPC* father = nullptr;
    w.world.ForEachObject([&](engine::GameObject& go) {
      if (auto* npc = go.GetComponent<game::NPC>(); npc && go.name() == "Bố") father = npc;
    });
    ASSERT_TRUE(dart && father);
    TapAt(*dart, {1.f, 0.f, 0.f}, 1.0f, 0.f);
    father->StopAllRoutines();
    father->SetActiveAgent(false);
    father->isMoving = false;
    player->TeleportTo(father->transform().position() + father->transform().forward() * 2.f);
    Wait(0.3);
    LookAt(father->transform().position() + glm::vec3(0.f, aimHeight, 0.f));
    hands()->OnDartButton();
    Wait(1.0);
    EXPECT_FALSE(dart->isShooting);
    EXPECT_TRUE(Journaled("dart: sticks in Bố"));
    EXPECT_FALSE(Journaled("quest: Ném trượt:Phi tiêu"));
    EXPECT_TRUE(dart->transform().IsChildOf(&father->transform()));
  }
};

TEST_F(EconomyRun, APlantedSeedRipensAndItsHarvestPaysCoins) {
  auto* seeds = FindFirst<game::PlantSeed>(w.world);
  auto* plot = FindFirst<game::Plant>(w.world);
  auto* bucket = FindFirst<game::AgriProductBucket>(w.world);
  ASSERT_TRUE(seeds && plot && bucket);
  game::Prefs::SAVE_MONEY(seeds->cost);
  TapAt(*seeds, {0.f, 0.f, 1.f}, 1.6f, 0.09f);  // buys a pack
  EXPECT_EQ(seeds->total(), seeds->countBuy);
  TapAt(*seeds, {0.f, 0.f, 1.f}, 1.6f, 0.09f);  // takes it
  ASSERT_EQ(hands()->targetInteractingObject.Get(), seeds);
  TapAt(*plot, {-1.f, 0.f, 0.f}, 1.8f);  // gives it to the plot
  EXPECT_TRUE(plot->IsPlanting);
  EXPECT_TRUE(Journaled("plot " + plot->name() + ": planted, ripe in 600 s"));
  EXPECT_EQ(seeds->total(), seeds->countBuy - 1);
  plot->Ripe();  // the ten minutes fast-forwarded
  Wait(1.5);
  ASSERT_EQ(plot->currentPlantModel, 4);
  game::AgriProduct* produce = plot->listAgriProduct.front().Get();
  TapAt(*produce, {-1.f, 0.f, 0.f}, 1.4f, 0.f);  // picks it
  ASSERT_EQ(hands()->targetInteractingObject.Get(), produce);
  const int pay = produce->Reward();
  const int money = game::Prefs::SAVE_MONEY();
  const int xp = game::Prefs::SAVE_XP();
  TapAt(*bucket, {1.f, 0.f, 0.f});
  Wait(2.5);
  EXPECT_TRUE(Journaled("produce bucket: " + produce->name() + " taken in, " + std::to_string(pay) +
                        " money and 2 experience on their way"));
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), money + pay);
  EXPECT_EQ(game::Prefs::SAVE_XP(), xp + 2);
}

TEST_F(EconomyRun, TheWheelSpinsAndPaysTheDrawnPrize) {
  auto* wheel = FindFirst<game::LuckySpin>(w.world);
  ASSERT_TRUE(wheel);
  game::Prefs::SAVE_MONEY(game::LuckySpin::kFee);
  const int xp = game::Prefs::SAVE_XP();
  TapAt(*wheel, {0.f, 0.f, 1.f}, 2.2f);
  EXPECT_TRUE(wheel->isRotating);
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 0);
  const double until = now() + 40.0;
  while (wheel->isRotating && now() < until) Step();
  ASSERT_FALSE(wheel->isRotating) << "the wheel never stopped";
  Wait(2.0);
  const game::LuckySpin::Prize prize = game::LuckySpin::PrizeAt(wheel->currentRotation);
  switch (prize) {
    case game::LuckySpin::Prize::Money10: EXPECT_EQ(game::Prefs::SAVE_MONEY(), 10); break;
    case game::LuckySpin::Prize::Money30: EXPECT_EQ(game::Prefs::SAVE_MONEY(), 30); break;
    case game::LuckySpin::Prize::Exp3: EXPECT_EQ(game::Prefs::SAVE_XP(), xp + 3); break;
    case game::LuckySpin::Prize::Exp10: EXPECT_EQ(game::Prefs::SAVE_XP(), xp + 10); break;
    case game::LuckySpin::Prize::Infinity: EXPECT_TRUE(hands()->IsInfinityBullet()); break;
    default: break;
  }
  const std::string drawn = "lucky wheel: spins for " + std::string(game::LuckySpin::PrizeName(prize));
  bool spun = false;
  for (const auto& l : lines) spun |= l.text.starts_with(drawn);
  EXPECT_TRUE(spun) << "the face paid the prize drawn at the start";
}

TEST_F(EconomyRun, TheMonkeyHouseIsRebuiltAndItsRoofUpgraded) {
  auto* house = FindFirst<game::MonkeyHouse>(w.world);
  ASSERT_TRUE(house);
  game::Prefs::SAVE_MONEY(game::MonkeyHouse::kRebuildCost);
  TapAt(*house, {0.f, 0.f, 1.f}, 2.4f);
  Wait(6.0);
  EXPECT_TRUE(Journaled("monkey house: rebuilt"));
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 0);
  EXPECT_EQ(game::Prefs::SAVE_ROOF_LEVEL(), 1);
  EXPECT_TRUE(house->house->activeSelf());
  EXPECT_FALSE(house->brokenHouse->activeSelf());
  game::PopupRepair* popup = game::UIManager::Instance()->popupRepair.Get();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->gameObject().activeSelf()) << "the show ends on the repair popup";
  EXPECT_TRUE(popup->tutObject->activeSelf());
  popup->upgradeRoofButton->onClick.Invoke();  // the free roof upgrade
  Wait(6.0);
  EXPECT_EQ(game::Prefs::SAVE_ROOF_LEVEL(), 2);
  EXPECT_TRUE(house->listRoof[1]->activeSelf());
  EXPECT_FALSE(house->listRoof[0]->activeSelf());
  EXPECT_TRUE(Journaled("repair popup: Roof upgraded to rank 2 for 0 money"));
}

TEST_F(EconomyRun, ADrawAtTheShelfUnlocksAWeaponThePlayerCarries) {
  auto* screen = FindFirst<game::GachaScreen>(w.world);
  ASSERT_TRUE(screen && screen->monkeyHouseShelf);
  game::MonkeyHouseShelf* shelf = screen->monkeyHouseShelf.Get();
  game::Prefs::SAVE_MONEY(screen->cost);
  const int locked = shelf->NotUnlockItemCount();
  TapAt(*screen, {1.f, 0.f, 0.f}, 1.4f);
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 0);
  Wait(10.0);
  EXPECT_EQ(shelf->NotUnlockItemCount(), locked - 1);
  game::MonkeyHouseItem* won = nullptr;
  for (const auto& entry : shelf->itemPickups)
    if (entry.item->isUnlocked) won = entry.item.Get();
  ASSERT_TRUE(won);
  TapAt(*won, {-1.f, 0.f, 0.f}, 1.4f, 0.f, 0.18f);  // the place's hand action, at its front edge
  game::InteractableObject* held = hands()->targetInteractingObject.Get();
  ASSERT_TRUE(held);
  EXPECT_EQ(held->name(), won->objectToCooldown->name());
  EXPECT_TRUE(Journaled("gacha shelf: " + won->name() + " hands out " + won->objectToCooldown->name()));
}

TEST_F(EconomyRun, ADartThrownIntoFatherSticksAndHurtsHim) {
  // The monkey throws from below: aimed over the hips, into the chest.
  ThrowDartAtFather(1.5f);
}

// A dart aimed at the hips meets the hips' own body part, inside Father's capsule: it still finds
// him.
TEST_F(EconomyRun, ADartAimedAtFathersHipsSticksInHim) { ThrowDartAtFather(1.0f); }

// The monkey takes the bee hive from under its tree's crown and throws it at Granny: it breaks on
// her and its bees chase her; a few seconds later it hangs whole under the crown again.
TEST_F(EconomyRun, TheHiveThrownAtGrannyBreaksOnHerAndHangsInItsTreeAgainSoon) {
  auto* hive = FindFirst<game::BeeHive>(w.world);
  auto* granny = FindFirst<game::Granny>(w.world);
  ASSERT_TRUE(hive && granny);
  const glm::vec3 home = hive->transform().position();
  player->TeleportTo({home.x + 0.8f, 0.f, home.z - 0.8f});
  Wait(0.3);
  LookAt(home + glm::vec3(0.f, -0.2f, 0.f));
  ASSERT_EQ(hands()->interactingObject.Get(), hive) << "the hive within reach";
  Tap("hand");
  Wait(1.0);
  ASSERT_EQ(hands()->held(), hive);
  granny->StopAllRoutines();
  granny->SetActiveAgent(false);
  granny->isMoving = false;
  ASSERT_TRUE(StandInSight(*granny, 2.f));
  const double thrown = now();
  Tap("throw");
  ASSERT_GT(StepUntilLine("quest: Ném Tổ ong trúng:Bà", 3), thrown) << "it hit her";
  EXPECT_GT(First("reaction Bà: BeeHitted", thrown), 0);
  EXPECT_GT(First("bee hive Tổ ong: breaks, home again in 5 s", thrown), 0);
  EXPECT_FALSE(hive->gameObject().activeSelf());
  ASSERT_GT(StepUntilLine("bee hive Tổ ong: back home", 6), thrown);
  EXPECT_TRUE(hive->gameObject().activeSelf());
  EXPECT_LT(glm::distance(hive->transform().position(), home), 1e-3f);
  ASSERT_TRUE(hive->breakableObject);
  EXPECT_EQ(hive->breakableObject->parent(), &hive->transform());
  EXPECT_FALSE(hive->breakableObject->gameObject().activeSelf()) << "whole again";
}

// The console taken from the son's desk opens its tic-tac-toe and holds the monkey still; the close
// button puts it down and gives the game back.
TEST_F(EconomyRun, TheConsoleInTheHandsOpensTicTacToeUntilTheCloseButton) {
  auto* console = FindFirst<game::NintendoSwitch>(w.world);
  game::UIManager* ui = game::UIManager::Instance();
  ASSERT_TRUE(console && ui);
  auto shown = [ui] {
    game::BasePanel* panel = ui->PanelOf(game::UIType::TicTacToe);
    return panel && panel->gameObject().activeInHierarchy();
  };
  TapAt(*console, {1.f, 0.f, 0.f}, 1.0f, 0.f);
  EXPECT_EQ(hands()->targetInteractingObject.Get(), console);
  EXPECT_TRUE(shown());
  EXPECT_FALSE(hands()->inputEnable);
  hands()->OnCloseButton();
  Wait(1.0);
  EXPECT_FALSE(shown());
  EXPECT_TRUE(hands()->inputEnable);
  EXPECT_EQ(hands()->targetInteractingObject.Get(), nullptr);
}

}  // namespace

// The kitchen's props as the Game scene ships them: the toaster and the pan from their item to the
// plate in the player's hands, the plate's toast eaten, the vending machine's rows and popup, a
// food eaten once, the baby bottle's lock in the milk mission and the camp fire's grill.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/core/fading_notice.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/props/kitchen/camp_fire.hpp"
#include "game/props/kitchen/coffee_machine.hpp"
#include "game/props/kitchen/food.hpp"
#include "game/props/kitchen/milk_bottle.hpp"
#include "game/props/kitchen/toaster.hpp"
#include "game/props/kitchen/vending.hpp"
#include "game/ui/markers/indicator.hpp"
#include "game/ui/popups/popup_food_machine.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/props/household_scene.hpp"

namespace {

using household_test::HouseholdScene;
using KitchenPropsTest = HouseholdScene;

// Each round takes one appliance from idle through cooking to ready, then collects the plate. The
// rounds share the player's hands, so each must end with them empty.
TEST_F(KitchenPropsTest, TheToasterAndThePanTurnTheirItemIntoAPlateInTheHandsAfterTheirTime) {
  struct Case {
    const char* appliance;
    const char* item;
    double seconds;
    const char* plate;
    bool itemBack;  // the item is at its place again at once
  };
  for (const Case c : {Case{"Máy nướng bánh mì", "2 Lát bánh mì", 6.0, "Đĩa bánh mì", true},
                       Case{"Chảo", "Quả trứng", 7.0, "Đĩa trứng", false}}) {
    SCOPED_TRACE(c.appliance);
    auto* appliance = Find<game::CookingAppliance>(c.appliance);
    auto* item = Find<game::InteractableObject>(c.item);
    ASSERT_TRUE(appliance && item);
    EXPECT_TRUE(appliance->IsRequiredObject()) << "idle, it needs its item";
    appliance->InteractWith(Find<game::InteractableObject>("Ti vi"), {}, {}, {});
    EXPECT_FALSE(appliance->InUse) << "another item is ignored";
    bool despawned = false;
    // Both later callbacks set the same flag, so the item may leave the hands through either of
    // them.
    appliance->InteractWith(
        item, {}, [&] { despawned = true; }, [&] { despawned = true; });
    EXPECT_TRUE(despawned) << "the item leaves the hands";
    if (!c.itemBack) item->Despawn();  // what the hands' ending does to it
    EXPECT_TRUE(appliance->InUse);
    // The waits bracket the cooking time: the toaster is checked at 5.8 s and 6.2 s, the pan at
    // 6.8 s and 7.2 s.
    StepSeconds(c.seconds - 0.2);
    EXPECT_FALSE(appliance->haveFood);
    StepSeconds(0.4);
    EXPECT_TRUE(appliance->haveFood);
    EXPECT_FALSE(appliance->InUse);
    EXPECT_FALSE(appliance->IsRequiredObject()) << "ready, the hand button uses it";
    EXPECT_EQ(item->gameObject().activeSelf(), c.itemBack);
    appliance->Use();
    StepSeconds(1.0);
    // The cast gives null both for empty hands and for something other than a Dish, so the
    // assertion below covers both cases.
    auto* plate = dynamic_cast<game::Dish*>(hands->targetInteractingObject.Get());
    ASSERT_NE(plate, nullptr) << "a plate is in the hands";
    EXPECT_EQ(plate->name(), c.plate);
    EXPECT_TRUE(plate->haveFood);
    EXPECT_FALSE(appliance->haveFood);
    // Dropping the plate and returning it to its pool frees the hands for the next appliance.
    hands->DropItem(false);
    plate->ReturnToPool();
  }
}

TEST_F(KitchenPropsTest, TheCoffeeMachineFillsAnEmptyCupInItsPourAndOnlyParksAFullOne) {
  auto* machine = Find<game::CoffeeMachine>("Máy pha cà phê");
  auto* cup = Find<game::CoffeeCup>("Cốc cà phê");
  ASSERT_TRUE(machine && cup);
  // The order matters: the cup filled in the first round is the full cup of the second.
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full cup" : "empty cup");
    bool released = false;
    machine->InteractWith(cup, [&] { released = true; }, {}, {});
    StepSeconds(0.8);  // the walk to the machine and the hand-over
    EXPECT_TRUE(released);
    EXPECT_EQ(cup->transform().parent(), machine->placePos.Get());
    EXPECT_EQ(cup->InUse, !full) << "filling";
    // By now 4.2 s have passed since the hand-over began. The empty cup must have finished
    // filling, and the full one must be unchanged.
    StepSeconds(3.4);
    EXPECT_TRUE(cup->haveWater);
    EXPECT_TRUE(cup->isInteractObject) << "the full cup is drunk in place";
    EXPECT_FALSE(cup->InUse);
  }
  cup->Use();
  StepSeconds(1.3);
  EXPECT_FALSE(cup->haveWater);
  EXPECT_FALSE(cup->isInteractObject) << "the empty cup is picked up again";
  EXPECT_FALSE(cup->coffeeSurface->gameObject().activeSelf());
}

TEST_F(KitchenPropsTest, OnlyTheToastIsEatenFromItsPlateForFiveHealthAndTwoAnger) {
  auto* toaster = Find<game::Toaster>("Máy nướng bánh mì");
  auto* pan = Find<game::Pan>("Chảo");
  // Toast() and Cook() start the appliances without their items, and 7.5 s covers both the
  // toaster's 6 s and the pan's 7 s.
  toaster->Toast();
  pan->Cook();
  StepSeconds(7.5);
  // Starting 20 below the maximum leaves room for the 5 health to show in full.
  const float start = stat->maxHP() - 20.f;
  stat->hp(start);
  stat->angry(10);
  pan->Use();
  StepSeconds(1.0);
  auto* eggPlate = dynamic_cast<game::Dish*>(hands->targetInteractingObject.Get());
  ASSERT_NE(eggPlate, nullptr);
  eggPlate->Use();
  EXPECT_TRUE(eggPlate->haveFood) << "an egg is not eaten from its plate";
  EXPECT_FLOAT_EQ(stat->hp(), start);
  toaster->Use();  // drops the egg plate first
  StepSeconds(1.0);
  auto* breadPlate = dynamic_cast<game::Dish*>(hands->targetInteractingObject.Get());
  ASSERT_NE(breadPlate, nullptr);
  ASSERT_NE(breadPlate, eggPlate);
  // The toast is fetched while the plate still holds it, because the check after eating needs the
  // object itself.
  game::DishSpawnItem* toast = breadPlate->item.Get();
  ASSERT_NE(toast, nullptr);
  breadPlate->Use();
  EXPECT_FLOAT_EQ(stat->hp(), start + 5.f);
  // Anger began at 10, so 12 also shows that trying to eat the egg added none.
  EXPECT_EQ(stat->angry(), 12);
  EXPECT_FALSE(breadPlate->haveFood);
  EXPECT_FALSE(toast->gameObject().activeSelf()) << "the toast is back in its pool";
  breadPlate->Use();
  EXPECT_FLOAT_EQ(stat->hp(), start + 5.f) << "an empty plate feeds nothing";
}

// Adds the vending machine and its popup to the household scene. The tests press the popup's
// methods directly, without opening it through the machine first.
class VendingTest : public HouseholdScene {
 protected:
  void SetUp() override {
    // The base loads the scene, so it must run before the machine and the popup are looked up.
    HouseholdScene::SetUp();
    machine = Find<game::Vending>("Máy bán hàng tự động");
    popup = game::UIManager::Instance()->popupFoodMachine.Get();
    ASSERT_TRUE(machine && popup);
  }
  // The index counts from 0 and is not range-checked; with three rows, only 0 to 2 are valid.
  game::VendingButton* Row(int i) { return popup->vendingButtons[static_cast<size_t>(i)].Get(); }
  game::Vending* machine = nullptr;
  game::PopupFoodMachine* popup = nullptr;
};

TEST_F(VendingTest, AJamOfPressesChargesOnceAndTheRowSlidesItsFrontSnackOutAndRefills) {
  ASSERT_EQ(popup->vendingButtons.size(), 3u);
  game::VendingButton* row = Row(1);
  ASSERT_EQ(row->listFood.size(), row->listPos.size()) << "one snack per slot";
  // Both snacks are remembered before the purchase, because the sale removes the front one and
  // moves the second into its place.
  game::Food* front = row->listFood.front().Get();
  game::Food* second = row->listFood[1].Get();
  game::Prefs::SAVE_MONEY(100);
  popup->Select(1);
  popup->OnBuyButton();
  popup->OnBuyButton();  // still pressed: neither charged nor pressed again
  StepSeconds(0.5);
  popup->OnBuyButton();
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 100 - row->cost);
  StepSeconds(1.0);
  EXPECT_NEAR(front->transform().position().x, row->trayX, 1e-3f) << "in the tray";
  EXPECT_NEAR(second->transform().position().x, row->listPos[0]->position().x, 1e-3f) << "moved up a slot";
  EXPECT_FALSE(row->InUse);
  // The row keeps one snack per slot: after the sale the old second snack leads, and a new one
  // stands at the last position.
  ASSERT_EQ(row->listFood.size(), row->listPos.size()) << "refilled";
  EXPECT_EQ(row->listFood.front().Get(), second);
  EXPECT_NEAR(row->listFood.back()->transform().position().x, row->listPos.back()->position().x, 1e-3f);
}

TEST_F(VendingTest, TooLittleMoneyRaisesNotEnoughMoneyAndBuysNothingExactlyEnoughLeavesNone) {
  auto* warning = stat->notEnoughMoneyAnimator->GetComponent<game::FadingNotice>();
  ASSERT_NE(warning, nullptr);
  // The test uses both sides of the limit: cost - 1 is the largest sum that must be refused, and
  // cost the smallest that must be accepted.
  game::VendingButton* row = Row(2);
  popup->Select(2);
  game::Prefs::SAVE_MONEY(row->cost - 1);
  popup->OnBuyButton();
  StepFrames(2);
  EXPECT_TRUE(warning->notice->activeSelf()) << "the not-enough-money notice";
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), row->cost - 1);
  EXPECT_FALSE(row->InUse);
  game::Prefs::SAVE_MONEY(row->cost);
  popup->OnBuyButton();
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 0);
  EXPECT_TRUE(row->InUse);
}

TEST_F(VendingTest, SelectingARowMovesTheHighlight) {
  auto shown = [&](int i) { return popup->foodHighlights[static_cast<size_t>(i)]->activeSelf(); };
  EXPECT_TRUE(shown(0));
  popup->Select(2);
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_TRUE(shown(2));
  EXPECT_EQ(popup->selectedID, 2);
}

TEST_F(KitchenPropsTest, AFoodIsEatenOnceAndLeavesTheHands) {
  struct Case {
    int row;
    float healed;
    int angerAfter;
  };
  // The crisps heal 10 at once with anger; the cake 5 a second for 6 s without.
  for (const Case c : {Case{0, 10.f, 12}, Case{2, 30.f, 10}}) {
    SCOPED_TRACE(c.row);
    auto* popup = game::UIManager::Instance()->popupFoodMachine.Get();
    game::Food* food = popup->vendingButtons[static_cast<size_t>(c.row)]->listFood.front().Get();
    ASSERT_NE(food, nullptr);
    const float start = stat->maxHP() - 40.f;
    stat->hp(start);
    stat->angry(10);
    food->InUse = true;
    hands->PlayCarryAnim(food);
    StepSeconds(1.0);
    ASSERT_EQ(hands->targetInteractingObject.Get(), food);
    food->Use();
    food->Use();  // pressed again while eating
    // This outlasts the cake's 6 s. The second wait gives the third press time to show any further
    // healing, which would push the total past the expected value.
    StepSeconds(7.5);
    food->Use();  // and after
    StepSeconds(7.5);
    EXPECT_FLOAT_EQ(stat->hp(), start + c.healed);
    EXPECT_EQ(stat->angry(), c.angerAfter);
    EXPECT_FALSE(hands->IsCarrying) << "the eaten food left the hands";
    EXPECT_FALSE(food->gameObject().activeSelf());
  }
}

TEST_F(KitchenPropsTest, TheGrillTurnsAPieceIntoItsCookedFoodAt121SecondsAndTakesRawFoodAgain) {
  auto* fire = Find<game::CampFire>("Lửa trại");
  auto* meat = Find<game::RawFood>("Thịt sống");
  ASSERT_TRUE(fire && meat);
  game::GrillPos* slot = fire->meatPos.front().Get();
  // The last slot stays untouched, to show that only the slot given the meat produces food.
  game::GrillPos* other = fire->meatPos.back().Get();
  auto* marker = game::GameManager::InstanceIfAlive()->PrankIndicator.Get();
  meat->InUse = true;
  hands->PlayCarryAnim(meat);
  StepSeconds(1.0);
  ASSERT_EQ(hands->targetInteractingObject.Get(), meat);
  EXPECT_EQ(marker->target(), &slot->transform()) << "the marker points at the first free slot";
  // The last callback lets the hands release the meat once the slot has taken it.
  slot->InteractWith(meat, {}, {}, [&] { hands->DropItem(false); });
  EXPECT_TRUE(slot->InUse);
  EXPECT_EQ(marker->target(), nullptr);
  StepSeconds(60.5);
  EXPECT_TRUE(slot->grillCanvas->activeSelf());
  // Half of the 121 s has passed, so 60.5 s are both elapsed and left; "01:00" shows that the
  // fraction is cut off.
  EXPECT_EQ(slot->grillText->text, "01:00");
  // This brings the total to 120.8 s, and the next step to 121.2 s, on either side of the finish.
  StepSeconds(60.3);
  EXPECT_EQ(slot->food.Get(), nullptr) << "not before 121 s";
  StepSeconds(0.4);
  game::Food* cooked = slot->food.Get();
  ASSERT_NE(cooked, nullptr);
  EXPECT_FALSE(slot->grillCanvas->activeSelf());
  EXPECT_FALSE(slot->InUse);
  EXPECT_TRUE(slot->interactWithObjectName.empty()) << "the hand button now uses the slot";
  EXPECT_FALSE(meat->gameObject().activeSelf()) << "the raw piece went home hidden";
  EXPECT_FALSE(other->food.Get());
  slot->Use();
  StepSeconds(1.0);
  EXPECT_EQ(hands->targetInteractingObject.Get(), cooked);
  // The slot's list of accepted names is empty while cooked food lies on it and is restored when
  // the food is taken, which makes the slot free for raw meat again.
  EXPECT_EQ(slot->interactWithObjectName, std::vector<std::string>{"Thịt sống"});
  EXPECT_TRUE(slot->IsFree());
}

// Each round builds its own world, because the mission must be saved before the scene loads for
// the bottle to start inside it.
TEST(MilkBottleTest, TheDropLockFollowsTheMissionAlsoWhenTheGameStartsInsideIt) {
  for (const int startMission : {23, 24}) {
    SCOPED_TRACE(startMission);
    test_support::TestWorld w(test_support::NoSceneOptions());
    game::Prefs::SAVE_MAIN_QUEST_ID(startMission);
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    game::MilkBottle* bottle = nullptr;
    w.world.ForEachObject([&](engine::GameObject& go) {
      if (auto* b = go.GetComponent<game::MilkBottle>()) bottle = b;
    });
    ASSERT_NE(bottle, nullptr);
    w.StepSeconds(0.2);
    // Started at 23 the bottle can be dropped, started at 24 it is locked, before any quest notice
    // has been sent.
    EXPECT_EQ(bottle->IsLockDropAfterCarry, startMission == 24);
    // Leaving for 25 must unlock the bottle and returning to 24 must lock it again, whichever
    // mission the game started in.
    game::Observer::Instance()->Notify(game::ObserverKey::QuestChange, 25);
    EXPECT_FALSE(bottle->IsLockDropAfterCarry);
    game::Observer::Instance()->Notify(game::ObserverKey::QuestChange, 24);
    EXPECT_TRUE(bottle->IsLockDropAfterCarry);
  }
}

}  // namespace

// The household props played from the real Game scene through the input system: a snack bought
// at the vending machine (and one refused for too little money), bread toasted and eaten from its
// plate with the eat button, a puddle the dog left cleaned, the toilet flushed and the tub filled.
// The household is switched off but for the dog, so nobody walks into the player meanwhile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/renderer.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/window/window.hpp"
#include "game/characters/animals/animal.hpp"
#include "game/characters/npc.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/prefs.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_stat.hpp"
#include "game/props/bathroom/bath_tub.hpp"
#include "game/props/bathroom/piss.hpp"
#include "game/props/bathroom/shit.hpp"
#include "game/props/bathroom/toilet.hpp"
#include "game/props/kitchen/food.hpp"
#include "game/props/kitchen/vending.hpp"
#include "game/ui/popups/popup_food_machine.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/e2e/input_run.hpp"

namespace {

// Plays household props through scripted buttons, checking both live component state and the
// journaled lines. SetUp boots the scene and fills the hands and stat pointers that the tests and
// helpers rely on. A test then goes from Find, which gives the prop, to StandAt, which puts the
// player before it, to UseHand, which presses the button once the aim has landed. googletest
// builds a new fixture for each test, so the run and its journal start afresh.
class HouseholdRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp makes googletest skip the test body, so hands and stat are not used
    // while still null.
    ASSERT_TRUE(run.Start(&error)) << error;
    run.w.world.ForEachObject([](engine::GameObject& go) {
      // Objects that carry an Animal component stay on, which keeps the dog available for the
      // puddle test.
      if (go.GetComponent<game::NPC>() && !go.GetComponent<game::Animal>()) go.SetActive(false);
    });
    hands = run.player->playerInteraction();
    stat = run.player->playerStat.Get();
    run.Wait(1.0);
  }
  template <class T>
  T* Find(const std::string& name) {
    // The first object with both the component type and the exact name wins; later matches are
    // ignored. A miss is a non-fatal failure that returns null, so callers assert on the pointer
    // before using it.
    T* found = nullptr;
    run.w.world.ForEachObject([&](engine::GameObject& go) {
      if (T* c = go.GetComponent<T>(); c && !found && go.name() == name) found = c;
    });
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Stands `distance` in front of `target` (along `facing`, on the floor) and looks at `at`.
  void StandAt(glm::vec3 target, glm::vec3 facing, float distance, glm::vec3 at) {
    // The distance is in metres as long as facing has unit length. The target's own height is then
    // dropped: bread on a counter with facing (0, 0, -1) and distance 1.1 puts the player at the
    // bread's x, 1.1 less in z, and y 0.05.
    glm::vec3 p = target + facing * distance;
    p.y = 0.05f;
    run.player->TeleportTo(p);
    run.Step(3);
    // Aiming comes after the teleport, since the direction to the point depends on where the
    // player stands.
    run.LookAt(at);
  }
  // Looks at `object` from where the player stands and presses the hand button on it.
  bool UseHand(game::InteractableObject& object, glm::vec3 lookAt) {
    run.LookAt(lookAt);
    // With something else under the crosshair the button is not pressed, so a wrong prop is never
    // used by mistake. A true result says that the press was made, not that it worked; callers
    // check its effect themselves.
    if (hands->interactingObject.Get() != &object) return false;
    run.Tap("hand");
    run.Wait(1.0);
    return true;
  }

  // With LARKWOOD_SCREENSHOT_DIR set (under a display), the frame as the player sees it is saved
  // there as `name`.
  void Shoot(const char* name) {
    const char* dir = std::getenv("LARKWOOD_SCREENSHOT_DIR");
    // Without the variable no window or renderer is created, and the tests run the same without a
    // display.
    if (!dir) return;
    std::string error;
    engine::window::WindowOptions options;
    options.offscreen = true;
    auto window = engine::window::Window::Open(options, &error);
    // A fatal assertion here leaves Shoot alone: the failure is recorded, but the calling test
    // carries on.
    ASSERT_TRUE(window) << error;
    engine::ui::LoadFonts();
    auto renderer = engine::render::MakeGlRenderer(&error);
    ASSERT_TRUE(renderer) << error;
    window->BeginFrame();
    renderer->Render(run.w.world, window->target());
    if (engine::ui::UISystem* ui = engine::ui::UISystem::Find(run.w.world)) {
      if (engine::render::Camera* cam = engine::render::Camera::main()) ui->SetWorldCamera(cam->viewProjectionMatrix());
      ui->Draw();
    }
    window->DrawOverlay();
    // Saved once the world, the UI and the overlay are drawn, so the picture holds all three, and
    // before the swap ends the frame.
    EXPECT_TRUE(window->SaveScreenshot(std::filesystem::path(dir) / name, &error)) << error;
    window->Swap();
  }

  e2e::InputRun run;
  game::PlayerInteraction* hands = nullptr;
  game::PlayerStat* stat = nullptr;
};

TEST_F(HouseholdRunTest, BuysASnackForItsCostAndEatsItThenTooLittleMoneyBuysNothing) {
  auto* machine = Find<game::Vending>("Máy bán hàng tự động");
  auto* popup = game::UIManager::Instance()->popupFoodMachine.Get();
  ASSERT_TRUE(machine && popup);
  // Enough for one soda but not two: 25 - 15 leaves 10, which is below the price of 15.
  game::Prefs::SAVE_MONEY(25);
  const engine::Transform& m = machine->transform();
  StandAt(m.position(), m.forward(), 1.4f, m.position() + glm::vec3(0.f, 1.1f, 0.f));
  ASSERT_TRUE(UseHand(*machine, m.position() + glm::vec3(0.f, 1.1f, 0.f))) << "the machine is under the crosshair";
  EXPECT_GE(run.First("quest: Dùng:Máy bán hàng tự động"), 0);
  ASSERT_TRUE(popup->gameObject().activeSelf()) << "the food-machine popup";
  EXPECT_TRUE(machine->vendingCamera->activeSelf());
  run.Wait(0.3);
  EXPECT_LT(glm::distance(engine::render::Camera::main()->transform().position(),
                          machine->vendingCamera->transform().position()),
            0.05f)
      << "the view is the machine's camera";

  Shoot("vending-popup.png");
  game::VendingButton* soda = popup->vendingButtons[1].Get();
  // Read before the purchase, so that this same can is followed to the tray and later into the
  // hands.
  game::Food* bought = soda->listFood.front().Get();
  // Rows count from one and vendingButtons from zero, so row 2 is index 1.
  run.Tap("foodMachineRow2");
  run.Tap("foodMachineBuy");
  run.Wait(1.5);
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 25 - soda->cost);
  EXPECT_GE(run.First("food-machine popup: bought from Nút Lon nước ngọt for 15"), 0);
  EXPECT_NEAR(bought->transform().position().x, soda->trayX, 1e-3f) << "in the tray";
  // Ten coins left: the soda is refused with the notice and nothing moves.
  const game::Food* next = soda->listFood.front().Get();
  // No row is pressed again; the soda is still the choice from the first purchase.
  run.Tap("foodMachineBuy");
  run.Wait(1.5);
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 10);
  EXPECT_GE(run.First("MoneyWarning: shown"), 0) << "the not-enough-money notice";
  EXPECT_EQ(soda->listFood.front().Get(), next);
  run.Tap("foodMachineClose");
  run.Wait(1.0);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_FALSE(machine->vendingCamera->activeSelf());

  // The snack in the tray, taken and drunk.
  stat->hp(stat->maxHP() - 30.f);
  const glm::vec3 snack = bought->transform().position();
  // The player has not moved since using the machine, so turning the view is enough to reach the
  // tray.
  ASSERT_TRUE(UseHand(*bought, snack));
  ASSERT_EQ(hands->targetInteractingObject.Get(), bought);
  run.Tap("eat");
  run.Wait(1.5);
  EXPECT_GE(run.First("quest: Dùng:Lon nước ngọt"), 0);
  EXPECT_FLOAT_EQ(stat->hp(), stat->maxHP() - 15.f);
  EXPECT_FALSE(hands->IsCarrying);
  EXPECT_GE(run.First("food Lon nước ngọt: eaten (15 health)"), 0);
}

TEST_F(HouseholdRunTest, ToastsBreadAndEatsItFromThePlate) {
  auto* bread = Find<game::InteractableObject>("2 Lát bánh mì");
  auto* toaster = Find<game::InteractableObject>("Máy nướng bánh mì");
  ASSERT_TRUE(bread && toaster);
  const glm::vec3 breadAt = bread->transform().position() + glm::vec3(0.f, 0.04f, 0.f);
  StandAt(breadAt, {0.f, 0.f, -1.f}, 1.1f, breadAt);
  ASSERT_TRUE(UseHand(*bread, breadAt));
  ASSERT_EQ(hands->targetInteractingObject.Get(), bread);
  const glm::vec3 toasterAt = toaster->transform().position() + glm::vec3(0.f, 0.12f, 0.f);
  // Used from the same spot with the bread still in hand, which is why the journaled line names
  // both objects.
  ASSERT_TRUE(UseHand(*toaster, toasterAt));
  EXPECT_GE(run.First("quest: Tương tác:Máy nướng bánh mì 2 Lát bánh mì"), 0);
  EXPECT_FALSE(hands->IsCarrying);
  EXPECT_TRUE(bread->gameObject().activeSelf()) << "more bread at its place";
  // Together with the second inside UseHand, this gives the toaster 7 s before its ready line is
  // looked for.
  run.Wait(6.0);
  EXPECT_GE(run.First("Máy nướng bánh mì: ready"), 0);
  ASSERT_TRUE(UseHand(*toaster, toasterAt));
  // The cast gives null both for empty hands and for a held object that is not a Dish.
  auto* plate = dynamic_cast<game::Dish*>(hands->targetInteractingObject.Get());
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->name(), "Đĩa bánh mì");
  Shoot("toaster-plate.png");
  stat->hp(stat->maxHP() - 10.f);
  run.Tap("eat");
  run.Wait(0.5);
  EXPECT_GE(run.First("quest: Dùng:Đĩa bánh mì"), 0);
  EXPECT_FLOAT_EQ(stat->hp(), stat->maxHP() - 5.f);
  EXPECT_FALSE(plate->haveFood);
  EXPECT_GE(run.First("plate Đĩa bánh mì: the toast eaten"), 0);
}

TEST_F(HouseholdRunTest, CleansThePuddleTheDogLeftWithTheVacuumCleaner) {
  auto* dog = Find<game::Animal>("Chó");
  auto* vacuum = Find<game::InteractableObject>("Máy hút bụi");
  ASSERT_TRUE(dog && vacuum);
  const glm::vec3 vacuumAt = vacuum->transform().position() + glm::vec3(0.f, 0.3f, 0.f);
  // The vacuum cleaner is fetched before the puddle exists, because cleaning needs it in the
  // hands.
  StandAt(vacuumAt, {1.f, 0.f, 0.f}, 1.2f, vacuumAt);
  ASSERT_TRUE(UseHand(*vacuum, vacuumAt));
  ASSERT_EQ(hands->targetInteractingObject.Get(), vacuum);
  dog->gameObject().SetActive(false);  // stays where it peed
  dog->gameObject().SetActive(true);
  dog->DoPee();
  game::ItemPoolManager& pool = game::Spawner::PoolOf(&game::Spawner::pissPool);
  game::Piss* puddle = nullptr;
  run.w.world.ForEachObject([&](engine::GameObject& go) {
    // The active check passes over puddles that lie switched off in the pool.
    if (auto* p = go.GetComponent<game::Piss>(); p && go.activeInHierarchy() && !puddle) puddle = p;
  });
  ASSERT_NE(puddle, nullptr);
  const glm::vec3 at = puddle->transform().position();
  // Switched off again so that the dog cannot stand between the player and the puddle.
  dog->gameObject().SetActive(false);
  StandAt(at, {0.f, 0.f, 1.f}, 1.2f, at);
  ASSERT_TRUE(UseHand(*puddle, at)) << "the puddle is under the crosshair";
  run.Wait(1.5);
  EXPECT_GE(run.First("quest: Tương tác:Vũng nước Máy hút bụi"), 0);
  EXPECT_GE(run.First("puddle Vũng nước: cleaned"), 0);
  EXPECT_TRUE(pool.IsIdle(puddle)) << "back in its pool";
  EXPECT_EQ(hands->targetInteractingObject.Get(), vacuum) << "the tool stays in the hands";
}

TEST_F(HouseholdRunTest, FlushesTheToiletAndItsDroppingsGoBackToTheirPool) {
  auto* toilet = Find<game::Toilet>("Bồn cầu");
  auto* flush = Find<game::ToiletFlushButton>("Nút xả");
  ASSERT_TRUE(toilet && flush);
  // Released above the bowl and left to fall for a second; the toilet has to register it in
  // listShit by itself.
  auto& dropping =
      game::Spawner::Take(&game::Spawner::shitPool, toilet->transform().position() + glm::vec3(0.f, 1.1f, 0.f));
  run.Wait(1.0);
  ASSERT_EQ(toilet->listShit.size(), 1u) << "it fell into the bowl";
  const glm::vec3 button = flush->transform().position();
  // The player stands before the bowl but aims at the button, so the two points differ.
  StandAt(toilet->transform().position(), toilet->transform().forward(), 1.0f, button);
  ASSERT_TRUE(UseHand(*flush, button)) << "the flush button is under the crosshair";
  EXPECT_GE(run.First("quest: Dùng:Nút xả"), 0);
  EXPECT_GE(run.First("toilet Bồn cầu: flushed 1 droppings and 0 puddles"), 0);
  EXPECT_TRUE(toilet->listShit.empty());
  // The reference is still usable after the flush because the dropping is switched off for reuse,
  // not destroyed.
  EXPECT_FALSE(dropping.gameObject().activeSelf());
}

TEST_F(HouseholdRunTest, TheDuckPutInTheTubFillsItInASecond) {
  auto* tub = Find<game::BathTub>("Bồn tắm");
  auto* duck = Find<game::InteractableObject>("Vịt cao su");
  ASSERT_TRUE(tub && duck);
  const glm::vec3 duckAt = duck->transform().position() + glm::vec3(0.f, 0.07f, 0.f);
  StandAt(duckAt, {0.f, 0.f, 1.f}, 1.0f, duckAt);
  ASSERT_TRUE(UseHand(*duck, duckAt));
  ASSERT_EQ(hands->targetInteractingObject.Get(), duck);
  const glm::vec3 tubAt = tub->transform().position() + glm::vec3(0.6f, 0.45f, 0.f);
  StandAt(tubAt, {0.f, 0.f, 1.f}, 1.3f, tubAt);
  // The one-second wait inside UseHand is the whole filling time, so the full line is expected
  // straight afterwards.
  ASSERT_TRUE(UseHand(*tub, tubAt)) << "the tub is under the crosshair";
  EXPECT_GE(run.First("quest: Tương tác:Bồn tắm Vịt cao su"), 0);
  EXPECT_GE(run.First("bath tub Bồn tắm: full"), 0);
  EXPECT_NEAR(tub->waterLevel->localPosition().y, tub->fillWaterY, 1e-3f);
  // Steps back for a wider picture; no check depends on this position.
  StandAt(tub->transform().position(), {0.f, 0.f, 1.f}, 2.2f, tub->transform().position() + glm::vec3(0.f, 0.4f, 0.f));
  Shoot("bath-filled.png");
}

}  // namespace

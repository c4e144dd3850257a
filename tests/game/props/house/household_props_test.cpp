// The house's fixtures as the Game scene ships them: the television's channels, the washing
// machine and the dryer with the clothes basket and the wardrobe, and the swing a family member
// sits on.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "game/core/observer.hpp"
#include "game/props/house/swing_chair.hpp"
#include "game/props/house/television.hpp"
#include "game/props/house/washing_machine.hpp"
#include "tests/game/props/household_scene.hpp"

namespace {

using HouseholdPropsTest = household_test::HouseholdScene;

// A notice and a tap reach the same pictures by different paths. Notices show or hide pictures and
// leave currentChannel alone, while Use() steps currentChannel from where the last tap left it.
// The test mixes both to prove that neither path upsets the other.
TEST_F(HouseholdPropsTest, TheTapTogglesFromItsOwnChannelWhileTheFamilysNoticesShowOthers) {
  auto* tv = Find<game::Television>("Ti vi");
  ASSERT_NE(tv, nullptr);
  ASSERT_GE(tv->listBG.size(), 2u);
  auto shown = [&](size_t i) { return tv->listBG[i]->activeSelf(); };
  auto notify = [](bool state, int channel) {
    // Notice channels count from 1 but listBG counts from 0, so channel 1 lights listBG[0] and
    // channel 2 lights listBG[1].
    game::Observer::Instance()->Notify(game::ObserverKey::ToggleTivi, game::ToggleTVData{state, channel});
  };
  notify(true, 1);
  EXPECT_TRUE(shown(0));
  notify(true, 2);
  EXPECT_TRUE(shown(0)) << "the first picture stays on";
  EXPECT_TRUE(shown(1));
  EXPECT_EQ(tv->currentChannel, 0) << "a notice does not move the tap's channel";
  tv->Use();  // on again, from channel 0
  EXPECT_EQ(tv->currentChannel, 1);
  tv->Use();  // off: every picture hidden
  EXPECT_EQ(tv->channel(), 0);
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(1));
  // The tap has just hidden every picture, so one is lit again here; otherwise the off notice
  // would have nothing to hide and its check would pass by itself.
  notify(true, 1);
  notify(false, 0);
  EXPECT_FALSE(shown(0));
  EXPECT_EQ(tv->currentChannel, 0);
}

TEST_F(HouseholdPropsTest, TheMachinesTakeTheClothesRunFiveSecondsAndGiveThemBackReportingEachStep) {
  auto* basket = Find<game::ClothesBasket>("Giỏ quần áo");
  auto* wardrobe = Find<game::Wardrobe>("Tủ quần áo");
  ASSERT_TRUE(basket && wardrobe);
  struct Case {
    const char* machine;
    const char* start;
    const char* end;
  };
  // One basket serves both rounds, so the dryer can only be loaded because the washer gave the
  // clothes back.
  for (const Case c : {Case{"Máy giặt", "Wash Clothes:Start", "Wash Clothes:End"},
                       Case{"Máy sấy", "Dry Clothes:Start", "Dry Clothes:End"}}) {
    SCOPED_TRACE(c.machine);
    auto* machine = Find<game::WashingMachine>(c.machine);
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(basket->HaveClothes);
    // The same call loads and unloads. A full basket hands its clothes to the machine, and an
    // empty one takes them from a machine that has finished.
    machine->InteractWith(basket, {}, {}, {});
    EXPECT_TRUE(log.Has(std::string("quest: ") + c.start));
    EXPECT_FALSE(basket->HaveClothes);
    EXPECT_FALSE(basket->clothes1->activeSelf());
    EXPECT_TRUE(machine->InUse);
    EXPECT_TRUE(machine->canvas->activeSelf());
    // The two waits bracket the five seconds: still running at 4.8 s, finished by 5.2 s.
    StepSeconds(4.8);
    EXPECT_TRUE(machine->InUse);
    StepSeconds(0.4);
    EXPECT_FALSE(machine->InUse);
    EXPECT_FALSE(machine->canvas->activeSelf());
    EXPECT_TRUE(machine->haveClothes);
    machine->InteractWith(basket, {}, {}, {});
    EXPECT_TRUE(log.Has(std::string("quest: ") + c.end));
    EXPECT_TRUE(basket->HaveClothes);
    EXPECT_FALSE(machine->haveClothes);
  }
  // The wardrobe takes the clothes for good: an empty basket at an empty machine does nothing.
  game::WashingMachine* washer = Find<game::WashingMachine>("Máy giặt");
  // The dryer's round left the basket full, so the wardrobe has clothes to take.
  wardrobe->InteractWith(basket, {}, {}, {});
  EXPECT_FALSE(basket->HaveClothes);
  washer->InteractWith(basket, {}, {}, {});
  EXPECT_FALSE(basket->HaveClothes);
  EXPECT_FALSE(washer->InUse);
}

TEST_F(HouseholdPropsTest, AFamilyMemberSitsOnTheSwingWithNoCallbacksAndAPickUpStopsItAtRest) {
  auto* swing = Find<game::SwingChair>("Xích đu 1");
  auto* rider = Find<game::InteractableObject>("Vịt cao su");
  ASSERT_TRUE(swing && rider);
  const glm::vec3 rest = swing->transform().localEulerAngles();
  swing->InteractWith(rider, {}, {}, {});  // as a family member calls it
  EXPECT_TRUE(swing->InUse);
  // The rider hangs under placePos when the swing has one, else under the swing itself.
  EXPECT_EQ(rider->transform().parent(), swing->placePos.Get() ? swing->placePos.Get() : &swing->transform());
  StepSeconds(1.0);
  // The length drops the sign, so this shows a distance from rest but not its direction.
  EXPECT_GT(glm::length(swing->transform().localEulerAngles() - rest), 20.f) << "swung forward";
  StepSeconds(2.0);
  EXPECT_GT(glm::length(swing->transform().localEulerAngles() - rest), 20.f) << "and back";
  rider->OnCarryAction.get()();  // the player picks the rider up
  EXPECT_FALSE(swing->InUse);
  EXPECT_LT(glm::length(swing->transform().localEulerAngles() - rest), 1e-3f) << "back at rest at once";
  EXPECT_EQ(rider->transform().parent(), nullptr);
  // A swing motion still running after the reset would show up during this extra second.
  StepSeconds(1.0);
  EXPECT_LT(glm::length(swing->transform().localEulerAngles() - rest), 1e-3f) << "and stays there";
}

}  // namespace

/*
 * Runs a dispenser through its whole cycle: a use hands over an item or triggers a target, a
 * countdown blocks or tolerates further uses, and its end puts things back. The fixture wires a
 * shelf to a shown item, a countdown display and a probe that records spawn announcements. Tests
 * vary the dispenser's mode, then move simulated time to just before and just after the expected
 * moments and look at the item's place, its flags and the scene's log.
 */
#include "game/core/interaction/cooldown_object.hpp"

#include <gtest/gtest.h>

#include "game/core/observer.hpp"
#include "game/props/economy/parent_interactable_object.hpp"
#include "tests/game/core/interaction/interact_scene.hpp"

namespace {

using game::CooldownObject;
using game::InteractableObject;
using interact_test::InteractWorld;

// Replaces Use without calling the base, so a use is counted and nothing is picked up, which
// leaves the scene's log empty.
class CountingProp final : public InteractableObject {
  LW_COMPONENT(CountingProp, InteractableObject)

 public:
  int uses = 0;
  void Use() override { ++uses; }
};

class SpawnProbe final : public engine::Component {
  LW_COMPONENT(SpawnProbe, engine::Component)

 public:
  // Kept as plain pointers in order of arrival, so a test can check both which object was
  // announced and how often.
  std::vector<engine::Component*> heard;
  void On(InteractableObject* item) { heard.push_back(item); }
};

// A shelf dispenser with its item shown in it, the countdown display and the player.
struct Dispenser : ::testing::Test {
  InteractWorld w;
  CooldownObject* shelf = nullptr;
  InteractableObject* gun = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::ui::Image* fill = nullptr;
  SpawnProbe* spawns = nullptr;

  Dispenser() {
    w.MakePlayer();
    shelf = &w.MakeProp<CooldownObject>("Kệ súng", {2.f, 0.5f, 0.f}, false);
    gun = &w.MakeProp("Súng nước", {2.f, 1.f, 0.f}, true, &shelf->transform());
    // Kinematic, so gravity does not pull the item off the shelf before it is taken.
    gun->GetComponent<engine::physics::Rigidbody>()->isKinematic = true;
    canvas = w.world.CreateGameObject("Đồng hồ", &shelf->transform());
    fill = w.world.CreateGameObject("Vòng", &canvas->transform())->AddComponent<engine::ui::Image>();
    // Hidden at the start, so that seeing it active later proves the shelf showed it.
    canvas->SetActive(false);
    shelf->objectToCooldown = gun;
    shelf->cooldownCanvas = canvas;
    shelf->coolDownImageFill = fill;
    spawns = w.world.CreateGameObject("probe")->AddComponent<SpawnProbe>();
    game::Observer::Instance()->AddObserver(game::ObserverKey::SpawnInteractItem, spawns, &SpawnProbe::On);
  }
  // Moves to `at` seconds after the first use at time 0.
  void At(double at) {
    // Turns an absolute time into the step still missing: At(30) followed by At(90.4) advances
    // 60.4 s. Times must increase within a test, and stepping the world directly after the first
    // use would put this count behind.
    w.StepSeconds(at - now_);
    now_ = at;
  }

 private:
  double now_ = 0;
};

TEST_F(Dispenser, CopiesAreMadeOnceAndAnUntouchedCopyVanishesWhenTheCountdownEnds) {
  shelf->Use();
  // Stops the test here on null, since the copy is dereferenced below.
  ASSERT_NE(shelf->newObject.Get(), nullptr);
  InteractableObject* copy = shelf->newObject.Get();
  EXPECT_NE(copy, gun);
  EXPECT_EQ(copy->name(), "Súng nước");
  EXPECT_EQ(spawns->heard, std::vector<engine::Component*>{copy});
  EXPECT_EQ(w.log, std::vector<std::string>{"take Súng nước"});
  EXPECT_EQ(w.hands->targetInteractingObject.Get(), copy);
  // The shown item is hidden while its copy is out, so the shelf looks emptied.
  EXPECT_FALSE(gun->gameObject().activeSelf());
  EXPECT_TRUE(shelf->InUse);
  EXPECT_TRUE(shelf->isCountdowning);

  w.hands->DropItem(false);  // the player puts the copy down somewhere
  struct Step {
    double at;
    bool canvasShown;
    float fill;
  };
  // The display comes up about 0.3 s after the use and then covers 90 s. At 45.3 s, 45 of the 90
  // have passed and the fill is 0.5; at 90.2 s it is 0.1 / 90, about 0.001. The first row's fill
  // is not compared because the display is still hidden.
  for (Step s : {Step{0.2, false, 0.f}, Step{0.4, true, 0.999f}, Step{45.3, true, 0.5f}, Step{90.2, true, 0.001f}}) {
    At(s.at);
    SCOPED_TRACE(s.at);
    EXPECT_EQ(canvas->activeSelf(), s.canvasShown);
    if (s.canvasShown) {
      EXPECT_NEAR(fill->fillAmount, s.fill, 0.01f);
    }
    // This includes the call at 0.2 s, before the display appears: the countdown flag already
    // blocks uses from the moment of the first one.
    shelf->Use();  // nothing while counting down
  }
  EXPECT_EQ(w.log.size(), 2u);  // the take and the drop only

  At(90.4);
  EXPECT_FALSE(shelf->isCountdowning);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_FALSE(copy->gameObject().activeSelf());  // lying untouched in the world: gone
  EXPECT_TRUE(gun->gameObject().activeSelf());
  EXPECT_FALSE(shelf->InUse);

  shelf->Use();  // the same copy again, no second announcement
  EXPECT_EQ(shelf->newObject.Get(), copy);
  EXPECT_TRUE(copy->gameObject().activeSelf());
  EXPECT_EQ(spawns->heard.size(), 1u);
  EXPECT_EQ(w.log.back(), "take Súng nước");
}

// Both rounds run on one shelf, so the second also shows that it works again after a countdown
// that left its copy outside.
TEST_F(Dispenser, ACopyHeldOrLeftOnASpotStaysWhenTheCountdownEnds) {
  for (bool onSpot : {false, true}) {
    SCOPED_TRACE(onSpot ? "on a placement spot" : "in the hands");
    shelf->Use();
    InteractableObject* copy = shelf->newObject.Get();
    if (onSpot) {
      // What a placement spot does: it wants to hear when the item is taken, and the player's
      // release after placing leaves the item free.
      copy->OnCarryAction = [] {};
      w.hands->DropItem(false);
      // The copy is not marked in use, so what keeps it from vanishing in this round is its carry
      // action.
      ASSERT_FALSE(copy->InUse);
    }
    // Stepped directly because At counts from a single first use, while here each round starts its
    // own countdown.
    w.StepSeconds(90.4);
    EXPECT_FALSE(shelf->isCountdowning);
    EXPECT_TRUE(copy->gameObject().activeSelf());
    EXPECT_TRUE(gun->gameObject().activeSelf());  // the shelf shows its item again
    EXPECT_FALSE(shelf->InUse);
    // Empties the hands after the first round, so the next use starts without a held copy.
    w.hands->DropItem(false);
    copy->OnCarryAction = nullptr;
  }
}

// In this mode the original itself is handed out and no copy is made. If it is still held when the
// countdown ends, it is flagged to return after being dropped: let go at 100 s, it is still away
// at 104.9 and home by 105.1, a 5 s wait. Until then the dispenser stays in use and has nothing to
// give.
TEST_F(Dispenser, ASingleItemHeldAtTheEndKeepsTheDispenserBusyUntilItComesHome) {
  shelf->HaveOnlyOneInstance = true;
  shelf->Use();
  EXPECT_EQ(w.log, std::vector<std::string>{"take Súng nước"});
  EXPECT_EQ(shelf->newObject.Get(), nullptr);
  At(90.4);
  EXPECT_TRUE(gun->RespawnAfterDropFlag);
  EXPECT_TRUE(shelf->InUse);

  At(100);
  w.hands->DropItem(false);
  At(104.9);
  EXPECT_TRUE(shelf->InUse);
  EXPECT_NE(gun->transform().parent(), &shelf->transform());
  At(105.1);
  EXPECT_EQ(gun->transform().parent(), &shelf->transform());
  EXPECT_TRUE(gun->InUse);  // waits in the dispenser
  EXPECT_FALSE(shelf->InUse);
}

// Dropped at 10 s, the item has long been free when the countdown ends, so it goes home in that
// moment, without the 5 s wait and without the return flag.
TEST_F(Dispenser, ASingleItemLetGoBeforeTheEndIsPutBackAtOnce) {
  shelf->HaveOnlyOneInstance = true;
  shelf->Use();
  At(10);
  w.hands->DropItem(false);
  At(90.4);
  EXPECT_EQ(gun->transform().parent(), &shelf->transform());
  // In use although nobody holds it: an item parked in the dispenser is marked so.
  EXPECT_TRUE(gun->InUse);
  EXPECT_FALSE(gun->RespawnAfterDropFlag);
  EXPECT_FALSE(shelf->InUse);
}

TEST_F(Dispenser, UsedInPlaceItTriggersItsTargetOncePerCountdown) {
  auto& tap = w.MakeProp<CountingProp>("Vòi nước", {3.f, 1.f, 0.f}, false);
  shelf->objectToCooldown = &tap;
  // With carrying off, a use calls the target's own Use instead of putting it in the player's
  // hands.
  shelf->IsCarryObject = false;
  shelf->Use();
  shelf->Use();
  EXPECT_EQ(tap.uses, 1);
  EXPECT_TRUE(w.log.empty());
  At(90.4);
  shelf->Use();
  EXPECT_EQ(tap.uses, 2);
}

TEST_F(Dispenser, AMultiItemHolderGivesOnEveryUseUnderOneCountdown) {
  auto& pack = w.MakeProp<game::ParentInteractableObject>("Hộp trứng", {2.f, 1.f, 0.f}, false, &shelf->transform());
  for (const char* egg : {"Trứng 1", "Trứng 2"}) w.MakeProp(egg, {2.f, 1.f, 0.f}, true, &pack.transform());
  shelf->objectToCooldown = &pack;
  w.StepFrames(1);  // the pack lists its children at its first frame

  shelf->Use();
  At(30);
  shelf->Use();  // goes through during the countdown
  // The hands hold one item at a time, so taking the second egg first releases the first, which
  // gives the drop between the two takes.
  EXPECT_EQ(w.log, (std::vector<std::string>{"take Trứng 1", "drop Trứng 1", "take Trứng 2"}));
  w.hands->DropItem(false);
  // Had the use at 30 s restarted the countdown, it would run to about 120 s and the check below
  // would fail.
  At(90.4);  // one countdown, from the first use
  EXPECT_FALSE(shelf->isCountdowning);
  // Both eggs were lying free by the end, so both are back under the pack at once.
  for (const auto& egg : pack.listChildren) EXPECT_EQ(egg->transform().parent(), &pack.transform());
}

TEST_F(Dispenser, TheAimFillPressesAfterOneAndAHalfSecondsUnlessTheAimLeaves) {
  engine::GameObject* adsCanvas = w.world.CreateGameObject("Quảng cáo", &shelf->transform());
  adsCanvas->SetActive(false);
  shelf->cooldownCanvasAds = adsCanvas;
  int presses = 0;

  shelf->FillAds([&] { ++presses; });
  EXPECT_TRUE(adsCanvas->activeSelf());
  w.StepSeconds(1.0);
  shelf->DeactiveInteract();  // the aim left
  EXPECT_FALSE(adsCanvas->activeSelf());
  // That makes 2.0 s since the fill began, past the 1.5 s mark, so a fill that was not cancelled
  // would have pressed by now.
  w.StepSeconds(1.0);
  EXPECT_EQ(presses, 0);

  // The second fill starts from zero. Had the first one's 1.0 s been kept, the press would come
  // after another 0.5 s; instead 1.4 s give a fill of about 0.93 and no press, and 1.6 s give
  // exactly one.
  shelf->FillAds([&] { ++presses; });
  w.StepSeconds(1.4);
  EXPECT_EQ(presses, 0);
  EXPECT_NEAR(shelf->adsFill(), 1.4f / 1.5f, 0.02f);
  w.StepSeconds(0.2);
  EXPECT_EQ(presses, 1);
}

}  // namespace

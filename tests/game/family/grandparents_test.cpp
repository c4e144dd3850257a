// Grandpa and Granny in the shipped Game scene: their prank entries played to their ends against
// the clock, the burger after a meal cut short, Grandpa's fishing without a watcher, and Granny's
// lawn-mower hit stopped and started again.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/characters/animals/chicken.hpp"
#include "game/characters/animals/chicken_coop_door.hpp"
#include "game/characters/animals/chicken_group.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/family/brother.hpp"
#include "game/family/grandpa.hpp"
#include "game/family/granny.hpp"
#include "game/minigames/fishing/fishing_rod.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/kitchen/food.hpp"
#include "game/props/pranks/archery_board_prank.hpp"
#include "game/props/pranks/firework_box.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::NPCActivity;
using A = NPCActivity;

using test_support::Find;

// Shared ground for these tests: the shipped scene is loaded and the members looked up once, then
// each test calls a prank entry or OnReachTarget itself and reads the outcome from activities,
// positions and counted callbacks. Time moves only when a helper steps the world, so a check made
// right after an entry sees what the entry did by itself, before any frame.
class GrandparentsTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  GrandparentsTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    grandpa = Find<game::Grandpa>(world);
    granny = Find<game::Granny>(world);
    brother = Find<game::Brother>(world);
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests use these three
    // pointers without checking them again.
    ASSERT_TRUE(grandpa && granny && brother);
  }
  // Stops a member's routine where it is, as an interruption does.
  static void Halt(game::NPC& npc) {
    // The activity is left as it was, so a caller that wants a known start sets it afterwards.
    // Clearing isMoving by hand matters because the tests wait for `!isMoving` as the sign of an
    // arrival.
    npc.StopAllRoutines();
    npc.SetActiveAgent(false);
    npc.isMoving = false;
  }
  // Steps frame by frame until `done` holds; the seconds it took, or -1 after `limit`.
  double StepUntil(const std::function<bool()>& done, double limit) {
    // The condition is tested before the first step, so one that already holds gives 0 and costs
    // no frame. That lets waits be chained: each starts counting on the very frame where the last
    // one ended.
    const double start = world.time().time;
    while (!done()) {
      // The -1 fails an EXPECT_NEAR against the positive times used here, and callers that only
      // need the event check for a result of at least 0.
      if (world.time().time - start > limit) return -1;
      StepFrames(1);
    }
    return world.time().time - start;
  }
  // A prank walk's second arrival: the member is placed on the target and its routine starts.
  double StepToPrankRoutine(game::NPC& npc) {
    // The first arrival sets angryAfter and the second clears it, so both edges are waited for in
    // turn; waiting only for a cleared flag would succeed at once, before the walk. The result is
    // the time between the two arrivals, or -1 when either one fails to come within 30 s.
    if (StepUntil([&] { return npc.angryAfter; }, 30) < 0) return -1;
    return StepUntil([&] { return !npc.angryAfter; }, 30);
  }
  // Found in the loaded scene by SetUp and not owned here.
  game::Grandpa* grandpa = nullptr;
  game::Granny* granny = nullptr;
  game::Brother* brother = nullptr;
};

// s: every wait of a routine ends on a whole frame, so a timeline of a few waits runs a few frames long.
constexpr double kTolerance = 0.1;

// ---- Grandpa ----

TEST_F(GrandparentsTest, TheSpicyBurgerRunsFromTheChairToThePondAndBackThenCallsBackOnce) {
  engine::GameObject* burger = grandpa->hamburgerObject.Get();
  ASSERT_TRUE(burger && burger->activeSelf());
  int done = 0;
  // The callback and the prank flag are set before the entry is called, in the order a prop uses
  // when it cuts in on a routine.
  grandpa->OnPrankDoneAction = [&] { ++done; };
  grandpa->SetIsInPrankAction(true);
  grandpa->EatHamburgerPrank();
  const game::GrandpaPosition& p = *grandpa->grandpaPos();
  EXPECT_EQ(grandpa->currentActivity, A::EatHamburgerPrank);
  // No frame has been stepped yet, so it is the entry that puts him at the first chair position;
  // he does not walk there.
  EXPECT_LT(glm::distance(grandpa->transform().position(), p.sitChairPos[0].Get()->position()), 0.01f);

  ASSERT_GE(StepToPrankRoutine(*grandpa), 0) << "walked to the chair twice";
  EXPECT_LT(glm::distance(grandpa->transform().position(), p.sitChairPos[2].Get()->position()), 0.01f);
  struct Mark {
    const char* what;
    std::function<bool()> reached;
    double after;  // s after the previous mark
  };
  // Each time counts from the mark before, not from the start: the burger leaves the table 1.1 s
  // after he is seated, and the run begins 0.8 + 0.7 + 1 + 0.5 = 3.0 s after that, about 4.1 s in
  // all.
  const Mark onTheChair[] = {
      {"the burger in his hand", [&] { return !burger->activeSelf(); }, 1.1},
      {"the run to the pond", [&] { return grandpa->currentActivity == A::RunToPond; }, 0.8 + 0.7 + 1 + 0.5},
  };
  for (const Mark& m : onTheChair) {
    SCOPED_TRACE(m.what);
    EXPECT_NEAR(StepUntil(m.reached, 10), m.after, kTolerance);
  }
  EXPECT_FLOAT_EQ(grandpa->agent()->speed, grandpa->runSpeed);
  // The length of the run depends on the path and his speed, so it only gets a limit. The next
  // wait then counts from his arrival: 0.3 + 0.18 + 0.18 + 2 = 2.66 s until he turns back to the
  // shore.
  ASSERT_GE(StepUntil([&] { return !grandpa->isMoving; }, 30), 0) << "reached the pond";
  EXPECT_NEAR(StepUntil([&] { return grandpa->currentActivity == A::BackToShore; }, 10), 0.3 + 0.18 + 0.18 + 2,
              kTolerance);
  EXPECT_LT(glm::distance(grandpa->transform().position(), p.runPondPos[1].Get()->position()), 0.3f) << "in the pond";
  EXPECT_EQ(done, 0);
  ASSERT_GE(StepUntil([&] { return done > 0; }, 30), 0) << "back on the shore";
  EXPECT_EQ(grandpa->currentActivity, A::BeHitted) << "the angry pose";
  // At the callback the burger is still gone. It comes back 0.9 s later, so a prop that acts on
  // the callback finds the table without it.
  EXPECT_FALSE(burger->activeSelf());
  EXPECT_NEAR(StepUntil([&] { return burger->activeSelf(); }, 5), 0.9, kTolerance) << "the burger back after his anger";
  // One more second gives a second callback time to show itself before the count is read.
  StepSeconds(1);
  EXPECT_EQ(done, 1);
  // The stored callback is emptied once it has run, so a later prank has to set its own.
  EXPECT_FALSE(grandpa->OnPrankDoneAction.get());
}

TEST_F(GrandparentsTest, ThePigPrankOpensThePenSendsTheAnimalsOutFellsHimAndShowsTheDroppingsOneByOne) {
  game::ChickenCoopDoor* door = grandpa->chickenCoopDoor.Get();
  ASSERT_TRUE(door && door->chickenGroup.Get());
  game::ChickenGroup& group = *door->chickenGroup.Get();
  ASSERT_EQ(group.listChicken.size(), 3u);
  int done = 0;
  grandpa->OnPrankDoneAction = [&] { ++done; };
  grandpa->SetIsInPrankAction(true);
  grandpa->PigPrank();
  EXPECT_EQ(grandpa->currentActivity, A::Pig);
  // Returns on the frame of the second arrival. The checks that follow run without another step,
  // so the panic and the animals' release must both happen in that same frame.
  ASSERT_GE(StepToPrankRoutine(*grandpa), 0);
  EXPECT_EQ(grandpa->currentActivity, A::Panic);
  for (const auto& pig : group.listChicken) EXPECT_FALSE(pig.Get()->IsIdle) << "runs out";
  // The fall at 1 s, the droppings from 2 s on, a quarter second apart; the callback at 3.5 s.
  const double shown[] = {2.25, 2.5, 2.75};
  double at = 0;
  for (size_t i = 0; i < group.listShit.size(); ++i) {
    SCOPED_TRACE(i);
    // StepUntil gives only the wait since the previous event, so the waits are added up: 2.25,
    // then 0.25 more for 2.5, then 0.25 more for 2.75. The tolerance of 0.1 is smaller than that
    // quarter second, so two droppings shown together would fail.
    at += StepUntil([&] { return group.listShit[i].Get()->activeSelf(); }, 5);
    EXPECT_NEAR(at, shown[i], kTolerance);
  }
  // The sum goes on from the last dropping, about 0.75 s before the callback at 3.5 s.
  at += StepUntil([&] { return done > 0; }, 5);
  EXPECT_NEAR(at, 3.5, kTolerance);
  EXPECT_EQ(grandpa->currentActivity, A::BeHitted);
  StepSeconds(1);
  EXPECT_EQ(done, 1);
}

TEST_F(GrandparentsTest, TheFishingWaitEndsWhenBrotherCannotCome) {
  game::FishingRod* hand = grandpa->fishingRod.Get();
  game::FishingRod* outside = grandpa->fishingRodOutside.Get();
  ASSERT_TRUE(hand && outside);
  struct Case {
    const char* what;
    std::function<void()> brotherBeforeArrival;  // Brother's state as Grandpa reaches the pond
    std::function<void()> brotherLater;          // what happens to Brother while Grandpa waits
  };
  // Grandpa's wait shows its end in the journal. What he does next is drawn anew and may be
  // fishing again, so his activity could not tell the end of the wait.
  test_support::LogCapture log;
  const Case cases[] = {
      {"he never sets off", [&] { brother->SetActivity(A::Idle); }, [] {}},
      {"he sets off, then is called away",
       [&] {
         brother->SetActivity(A::Fishing);
         brother->isMoving = true;
       },
       [&] {
         brother->isMoving = false;
         brother->SetActivity(A::BeHitted);
       }},
      {"he gives up his walk",
       [&] {
         brother->SetActivity(A::Fishing);
         brother->isMoving = true;
       },
       [&] { brother->isMoving = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both are halted first, because the case before leaves Grandpa in whatever he drew next and
    // Brother in a state set by hand.
    Halt(*grandpa);
    Halt(*brother);
    // Set before the walk, so that he is fishing when he arrives and the arrival leads into the
    // wait for a watcher.
    grandpa->SetActivity(A::Fishing);
    grandpa->MoveTo(grandpa->grandpaPos()->fishingPos.Get()->position());
    c.brotherBeforeArrival();
    ASSERT_GE(StepUntil([&] { return !grandpa->isMoving; }, 40), 0) << "reached the pond";
    // In the cases where Brother is on his way, these two seconds keep Grandpa waiting before
    // Brother's state changes. In the first case the wait may already end here; the captured line
    // is then found at once.
    StepSeconds(2);
    c.brotherLater();
    // The wait ends and he draws again (which may be the fishing once more).
    EXPECT_GE(StepUntil([&] { return log.Has("fishing Ông: no watcher comes"); }, 1), 0) << "the wait ends";
    // Emptied so that the next case has to produce the line itself and cannot pass on this one.
    log.out.str("");
    EXPECT_FALSE(hand->IsCast());
  }
  // Brother standing at his spot: the wait ends and the first cast lands 1.7 s + 1 s later.
  Halt(*grandpa);
  grandpa->SetActivity(A::Fishing);
  grandpa->MoveTo(grandpa->grandpaPos()->fishingPos.Get()->position());
  // A watcher in place means both the fishing activity and isAtTalkingPos; here they are set by
  // hand instead of walking Brother to his spot.
  brother->SetActivity(A::Fishing);
  brother->isAtTalkingPos = true;
  ASSERT_GE(StepUntil([&] { return !grandpa->isMoving; }, 40), 0);
  // While he fishes, the rod in his hand is held and the one outside is hidden. After the halt and
  // the reset at the end, the two have to be swapped back.
  EXPECT_TRUE(hand->isNPCHold);
  EXPECT_FALSE(outside->gameObject().activeSelf());
  EXPECT_NEAR(StepUntil([&] { return hand->IsCast(); }, 5), 1.7, kTolerance);
  // Brother leaves first, so the end of the fishing does not send him to a routine.
  brother->SetActivity(A::Idle);
  brother->isAtTalkingPos = false;
  Halt(*grandpa);
  grandpa->ResetState();
  StepFrames(2);
  EXPECT_FALSE(hand->isNPCHold);
  EXPECT_TRUE(outside->gameObject().activeSelf());
}

// ---- The burger after a meal cut short ----

TEST_F(GrandparentsTest, AMealCutShortPutsTheBurgerBackAndGrannyEatsAtHerNextMeal) {
  struct Case {
    const char* who;
    game::NPC* npc;
    std::function<engine::GameObject*()> burger;
  };
  // Grandpa refers to his burger's game object directly, Granny to the Food component on hers, so
  // each case brings its own way to the object that is shown and hidden.
  const Case cases[] = {
      {"Grandpa", grandpa, [&] { return grandpa->hamburgerObject.Get(); }},
      {"Granny", granny, [&] { return &granny->hamburgerObject.Get()->gameObject(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    Halt(*c.npc);
    c.npc->SetActivity(A::EatHamburger);
    // Called by hand, so the meal starts where the member stands and the 2.5 s count from the
    // start of eating, not from a walk.
    c.npc->OnReachTarget();
    StepSeconds(2.5);
    ASSERT_FALSE(c.burger()->activeSelf()) << "eating it";
    // A reaction or a prank entry stops the meal.
    c.npc->StopAllRoutines();
    // The burger is checked with no frame stepped in between, so it must be back as soon as these
    // two calls return; a prank that follows at once then finds it on the table.
    c.npc->ResetState();
    EXPECT_TRUE(c.burger()->activeSelf()) << "back on the table";
  }
  // Granny's next meal is a meal, not a defence of a burger she thinks is taken.
  Halt(*granny);
  granny->SetActivity(A::EatHamburger);
  granny->OnReachTarget();
  StepSeconds(2.5);
  EXPECT_EQ(granny->currentActivity, A::EatHamburger);
  EXPECT_FALSE(granny->hamburgerObject.Get()->gameObject().activeSelf()) << "eating it";
}

// ---- Granny ----

TEST_F(GrandparentsTest, GrannyTakesHerBurgerBackOutOfThePlayersHandsAndIsAngry) {
  game::Food* burger = granny->hamburgerObject.Get();
  game::PlayerInteraction* hands = game::ScenePlayer()->playerInteraction();
  ASSERT_TRUE(burger && hands);
  // The carry begins with an animation, so IsCarrying turns true only some frames later. Granny
  // must arrive after that, or there is nothing in the player's hands to take.
  hands->PlayCarryAnim(burger);
  ASSERT_GE(StepUntil([&] { return hands->IsCarrying; }, 3), 0) << "the player holds her burger";
  ASSERT_TRUE(burger->InUse);
  Halt(*granny);
  granny->SetActivity(A::EatHamburger);
  // Everything below up to the two steps is checked on this same frame, so the anger, the emptied
  // hands and the burger's return all come from the arrival itself.
  granny->OnReachTarget();
  EXPECT_EQ(granny->currentActivity, A::BeHitted) << "angry";
  EXPECT_FALSE(hands->IsCarrying) << "out of the player's hands";
  EXPECT_NE(hands->targetInteractingObject.Get(), burger);
  EXPECT_FALSE(burger->OnHand);
  EXPECT_TRUE(burger->gameObject().activeSelf());
  EXPECT_LT(glm::distance(burger->transform().position(), burger->defaultPosition), 0.01f) << "back on the table";
  // A burger still tied to the player's hands would be moved again in these frames.
  StepFrames(2);
  EXPECT_LT(glm::distance(burger->transform().position(), burger->defaultPosition), 0.01f) << "and it stays there";
}

TEST_F(GrandparentsTest, GrannysPrankEntriesPlayTheirTimelinesToTheirCallbacks) {
  game::ArcheryBoardPrank* board = Find<game::ArcheryBoardPrank>(world);
  game::FireworkBox* box = granny->fireworkBox.Get();
  game::PrankPlaceableObject* hive = granny->beeHive.Get();
  ASSERT_TRUE(board && box && hive && hive->rigidBody());
  struct Mark {
    const char* what;
    std::function<bool()> reached;
    double at;  // s after she is placed at the prank's target
  };
  // Unlike the burger's marks, these times and callbackAt all count from her second arrival. The
  // sums are 2.955 + 0.833 = 3.788 s for the cup, 0.3 + 3 * 2 = 6.3 s for the rockets, 2.875 + 0.9
  // = 3.775 s for the board and 2.3 + 3 * 1 = 5.3 s for the hive.
  struct Case {
    const char* entry;
    std::function<void()> start;
    NPCActivity prank;
    std::vector<Mark> marks;
    double callbackAt;
  };
  int done = 0;
  const Case cases[] = {
      {"DrinkSpiderCup", [&] { granny->DrinkSpiderCup(); }, A::Spider, {}, 2.955 + 0.833},
      {"Firework",
       [&] { granny->Firework(); },
       A::Firework,
       {{"the rockets go off", [&] { return box->IsPlaying(); }, 0.0}},
       0.3 + 3 * 2},
      {"Painting",
       [&] {
         // The board is first put in its drawn-on state. A board already clean would meet the mark
         // at 0 s instead of 2.875 s.
         board->beDrawnObject.Get()->SetActive(true);
         board->normalObject.Get()->SetActive(false);
         granny->boardPrank = engine::Ref<game::ArcheryBoardPrank>(board);
         granny->Painting();
       },
       A::PaintingPrank,
       {{"the board wiped clean", [&] { return !board->IsScribbled(); }, 2.875}},
       2.875 + 0.9},
      {"RunBeeHive",
       [&] { granny->RunBeeHive(); },
       A::BeeHivePrank,
       {{"the hive falls", [&] { return !hive->rigidBody()->isKinematic; }, 1.3},
        {"the bees and the run", [&] { return granny->currentActivity == A::BeHitted; }, 2.3}},
       2.3 + 3 * 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    done = 0;
    granny->OnPrankDoneAction = [&] { ++done; };
    granny->SetIsInPrankAction(true);
    c.start();
    EXPECT_EQ(granny->currentActivity, c.prank);
    ASSERT_GE(StepToPrankRoutine(*granny), 0) << "walked to the prank's target twice";
    // Taken on the frame of the second arrival, so the walks, whose length varies with where the
    // last prank left her, do not count.
    const double start = world.time().time;
    for (const Mark& m : c.marks) {
      SCOPED_TRACE(m.what);
      ASSERT_GE(StepUntil(m.reached, 10), 0);
      EXPECT_NEAR(world.time().time - start, m.at, kTolerance);
    }
    ASSERT_GE(StepUntil([&] { return done > 0; }, 15), 0);
    EXPECT_NEAR(world.time().time - start, c.callbackAt, kTolerance);
    EXPECT_EQ(granny->currentActivity, A::BeHitted) << "angry";
    StepSeconds(1.5);
    EXPECT_EQ(done, 1) << "called back once";
    // The flag is lowered and her routines stopped so that the next entry does not start on top of
    // what this one left running.
    granny->SetIsInPrankAction(false);
    Halt(*granny);
  }
  EXPECT_FALSE(box->IsPlaying()) << "the rockets are out";
}

TEST_F(GrandparentsTest, TheGardenPrankWaitsInThePoseAndTheMowerHitCompletesItOnceAtATime) {
  int done = 0;
  granny->OnPrankDoneAction = [&] { ++done; };
  granny->SetIsInPrankAction(true);
  granny->GoToGarden();
  EXPECT_EQ(granny->currentActivity, A::GardenPrank);
  ASSERT_GE(StepToPrankRoutine(*granny), 0) << "placed in the garden, sent there again, arrived";
  // Three seconds is longer than the whole mower hit of 2.82 s, so a pose that completed the prank
  // by itself in that time would show here.
  StepSeconds(3);
  EXPECT_EQ(done, 0) << "no callback before the mower";
  EXPECT_EQ(granny->currentActivity, A::GardenPrank);

  struct Case {
    const char* what;
    std::function<void()> first;  // what becomes of the first hit routine before the next contact
    double callbackAfter;         // s from the next contact to the callback
  };
  // All times count from the second contact. A hit takes 2.82 s and the first has run for 1 s, so
  // an ignored contact leaves 1.82 s. In the last case the first hit gets 1 + 2 = 3 s and is over,
  // so the new one takes the full 2.82 s.
  const Case cases[] = {
      {"running: the next contact is ignored", [] {}, 2.82 - 1},
      {"stopped by an interruption: the next contact starts it again", [&] { granny->StopAllRoutines(); }, 2.82},
      {"finished: the next contact starts it again", [&] { StepSeconds(2); }, 2.82},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    granny->OnPrankDoneAction = [&] { ++done; };
    granny->HitByLawnMower();
    StepSeconds(1);
    ASSERT_TRUE(granny->IsRoutineRunning(granny->corHitByLawnMower));
    c.first();
    // Drops the callback of a first hit that was left to finish, so only calls after the second
    // contact are counted. The callback is then set again, in case the first hit has used it up.
    done = 0;
    granny->OnPrankDoneAction = [&] { ++done; };
    granny->HitByLawnMower();
    EXPECT_NEAR(StepUntil([&] { return done > 0; }, 5), c.callbackAfter, kTolerance);
    // Had the ignored contact started a second routine, it would end about 1 s after the first
    // callback, well inside these 3 s, and make the count 2.
    StepSeconds(3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(granny->IsRoutineRunning(granny->corHitByLawnMower));
  }
}

}  // namespace

/*
 * Builds rigs from the game's shipped models and controllers and checks how the character
 * animation drivers act on their animators. A table pairs each driver with the operations to try.
 * The first test plays that table, shared operations before the driver's own, on one rig per
 * controller in a fresh world, and blames each new animator warning on the operation that ran just
 * before it. The other tests build their rigs directly and pin down single behaviours: trigger
 * clearing, playback speed, random picks and the timing of a clip callback. They depend on when
 * frames are stepped, since some results are read straight after a call and others only after the
 * animator has run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/model.hpp"
#include "game/characters/animation/baby_animation.hpp"
#include "game/characters/animation/brother_animation.hpp"
#include "game/characters/animation/father_animation.hpp"
#include "game/characters/animation/grand_parent_animation.hpp"
#include "game/characters/animation/mother_animation.hpp"
#include "game/characters/animation/pet_animation.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/characters/animation/thief_animation.hpp"
#include "tests/support/test_world.hpp"

namespace {

namespace an = engine::animation;
using test_support::TestWorld;

// A driver on a shipped body with its shipped controller.
template <class D>
D* Rig(TestWorld& w, const char* model, const char* controller) {
  // Model and Animator go on before the driver, so both already exist on the object when the
  // driver is added. Both paths are set before any frame runs, and the callers step the first
  // frame themselves. The pointer handed back belongs to an object in w, so w must outlive every
  // use of it.
  engine::GameObject* go = w.world.CreateGameObject("Rig");
  go->AddComponent<an::Model>()->file = model;
  go->AddComponent<an::Animator>()->controller = controller;
  return go->AddComponent<D>();
}

using Ops = std::vector<std::pair<const char*, std::function<void(game::NPCAnimation&)>>>;

// Every shared operation. The thief's own Climb() (a trigger) hides the shared Climb(bool).
Ops SharedOps(bool withClimbBool) {
  using N = game::NPCAnimation;
  // Every lambda calls through the NPCAnimation reference, so a same-named method declared in a
  // driver class cannot hide the shared one here. Operations that take a bool are switched on and
  // then off, which tries both values and leaves the flag off for the operations that follow on
  // the same rig.
  Ops ops = {
      {"ForceIdle", [](N& d) { d.ForceIdle(); }},
      {"Move",
       [](N& d) {
         d.Move(true);
         d.Move(false);
       }},
      {"Swim",
       [](N& d) {
         d.Swim(true);
         d.Swim(false);
       }},
      {"ElectricShock",
       [](N& d) {
         d.ElectricShock(true);
         d.ElectricShock(false);
       }},
      {"Chase",
       [](N& d) {
         d.Chase(true);
         d.Chase(false);
       }},
      {"BeeRun",
       [](N& d) {
         d.BeeRun(true);
         d.BeeRun(false);
       }},
      {"Blink", [](N& d) { d.Blink(); }},
      {"Attack", [](N& d) { d.Attack(); }},
      {"Vomit", [](N& d) { d.Vomit(); }},
      {"Talk", [](N& d) { d.Talk(); }},
      {"Hit", [](N& d) { d.Hit(); }},
      {"Run", [](N& d) { d.Run(); }},
      {"Release", [](N& d) { d.Release(); }},
      {"ResetReleaseTrigger", [](N& d) { d.ResetReleaseTrigger(); }},
      {"SetAngry", [](N& d) { d.SetAngry(); }},
      {"GetUpFaceDown", [](N& d) { d.GetUpFaceDown(); }},
      {"GetUpFaceUp", [](N& d) { d.GetUpFaceUp(); }},
      {"Die", [](N& d) { d.Die(); }},
      {"ResetDieTrigger", [](N& d) { d.ResetDieTrigger(); }},
      {"Revive", [](N& d) { d.Revive(); }},
      {"ReviveUp", [](N& d) { d.ReviveUp(); }},
      {"Action", [](N& d) { d.Action(); }},
      {"Jump", [](N& d) { d.Jump(); }},
      {"Startle", [](N& d) { d.Startle(); }},
      {"HaveShit", [](N& d) { d.HaveShit(); }},
      {"PlayPiano", [](N& d) { d.PlayPiano(); }},
      {"TrollPlayer", [](N& d) { d.TrollPlayer(); }},
      {"Falling", [](N& d) { d.Falling(); }},
      {"ForceFalling", [](N& d) { d.ForceFalling(); }},
      {"Rage", [](N& d) { d.Rage(); }},
      {"DiscoDance", [](N& d) { d.DiscoDance(); }},
      {"SetAnimatorSpeed", [](N& d) { d.SetAnimatorSpeed(1.f); }},
      {"SetEnableAnimator",
       [](N& d) {
         // The order is the reverse of the other pairs: ending on true hands an enabled animator
         // to the frames and operations that come after.
         d.SetEnableAnimator(false);
         d.SetEnableAnimator(true);
       }},
  };
  // The caller passes the flag from the driver's table entry; with false the list is returned
  // without this operation, so nothing drives a Climb flag on that controller.
  if (withClimbBool)
    ops.push_back({"Climb", [](N& d) {
                     d.Climb(true);
                     d.Climb(false);
                   }});
  return ops;
}

// Turns operations written against a concrete driver into the common Ops type, so that they can be
// appended to the shared list and run by one loop. The cast back to D is unchecked: the result may
// only be run on a driver that really is a D, which holds as long as a table entry uses the same
// type in Rig and in Own.
template <class D>
Ops Own(std::vector<std::pair<const char*, std::function<void(D&)>>> ops) {
  Ops out;
  // fn is captured by value because ops is a parameter and is gone when the function returns. The
  // names are copied as bare pointers, which works because the tables pass string literals.
  for (auto& [name, fn] : ops) out.push_back({name, [fn](game::NPCAnimation& d) { fn(static_cast<D&>(d)); }});
  return out;
}

// One row of the table: how to build a driver and what to try on it. The controller field only
// labels failures; the path that gets loaded is the one written inside make, so the two must be
// kept equal by hand. climbBool stays true unless a row says otherwise, and the thief's row is the
// one that does.
struct DriverCase {
  const char* controller;
  std::function<game::NPCAnimation*(TestWorld&)> make;
  Ops own;
  bool climbBool = true;
};

// Builds the table with one row per driver class. A new operation on a driver is covered only once
// it is listed here, or in SharedOps if it is declared on NPCAnimation. Labels show up in failure
// messages, so overloads carry their signature, as with "Reaction()" and "Reaction(int)". A method
// may also appear in both lists: PlayPiano runs once through the base reference and once through
// the player's own type.
std::vector<DriverCase> Drivers() {
  using B = game::BrotherAnimation;
  using F = game::FatherAnimation;
  using G = game::GrandParentAnimation;
  using M = game::MotherAnimation;
  using P = game::PetAnimation;
  using Pl = game::PlayerAnimation;
  using T = game::ThiefAnimation;
  using Ba = game::BabyAnimation;
  return {
      {"animators/Brother.json", [](TestWorld& w) { return Rig<B>(w, "models/boy.glb", "animators/Brother.json"); },
       Own<B>({{"HaveBreakfast", [](B& d) { d.HaveBreakfast(); }},
               {"UsePhone", [](B& d) { d.UsePhone(); }},
               {"HoldCoffeeCup", [](B& d) { d.HoldCoffeeCup(); }},
               {"ReadBook", [](B& d) { d.ReadBook(); }},
               {"Write", [](B& d) { d.Write(); }},
               {"Sleep", [](B& d) { d.Sleep(); }},
               {"Wave", [](B& d) { d.Wave(); }},
               {"Sit", [](B& d) { d.Sit(); }},
               {"Swing", [](B& d) { d.Swing(); }},
               {"Dance", [](B& d) { d.Dance(); }},
               {"Kick", [](B& d) { d.Kick(); }},
               {"RunFire", [](B& d) { d.RunFire(); }},
               {"Shock", [](B& d) { d.Shock(); }},
               {"Reaction()", [](B& d) { d.Reaction(); }},
               {"Reaction(int)", [](B& d) { d.Reaction(2); }},
               {"Cry",
                [](B& d) {
                  d.Cry(true);
                  d.Cry(false);
                }},
               {"Fall", [](B& d) { d.Fall(); }},
               {"KickRock", [](B& d) { d.KickRock(); }},
               {"PlayGame", [](B& d) { d.PlayGame(); }},
               {"PlayWakeUpSound", [](B& d) { d.PlayWakeUpSound(); }},
               {"KickFootball", [](B& d) { d.KickFootball(); }}})},
      {"animators/Father.json", [](TestWorld& w) { return Rig<F>(w, "models/man.glb", "animators/Father.json"); },
       Own<F>({{"Swing", [](F& d) { d.Swing(); }},
               {"Dance", [](F& d) { d.Dance(); }},
               {"SetDanceId", [](F& d) { d.SetDanceId(3); }},
               {"LookAround",
                [](F& d) {
                  d.LookAround(true);
                  d.LookAround(false);
                }},
               {"Talking",
                [](F& d) {
                  d.Talking(true);
                  d.Talking(false);
                }},
               {"Fall", [](F& d) { d.Fall(); }},
               {"FireEx", [](F& d) { d.FireEx(); }},
               {"Run1", [](F& d) { d.Run1(); }},
               {"UsePhone", [](F& d) { d.UsePhone(); }},
               {"UseComputer", [](F& d) { d.UseComputer(); }},
               {"UseCoffeeMachine", [](F& d) { d.UseCoffeeMachine(); }},
               {"Sleep", [](F& d) { d.Sleep(); }},
               {"selfie and dance states",
                [](F& d) {
                  // These states are played by name directly on the animator, not through a driver
                  // method. All six calls happen before the next frame, so a warning about any of
                  // them is reported under this one label, and the warning text has to tell which
                  // name it was.
                  for (const char* s : {"Character_Rig_Father_Selfie_1", "Character_Rig_Father_Selfie_2",
                                        "Character_Rig_Father_Selfie_3", "Character_Rig_Father_Dance_1",
                                        "Character_Rig_Father_Dance_2", "Character_Rig_Father_Dance_3"})
                    d.animator()->Play(s);
                }}})},
      {"animators/GrandParent.json",
       [](TestWorld& w) { return Rig<G>(w, "models/old_man.glb", "animators/GrandParent.json"); },
       Own<G>({{"SetShockAnim", [](G& d) { d.SetShockAnim(); }},
               {"Sitting", [](G& d) { d.Sitting(); }},
               {"ClearPainting", [](G& d) { d.ClearPainting(); }},
               {"Watering", [](G& d) { d.Watering(); }},
               {"Fall", [](G& d) { d.Fall(); }},
               {"SitChair", [](G& d) { d.SitChair(); }},
               {"Drink", [](G& d) { d.Drink(); }},
               {"Panic",
                [](G& d) {
                  d.Panic(true);
                  d.Panic(false);
                }},
               {"EatHamburger",
                [](G& d) {
                  d.EatHamburger(true);
                  d.EatHamburger(false);
                }},
               {"Gardening",
                [](G& d) {
                  d.Gardening(true);
                  d.Gardening(false);
                }},
               {"GardenPrank", [](G& d) { d.GardenPrank(); }},
               {"Fishing", [](G& d) { d.Fishing(); }},
               {"CatchFish", [](G& d) { d.CatchFish(); }}})},
      {"animators/Mother.json", [](TestWorld& w) { return Rig<M>(w, "models/woman.glb", "animators/Mother.json"); },
       Own<M>({{"Stun",
                [](M& d) {
                  d.Stun(true);
                  d.Stun(false);
                }},
               {"LookAround",
                [](M& d) {
                  d.LookAround(true);
                  d.LookAround(false);
                }},
               {"HoldBasketball", [](M& d) { d.HoldBasketball(); }},
               {"WatchTV", [](M& d) { d.WatchTV(); }},
               {"HaveBreakfast", [](M& d) { d.HaveBreakfast(); }},
               {"UsePhone", [](M& d) { d.UsePhone(); }},
               {"HoldCoffeeCup", [](M& d) { d.HoldCoffeeCup(); }},
               {"ReadBook", [](M& d) { d.ReadBook(); }},
               {"Panic", [](M& d) { d.Panic(); }},
               {"Swing", [](M& d) { d.Swing(); }},
               {"Yoga", [](M& d) { d.Yoga(); }},
               {"Reaction", [](M& d) { d.Reaction(); }},
               {"Talking",
                [](M& d) {
                  d.Talking(true);
                  d.Talking(false);
                }},
               {"BirdAttack", [](M& d) { d.BirdAttack(); }},
               {"CloseCage", [](M& d) { d.CloseCage(); }},
               {"Rake", [](M& d) { d.Rake(); }},
               {"DropBasketball", [](M& d) { d.DropBasketball(); }},
               {"PlayBasketballSound", [](M& d) { d.PlayBasketballSound(); }}})},
      {"animators/Pet.json", [](TestWorld& w) { return Rig<P>(w, "models/dog.glb", "animators/Pet.json"); },
       Own<P>({{"Run(bool)",
                [](P& d) {
                  // The label names the bool because the shared list already holds a "Run" that
                  // takes no argument; both are run on the pet.
                  d.Run(true);
                  d.Run(false);
                }},
               {"Eat", [](P& d) { d.Eat(); }},
               {"IdleAction", [](P& d) { d.IdleAction(); }},
               {"IdleActionWithIndex", [](P& d) { d.IdleActionWithIndex(2); }},
               {"Pee", [](P& d) { d.Pee(); }},
               {"TakeShit", [](P& d) { d.TakeShit(); }},
               {"Happy", [](P& d) { d.Happy(); }},
               {"Sleep", [](P& d) { d.Sleep(); }},
               {"Sit", [](P& d) { d.Sit(); }},
               {"Bark", [](P& d) { d.Bark(); }}})},
      {"animators/Player.json", [](TestWorld& w) { return Rig<Pl>(w, "models/monkey.glb", "animators/Player.json"); },
       Own<Pl>({{"SetPauseAnimator",
                 [](Pl& d) {
                   // Pausing writes speed 0 and resuming writes 1, so ending on false matters:
                   // left paused, the rig would go through the remaining operations with its
                   // animator speed at 0.
                   d.SetPauseAnimator(true);
                   d.SetPauseAnimator(false);
                 }},
                {"SetWalkAudio", [](Pl& d) { d.SetWalkAudio(false); }},
                {"PickUp", [](Pl& d) { d.PickUp(); }},
                {"Carry", [](Pl& d) { d.Carry(); }},
                {"SetPickUpId", [](Pl& d) { d.SetPickUpId(11); }},
                {"PlaySpecialAnim", [](Pl& d) { d.PlaySpecialAnim("Hand_Idle"); }},
                {"SetActionIndex", [](Pl& d) { d.SetActionIndex(1); }},
                {"WashHand", [](Pl& d) { d.WashHand(); }},
                {"PlayPiano", [](Pl& d) { d.PlayPiano(); }},
                {"PlaySeesaw", [](Pl& d) { d.PlaySeesaw(); }},
                {"Punch", [](Pl& d) { d.Punch(); }},
                {"Slam", [](Pl& d) { d.Slam(); }},
                {"Pet", [](Pl& d) { d.Pet(); }},
                {"KnockBack", [](Pl& d) { d.KnockBack(); }},
                {"Doodle", [](Pl& d) { d.Doodle(); }},
                {"SetClimb",
                 [](Pl& d) {
                   d.SetClimb(true);
                   d.SetClimb(false);
                 }},
                {"SetMoveLeft",
                 [](Pl& d) {
                   d.SetMoveLeft(true);
                   d.SetMoveLeft(false);
                 }},
                {"SetMoveRight",
                 [](Pl& d) {
                   d.SetMoveRight(true);
                   d.SetMoveRight(false);
                 }},
                {"Fall",
                 [](Pl& d) {
                   d.Fall(true);
                   d.Fall(false);
                 }},
                {"PlayWalkAudio", [](Pl& d) { d.PlayWalkAudio(); }},
                {"PlaySwimAudio", [](Pl& d) { d.PlaySwimAudio(); }}})},
      {"animators/Thief.json", [](TestWorld& w) { return Rig<T>(w, "models/thief.glb", "animators/Thief.json"); },
       Own<T>({{"OnIdle", [](T& d) { d.OnIdle(); }},
               {"Punch", [](T& d) { d.Punch(); }},
               {"Climb()", [](T& d) { d.Climb(); }},
               {"Grab",
                [](T& d) {
                  d.Grab(true);
                  d.Grab(false);
                }}}),
       false},
      {"animators/Baby.json", [](TestWorld& w) { return Rig<Ba>(w, "models/boy.glb", "animators/Baby.json"); },
       Own<Ba>({{"Sitting",
                 [](Ba& d) {
                   d.Sitting(true);
                   d.Sitting(false);
                 }},
                {"Cry",
                 [](Ba& d) {
                   d.Cry(true);
                   d.Cry(false);
                 }},
                {"Crawl", [](Ba& d) { d.Crawl(); }},
                {"DrinkMilk",
                 [](Ba& d) {
                   d.DrinkMilk(true);
                   d.DrinkMilk(false);
                 }},
                {"Draw",
                 [](Ba& d) {
                   d.Draw(true);
                   d.Draw(false);
                 }},
                {"Happy", [](Ba& d) { d.Happy(); }},
                {"ElectricShock()", [](Ba& d) { d.ElectricShock(); }}})},
  };
}

// Checks the match between drivers and controllers in both directions: no operation may raise a
// warning, and no controller parameter may be missing from the transition conditions. The
// operations share one rig, so each starts from whatever state the previous ones left.
TEST(AnimationDriversTest, EveryOperationFindsItsParameterOrStateInTheShippedController) {
  for (const DriverCase& c : Drivers()) {
    SCOPED_TRACE(c.controller);
    // Declared inside the loop, so each driver gets a world of its own and no object or warning
    // carries over from the previous one.
    TestWorld w;
    game::NPCAnimation* driver = c.make(w);
    // The controller asset is looked at only after this first frame. The check that follows is an
    // ASSERT because the code below dereferences the asset; if it fails, the whole test ends and
    // the remaining drivers are not tried.
    w.StepFrames(1);
    an::Animator& animator = *driver->animator();
    ASSERT_NE(animator.controllerAsset(), nullptr) << "the controller or its model did not load";
    Ops ops = SharedOps(c.climbBool);
    ops.insert(ops.end(), c.own.begin(), c.own.end());
    for (auto& [name, op] : ops) {
      // Only warnings past this count are blamed on the current operation. With 2 warnings already
      // in the list, the loop below starts at index 2, so an older message is not reported again
      // under a new name.
      const size_t before = animator.warnings().size();
      op(*driver);
      // A few frames let the animator act on what the operation set, so warnings raised while
      // stepping are counted as well as those raised inside the call.
      w.StepFrames(3);
      // Parameters and states only: the events of clips played on the way (a stone thrown, a
      // ball kicked) have no receivers on this bare rig.
      for (size_t i = before; i < animator.warnings().size(); ++i)
        if (animator.warnings()[i].find("animation event") == std::string::npos)
          ADD_FAILURE() << name << ": " << animator.warnings()[i];
    }
    // Nothing the controller offers is left unreachable: every parameter steers some transition.
    const an::AnimatorController& ctrl = *animator.controllerAsset();
    // Holds the indices into ctrl.parameters that some condition tests, gathered from the ordinary
    // transitions and from the any-state ones. If the conditions mention 0 and 2 out of three
    // parameters, index 1 is missing from the set and that parameter is reported by name. A
    // parameter used in some other way but in no condition is reported too.
    std::set<int> tested;
    for (const auto* list : {&ctrl.transitions, &ctrl.anyState})
      for (const an::Transition& t : *list)
        for (const an::Condition& cond : t.conditions) tested.insert(cond.parameter);
    for (size_t i = 0; i < ctrl.parameters.size(); ++i)
      EXPECT_TRUE(tested.count(static_cast<int>(i)))
          << "parameter \"" << ctrl.parameters[i].name << "\" steers nothing";
  }
}

// Separates the calls that drop a waiting Release trigger, Action() and Reaction(), from
// Reaction(int), which keeps it.
TEST(AnimationDriversTest, ActionsClearAPendingReleaseButTheIndexedReactionDoesNot) {
  TestWorld w;
  auto* brother = Rig<game::BrotherAnimation>(w, "models/boy.glb", "animators/Brother.json");
  w.StepFrames(1);
  an::Animator& a = *brother->animator();
  // A Release nothing has used yet does not cut the new action short.
  brother->Release();
  // No frame runs between Release and Action, so the trigger is still waiting when the action
  // starts, and it is Action that has to clear it.
  brother->Action();
  w.StepFrames(10);  // past the cross-fade into the throw
  EXPECT_EQ(a.currentStateName(), "Action");
  EXPECT_FALSE(a.IsTriggerSet("Release"));
  // Returns the rig to Idle so that the second half does not start from the middle of the throw.
  brother->ForceIdle();
  w.StepFrames(1);
  EXPECT_EQ(a.currentStateName(), "Idle");

  // From here on no frame is stepped: the trigger is read right after each call, so a cleared
  // trigger is the work of the call itself and not of a transition that used it up.
  brother->Release();
  brother->Reaction();
  EXPECT_FALSE(a.IsTriggerSet("Release"));
  brother->ForceIdle();
  // Set again because the Reaction() above cleared it; without this the last trigger check would
  // have nothing to find.
  brother->Release();
  brother->Reaction(1);
  EXPECT_TRUE(a.IsTriggerSet("Release"));
  EXPECT_EQ(a.GetInteger("ReactionId"), 1);
}

// The father shows the product of speed and percent, the player the pause that ignores it.
TEST(AnimationDriversTest, ControllerSpeedIsSpeedTimesPercentAndThePauseWritesItStraight) {
  TestWorld w;
  auto* father = Rig<game::FatherAnimation>(w, "models/man.glb", "animators/Father.json");
  w.StepFrames(1);
  father->SetAnimatorSpeed(2.f);
  father->SetAnimatorSpeedPercent(0.5f);
  EXPECT_FLOAT_EQ(father->animator()->speed, 1.f);
  // Percent 0 stops the animator without losing the base speed: the products run 2 x 0.5 = 1, 2 x
  // 0 = 0 and then 2 x 1 = 2 again.
  father->SetAnimatorSpeedPercent(0.f);
  EXPECT_FLOAT_EQ(father->animator()->speed, 0.f);
  father->SetAnimatorSpeedPercent(1.f);
  EXPECT_FLOAT_EQ(father->animator()->speed, 2.f);
  EXPECT_TRUE(father->animator()->keepAnimatorStateOnDisable);  // set at the first frame

  auto* monkey = Rig<game::PlayerAnimation>(w, "models/monkey.glb", "animators/Player.json");
  // A base speed other than 1 makes the resume visible: after the pause the animator runs at 1,
  // not at the 3 set here. Code that pauses and resumes a character has to set a special speed
  // again.
  monkey->SetAnimatorSpeed(3.f);
  monkey->SetPauseAnimator(true);
  EXPECT_FLOAT_EQ(monkey->animator()->speed, 0.f);
  monkey->SetPauseAnimator(false);
  EXPECT_FLOAT_EQ(monkey->animator()->speed, 1.f);
}

// No frame is stepped in this test; each parameter is read back straight after the call that picks
// it.
TEST(AnimationDriversTest, RandomChoicesCoverTheirRangeAndNothingElse) {
  TestWorld w;
  auto* father = Rig<game::FatherAnimation>(w, "models/man.glb", "animators/Father.json");
  auto* pet = Rig<game::PetAnimation>(w, "models/dog.glb", "animators/Pet.json");
  auto* thief = Rig<game::ThiefAnimation>(w, "models/thief.glb", "animators/Thief.json");
  // op must write the named parameter on this same animator, since the loop reads nothing else to
  // learn what was picked.
  struct Draw {
    const char* parameter;
    an::Animator* animator;
    std::function<void()> op;
    std::set<int> expected;
  };
  const std::vector<Draw> draws = {
      {"DanceId", father->animator(), [&] { father->Dance(); }, {1, 2, 3}},
      {"PlayIndex", pet->animator(), [&] { pet->IdleAction(); }, {1, 2, 3}},
      {"PunchId", thief->animator(), [&] { thief->Punch(); }, {0, 1}},
  };
  for (const Draw& d : draws) {
    SCOPED_TRACE(d.parameter);
    std::set<int> seen;
    // Sixty picks make a missed value very unlikely: with three equally likely values the chance
    // of missing one is about 3 x (2/3)^60, less than one in a billion.
    for (int i = 0; i < 60; ++i) {
      d.op();
      seen.insert(d.animator->GetInteger(d.parameter));
    }
    // Comparing whole sets catches both errors: a value that never comes up and a value outside
    // the range, such as a DanceId of 0 or 4.
    EXPECT_EQ(seen, d.expected);
  }
}

TEST(AnimationDriversTest, TheKickClipCallsTheBrothersFootballCallbackOnceAsTheFootMeetsIt) {
  TestWorld w;
  auto* brother = Rig<game::BrotherAnimation>(w, "models/boy.glb", "animators/Brother.json");
  int kicks = 0;
  // Set before the kick starts; the counter is captured by reference, so the checks below see each
  // call.
  brother->OnKickFootball = [&] { ++kicks; };
  w.StepFrames(1);
  brother->Kick();
  w.StepSeconds(0.3);
  EXPECT_EQ(kicks, 0);
  w.StepSeconds(0.3);
  EXPECT_EQ(kicks, 1);
  // Long enough for the kick to finish and the character to return to Idle, so a clip that looped
  // or sent its event twice would push the count past 1.
  w.StepSeconds(2.0);
  EXPECT_EQ(kicks, 1);
  EXPECT_EQ(brother->animator()->currentStateName(), "Idle");
}

}  // namespace

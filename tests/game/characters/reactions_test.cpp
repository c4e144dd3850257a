// The reaction entries on a test character: the block test over every state and flag, the volley
// on characters it cannot reach, freezing and thawing, the shatter and the restore of the ice
// body, the shock look, skins and equipment, the hip trigger.
#include <functional>

#include <gtest/gtest.h>

#include "engine/animation/animator.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/render/mesh.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/characters/animals/animal.hpp"
#include "game/characters/hip_trigger.hpp"
#include "game/characters/iced_object.hpp"
#include "game/characters/npc_equipment.hpp"
#include "game/characters/npc_ragdoll.hpp"
#include "game/characters/npc_skin.hpp"
#include "game/characters/npc_transform.hpp"
#include "game/core/interaction/holding_bases.hpp"
#include "game/core/observer.hpp"
#include "game/core/observer_key.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/brother.hpp"
#include "game/family/father.hpp"
#include "game/player/player.hpp"
#include "tests/game/characters/reactions_scene.hpp"

namespace {

using game::NPC;
using game::NPCActivity;
using reactions_test::BlockingRobot;
using reactions_test::ReactionWorld;
using reactions_test::Reactor;

// The bound is inclusive and defaults to a thousandth of a unit, so positions that went through a
// few transform products still count as equal while a piece left at another offset does not.
bool NearReaction(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) { return glm::length(a - b) <= tolerance; }

// The base ReactionWorld makes the player in its constructor, so the player is there before SetUp
// adds the character. The frame run in SetUp gives the new components their first update, and a
// test sets flags and activity after it, so that start-up work cannot overwrite them. The world
// owns the character; `npc` is just a pointer into it and is valid for the length of one test.
class ReactionsTest : public ::testing::Test, protected ReactionWorld {
 protected:
  void SetUp() override {
    npc = &MakeReactor();
    StepFrames(1);
  }
  Reactor* npc = nullptr;
};

// ---- The block test ----

TEST_F(ReactionsTest, IsBlockHitOverEveryStateAndFlag) {
  // `set` puts one condition on an otherwise fresh character, so a row that expects `blocked`
  // shows that this condition is enough by itself.
  struct Case {
    const char* state;
    std::function<void(NPC&)> set;
    bool blocked;
  };
  // The last row is the odd one out: a character still on its balloon is blocked, but one falling
  // after it is not, as long as no other condition holds. In play the fall goes with the Dead
  // activity, which blocks by its own row.
  const Case cases[] = {
      {"idle", [](NPC& n) { n.currentActivity = NPCActivity::Idle; }, false},
      {"chasing", [](NPC& n) { n.currentActivity = NPCActivity::ChasePlayer; }, false},
      {"asleep", [](NPC& n) { n.currentActivity = NPCActivity::Sleep; }, false},
      {"no health", [](NPC& n) { n._hpPercent = 0.f; }, true},
      {"frozen", [](NPC& n) { n.isFreezing = true; }, true},
      {"slowed", [](NPC& n) { n.isSlowingDown = true; }, true},
      {"on a balloon", [](NPC& n) { n.isFloating = true; }, true},
      {"BeHitted", [](NPC& n) { n.currentActivity = NPCActivity::BeHitted; }, true},
      {"ElectricShock", [](NPC& n) { n.currentActivity = NPCActivity::ElectricShock; }, true},
      {"FallingBubble", [](NPC& n) { n.currentActivity = NPCActivity::FallingBubble; }, true},
      {"DiscoDance", [](NPC& n) { n.currentActivity = NPCActivity::DiscoDance; }, true},
      {"Dead", [](NPC& n) { n.currentActivity = NPCActivity::Dead; }, true},
      {"in a prank", [](NPC& n) { n._IsInPrankAction = true; }, true},
      {"attacking", [](NPC& n) { n.IsAttacking = true; }, true},
      {"on a link", [](NPC& n) { n.isJumpingOnNavmesh = true; }, true},
      {"falling after a balloon", [](NPC& n) { n.isFallingFloat = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // A new character per row keeps a flag set by an earlier row from deciding a later one. The
    // condition is set after the first frame and read without another frame in between, so no
    // update can change it before the check.
    Reactor& n = MakeReactor("Người " + std::string(c.state));
    StepFrames(1);
    c.set(n);
    EXPECT_EQ(n.IsBlockHit(), c.blocked);
  }
}

// ---- Invincibility ----

// An invincible character takes each entry's fixed loss once and plays nothing.
TEST_F(ReactionsTest, AnInvincibleCharacterOnlyLosesTheEntrysFixedAmount) {
  // `loss` is what the entry takes when no reaction follows. It can be less than the same entry
  // costs in the timeline test below, where the ticks and follow-ups of the reaction add to it.
  struct Case {
    const char* entry;
    std::function<void(NPC&)> call;
    float loss;
  };
  // Starts false and is captured by reference, so the check after the loop proves that Hit itself
  // wrote true. The lambda of the first row is the one that touches it.
  bool taken = false;
  // For Hit, HitBySnowball, HitByDiscoBall and HitByBubble the loss is the argument passed in. The
  // others have a fixed price: HitByShit(5, 1) costs 10 here against 15 when its reaction plays,
  // and water costs 1 here against 6 for a 3.2 s beam.
  const Case cases[] = {
      {"Hit", [&](NPC& n) { n.Hit(7, taken, false); }, 7},
      {"HitBySnowball", [](NPC& n) { n.HitBySnowball(6); }, 6},
      {"StartHitByWater", [](NPC& n) { n.StartHitByWater(); }, 1},
      {"StartLaserHit", [](NPC& n) { n.StartLaserHit(); }, 12},
      {"BeFired", [](NPC& n) { n.BeFired(); }, 12},
      {"BeeHitted", [](NPC& n) { n.BeeHitted(); }, 12},
      {"HitByDiscoBall", [](NPC& n) { n.HitByDiscoBall(8); }, 8},
      {"HitByBubble", [](NPC& n) { n.HitByBubble(9); }, 9},
      {"AddBalloon", [](NPC& n) { n.AddBalloon(); }, 18},
      {"Startle", [](NPC& n) { n.Startle(); }, 10},
      {"BeVomit", [](NPC& n) { n.BeVomit(); }, 10},
      {"HitByShit", [](NPC& n) { n.HitByShit(5, 1); }, 10},
      {"Campuchia", [](NPC& n) { n.Campuchia(nullptr); }, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Reactor& n = MakeReactor(std::string("Bất tử ") + c.entry);
    n.IsInvincible = true;
    StepFrames(1);
    // Set after the start-up frame so that the later check compares with a known activity. Idle is
    // also a state the block test lets through, so a reaction that did not start was stopped by
    // the invincibility and not by the activity.
    n.currentActivity = NPCActivity::Idle;
    c.call(n);
    // Ten seconds is longer than the slowest chase in the timeline table, 9.3 s for the bubble. A
    // reaction started by mistake would have reached its chase by now and shown up in `chases`.
    StepSeconds(10);
    EXPECT_FLOAT_EQ(n.maxHP - n.hpPercent(), c.loss);
    EXPECT_EQ(n.currentActivity, NPCActivity::Idle);
    EXPECT_FALSE(n.isFreezing || n.isFloating);
    EXPECT_EQ(n.chases, 0);
  }
  EXPECT_TRUE(taken) << "an invincible character reports the blow taken";
}

// ---- Each entry's timeline ----

// From the entry to the chase: the activity (or flag) it plays under, the clip its voice loops,
// the health it costs in all and when the chase comes. A wait resumes on the first frame at or
// after its time, so a chain of waits may come up to a frame late each.
TEST_F(ReactionsTest, EachEntryPlaysItsTimelineAndEndsInTheChase) {
  // `play` gets the frame number because some entries need more than one call: a volley is several
  // pellets on successive frames, and a beam has a start and a stop. `chaseAt` counts from the
  // first call, not from the end of a beam.
  struct Case {
    const char* entry;
    std::function<void(NPC&, int frame)> play;  // called every frame from the entry's frame 0 on
    NPCActivity during;
    const char* loop;  // the voice's loop during the reaction; "" none
    float loss;
    double chaseAt;  // s after the entry
  };
  bool taken = false;
  // Wraps a single call as a per-frame function that acts on frame 0. The inner lambda copies
  // `entry`, since it is stored in the table and runs long after this parameter is gone.
  auto once = [](std::function<void(NPC&)> entry) {
    return [entry](NPC& n, int frame) {
      if (frame == 0) entry(n);
    };
  };
  // A beam on the character from frame 0 for `seconds`.
  auto beam = [](double seconds, void (NPC::*start)(), void (NPC::*stop)()) {
    // Captured by copy, because the length and the two member pointers are parameters that end
    // with this call while the returned function lives on in the table.
    return [=](NPC& n, int frame) {
      if (frame == 0) (n.*start)();
      // The added 0.5 rounds to the nearest frame before the cast cuts the fraction off. With
      // frames of 0.02 s, 3.2 s is frame 160; without the rounding a quotient just under 160 would
      // stop the beam a frame early. The test for equality makes the stop come once.
      if (frame == static_cast<int>(seconds / test_support::kFrameDt + 0.5)) (n.*stop)();
    };
  };
  // The sums show how the times are built. Four pellets land on frames 0 to 3, so the last comes
  // at 0.06 s; 0.1 s without another closes the volley, and the 1.9 s of a plain Hit follow, 2.06
  // s in all for 4 x 10 health. Water reaches its chase at 1.9 s while its beam is still on,
  // whereas the laser's 8.4 s is 3.9 s after its beam stops at 4.5 s.
  const Case cases[] = {
      {"Hit", once([&](NPC& n) { n.Hit(10, taken, false); }), NPCActivity::BeHitted, "", 10, 1.9},
      {"HitWithMultiple: four pellets a frame apart",
       [](NPC& n, int frame) {
         if (frame < 4) n.HitWithMultiple(10);
       },
       NPCActivity::BeHitted, "", 40, 0.06 + 0.1 + 1.9},
      {"HitWithMultiple: one pellet", once([](NPC& n) { n.HitWithMultiple(10); }), NPCActivity::BeHitted, "", 10,
       0.1 + 1.9},
      {"HitBySnowball", once([](NPC& n) { n.HitBySnowball(5); }), NPCActivity::Idle, "", 5, 8.9},
      {"StartHitByWater for 3.2 s", beam(3.2, &NPC::StartHitByWater, &NPC::StopHitByWater), NPCActivity::BeHitted, "",
       6, 1.9},
      {"StartLaserHit for 4.5 s", beam(4.5, static_cast<void (NPC::*)()>(&NPC::StartLaserHit), &NPC::StopLaserHit),
       NPCActivity::ElectricShock, "electricShock", 21, 8.4},
      {"BeFired", once([](NPC& n) { n.BeFired(); }), NPCActivity::BeHitted, "", 12, 5.4},
      {"BeeHitted", once([](NPC& n) { n.BeeHitted(); }), NPCActivity::BeHitted, "", 12, 5.4},
      {"HitByDiscoBall", once([](NPC& n) { n.HitByDiscoBall(5); }), NPCActivity::DiscoDance, "disco-dance", 5, 5.9},
      {"HitByBubble", once([](NPC& n) { n.HitByBubble(5); }), NPCActivity::FallingBubble, "water-bubble", 5, 9.3},
      {"Startle", once([](NPC& n) { n.Startle(); }), NPCActivity::BeHitted, "", 10, 2.73},
      {"BeVomit", once([](NPC& n) { n.BeVomit(); }), NPCActivity::BeHitted, "", 10, 3.9},
      {"HitByShit", once([](NPC& n) { n.HitByShit(5, 1); }), NPCActivity::BeHitted, "", 15, 4.9},
      {"Campuchia", once([](NPC& n) { n.Campuchia(nullptr); }), NPCActivity::BeHitted, "electricShock", 12, 6.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Reactor& n = MakeReactor(std::string("Bố ") + c.entry);
    StepFrames(1);
    n.currentActivity = NPCActivity::Idle;
    const double start = world.time().time;
    // The loop runs 2 s past the expected chase. That leaves room for a second, unwanted chase to
    // be counted, and for the water row it covers the stop call: 1.9 + 2.0 = 3.9 s, while the beam
    // ends at 3.2 s.
    const int frames = static_cast<int>((c.chaseAt + 2.0) / test_support::kFrameDt);
    for (int frame = 0; frame < frames; ++frame) {
      c.play(n, frame);
      // Frame 15 is 0.3 s after the entry. A four-pellet volley has closed by then (0.06 + 0.1 s)
      // and the shortest reaction still has more than a second to go, so one sampling point fits
      // the whole table.
      if (frame == 15) {
        EXPECT_EQ(n.currentActivity, c.during);
        if (*c.loop) {
          EXPECT_EQ(Looping(n), c.loop);
        }
      }
      StepFrames(1);
    }
    EXPECT_EQ(n.chases, 1);
    const double chase = n.chasedAt - start;
    // The window is uneven because a chain of waits can come late but hardly early. For the
    // bubble's 9.3 s it accepts 9.27 to 9.42 s. Adding a wait to a reaction may use up the upper
    // margin even if the times still add up.
    EXPECT_GE(chase, c.chaseAt - 0.03);
    EXPECT_LE(chase, c.chaseAt + 0.12);
    // Reactor overrides ChasePlayer to note the call and leaves the activity alone. What is seen
    // here is therefore the state the reaction had when it called for the chase.
    EXPECT_EQ(n.currentActivity, NPCActivity::BeHitted) << "the angry pose hands over to the chase";
    EXPECT_FLOAT_EQ(n.maxHP - n.hpPercent(), c.loss);
    EXPECT_EQ(Looping(n), "");
    EXPECT_FALSE(n.isWaterHit || n.isLaserHit || n.isBeFiring) << "no tick outlives its reaction here";
  }
}

// ---- The volley ----

// A volley is one blow: a character a blow cannot reach is left as it is, with no hit reaction
// started and nothing gathered.
TEST_F(ReactionsTest, AVolleyLeavesAloneAKnockedOutFloatingGrabbedOrBlockingCharacter) {
  struct Case {
    const char* who;
    std::function<void(NPC&)> set;
  };
  // Three rows pair the Dead activity with a second flag, the way a lifted, falling or grabbed
  // character looks in play. The robot's row sets nothing, because its refusal comes from the
  // IsBlockHit override of BlockingRobot.
  const Case cases[] = {
      {"knocked out", [](NPC& n) { n.currentActivity = NPCActivity::Dead; }},
      {"on a balloon",
       [](NPC& n) {
         n.currentActivity = NPCActivity::Dead;
         n.isFloating = true;
       }},
      {"falling from the balloon",
       [](NPC& n) {
         n.currentActivity = NPCActivity::Dead;
         n.isFallingFloat = true;
       }},
      {"in the rope hand",
       [](NPC& n) {
         n.currentActivity = NPCActivity::Dead;
         n.isBeingGrabbed = true;
       }},
      {"the robot", [](NPC&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    // The row is picked by its text, so the name here and in the table must change together;
    // otherwise a plain Reactor would be built, which has nothing set to refuse the volley. The
    // casts bring both results to the same base reference.
    NPC& n = std::string(c.who) == "the robot" ? static_cast<NPC&>(MakeReactor<BlockingRobot>("Robot"))
                                               : static_cast<NPC&>(MakeReactor(std::string("Bố ") + c.who));
    StepFrames(1);
    c.set(n);
    // Read after the row's state is set, so the comparison below covers the robot too, whose
    // activity the table does not touch.
    const NPCActivity before = n.currentActivity;
    for (int i = 0; i < 4; ++i) {
      // The same four pellets a frame apart cost 40 health on an open character in the timeline
      // table. The 1.5 s that follow are well past the 0.1 s in which a volley closes, so a
      // gathered blow would have landed before the checks.
      n.HitWithMultiple(10);
      StepFrames(1);
    }
    StepSeconds(1.5);
    EXPECT_FALSE(n.isHittingMultiple);
    EXPECT_EQ(n.currentActivity, before);
    EXPECT_FLOAT_EQ(n.hpPercent(), n.maxHP);
  }
}

// ---- The balloon and the landing ----

class LandingTest : public ReactionsTest {
 protected:
  // The base SetUp has to come first, since it makes the character that is moved below. The floor
  // is 1 thick and centred at -0.5, which puts its top at y = 0, and the character starts 0.05
  // above it. Its layer is set to Ground by name, the layer the hip trigger test names as its
  // ground.
  void SetUp() override {
    ReactionsTest::SetUp();
    world.CreateGameObject("Spawner")->AddComponent<game::Spawner>();
    MakePool(&game::Spawner::balloonObjectPool, "Bóng bay", true);
    engine::GameObject& floor = MakeWall("Sàn", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
    floor.SetLayer(engine::Layers::NameToLayer("Ground"));
    npc->transform().SetPosition({0.f, 0.05f, 0.f});
    StepFrames(1);
    npc->currentActivity = NPCActivity::Idle;
  }
};

// Without a ragdoll the character floats and falls on its own body; its first contact is the
// landing, which takes 18 and gets it up (the float's own contact step must not swallow it).
TEST_F(LandingTest, ACharacterWithoutARagdollRisesForFiveSecondsThenLandsTakingEighteen) {
  npc->AddBalloon();
  EXPECT_EQ(npc->currentActivity, NPCActivity::Dead);
  EXPECT_TRUE(npc->isFloating);
  StepSeconds(2.5);
  EXPECT_GT(npc->transform().position().y, 4.f) << "lifted at about 5 m/s";
  EXPECT_TRUE(npc->isFloating);
  // 2.5 + 2.6 = 5.1 s since the balloon was tied on, just past the pop at 5 s. The check on the
  // fall accepts either a body still in the air or one that has already landed and paid for it, as
  // the exact moment of contact is left to the physics.
  StepSeconds(2.6);
  EXPECT_FALSE(npc->isFloating);
  EXPECT_TRUE(npc->isFallingFloat || npc->hpPercent() < npc->maxHP) << "popped after 5 s";
  EXPECT_EQ(npc->balloon.Get(), nullptr);
  StepSeconds(3.0);
  EXPECT_FALSE(npc->isFallingFloat) << "landed on its first contact";
  EXPECT_FLOAT_EQ(npc->hpPercent(), npc->maxHP - 18.f);
  // MakeReactor builds the body kinematic and without gravity. The float and the fall have to
  // change both for physics to move it, so finding the first values again shows that the landing
  // put them back.
  auto* body = npc->RigidBodyComponent();
  EXPECT_TRUE(body->isKinematic) << "its own body back as it was";
  EXPECT_FALSE(body->useGravity);
  EXPECT_NEAR(npc->transform().up().y, 1.f, 1e-3f) << "upright";
  StepSeconds(6);
  EXPECT_EQ(npc->chases, 1) << "up again, angry, then the chase";
}

TEST_F(LandingTest, ALandingAtEighteenOrLessEndsInTheKnockOutAndAFallThatNeverLandsEndsAfterEightSeconds) {
  // Health equal to the landing's price is the boundary: 18 - 18 = 0, which has to end in the
  // knock-out and not in getting up. That is why no chase is expected, even though a landing with
  // health left does lead to one.
  npc->SetHpPercent(18.f);
  npc->AddBalloon();
  StepSeconds(9);
  EXPECT_FALSE(npc->isFallingFloat);
  EXPECT_FLOAT_EQ(npc->hpPercent(), 0.f);
  EXPECT_EQ(npc->currentActivity, NPCActivity::Dead) << "knocked out";
  EXPECT_EQ(npc->chases, 0);

  Reactor& high = MakeReactor("Bố trên mái");
  StepFrames(1);
  // The fall is set up by hand: the flag and the time-out routine, with no balloon and no moving
  // body. The character's body is kinematic and stays put, so no contact can end the fall and the
  // time-out is what is measured: still falling at 7.9 s, over at 8.1 s, with the usual 18 taken.
  high.isFallingFloat = true;
  high.corFallingTimeOut = high.StartRoutine(high.IEFallingTimeOut());
  StepSeconds(7.9);
  EXPECT_TRUE(high.isFallingFloat);
  StepSeconds(0.2);
  EXPECT_FALSE(high.isFallingFloat);
  EXPECT_FLOAT_EQ(high.hpPercent(), high.maxHP - 18.f);
}

TEST_F(LandingTest, TheRopeHandHoldsTheBodyAndItsReleaseThrowsItToALanding) {
  engine::GameObject* handGo = world.CreateGameObject("Gun Hand");
  handGo->transform().SetPosition({0.f, 1.5f, 1.f});
  auto* hand = handGo->AddComponent<engine::physics::Rigidbody>();
  hand->isKinematic = true;
  npc->isJumpingOnNavmesh = true;
  // Starts true so that the false below must have been written by BeGrab. The second call, with
  // the link flag cleared, has to turn it back to true, which shows both answers on the same
  // character.
  bool grabbed = true;
  npc->BeGrab(grabbed, hand);
  EXPECT_FALSE(grabbed) << "a character on a link is not grabbed";
  npc->isJumpingOnNavmesh = false;
  npc->BeGrab(grabbed, hand);
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(npc->currentActivity, NPCActivity::Dead);
  // The condition passes with no agent at all as well as with a disabled one. What it rules out is
  // an enabled agent, which would steer the body while the hand holds it.
  EXPECT_FALSE(npc->agent() && npc->agent()->enabled());
  StepFrames(2);
  EXPECT_TRUE(npc->isBeingGrabbed);
  ASSERT_NE(npc->fixedJoint.Get(), nullptr);
  // The hand climbs 50 x 0.04 = 2 units in small steps. It is kinematic and moved with
  // MovePosition, so the joint drags the body along through the physics step. The check asks for a
  // height above 1, which leaves room for the body to hang below the hand.
  for (int i = 0; i < 50; ++i) {
    hand->MovePosition(handGo->transform().position() + glm::vec3(0.f, 0.04f, 0.f));
    StepFrames(1);
  }
  EXPECT_GT(npc->transform().position().y, 1.f) << "the hand lifts the body";
  // Letting go destroys the joint and starts the same fall as a popped balloon, so the landing
  // costs the same 18 although no balloon was involved.
  npc->ReleaseFromGrab(true);
  EXPECT_FALSE(npc->isBeingGrabbed);
  EXPECT_TRUE(npc->isFallingFloat);
  EXPECT_EQ(npc->fixedJoint.Get(), nullptr);
  StepSeconds(3);
  EXPECT_FALSE(npc->isFallingFloat);
  EXPECT_FLOAT_EQ(npc->hpPercent(), npc->maxHP - 18.f);
}

TEST_F(LandingTest, APrankStartTakesTheBalloonAwayAndReleasesTheGrab) {
  npc->AddBalloon();
  StepSeconds(1);
  ASSERT_NE(npc->balloon.Get(), nullptr);
  // Kept before the prank starts, because the character lets go of its balloon then. The pointer
  // stays usable since the balloon is handed back to its pool and switched off, not destroyed.
  game::ItemPool* balloon = npc->balloon.Get();
  npc->SetIsInPrankAction(true);
  EXPECT_FALSE(npc->isFloating || npc->isFallingFloat);
  EXPECT_FALSE(balloon->gameObject().activeSelf()) << "back in its pool";
  EXPECT_EQ(npc->joint.Get(), nullptr);
  npc->SetIsInPrankAction(false);

  Reactor& held = MakeReactor("Bố bị nắm");
  StepFrames(1);
  held.currentActivity = NPCActivity::Idle;
  auto* hand = world.CreateGameObject("Gun Hand")->AddComponent<engine::physics::Rigidbody>();
  hand->isKinematic = true;
  bool grabbed = false;
  held.BeGrab(grabbed, hand);
  StepFrames(2);
  int released = 0;
  // Counts the calls that tell the holder to let go. Exactly one is expected: without it the hand
  // would go on holding a character that is free, and a second one would release twice.
  held.OnForceReleaseGrab = [&] { ++released; };
  held.SetIsInPrankAction(true);
  EXPECT_FALSE(held.isBeingGrabbed);
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(held.isFallingFloat) << "no landing in the middle of the prank";
  held.BeforePrank();
  // Nine seconds outlast the 8 s time-out of a fall. Had the release started a fall, or the prank
  // left its time-out running, the 18 of a landing would be missing from the health by now.
  StepSeconds(9);
  EXPECT_FLOAT_EQ(held.hpPercent(), held.maxHP);

  // A prank that starts while the body falls from its popped balloon: no landing either.
  Reactor& falling = MakeReactor("Bố đang rơi");
  StepFrames(1);
  falling.currentActivity = NPCActivity::Idle;
  falling.AddBalloon();
  // The balloon pops at 5 s, so at 5.2 s the body is in the short stretch between the pop and the
  // ground. The assertion that follows guards this timing; a faster fall would make the rest of
  // the test meaningless.
  StepSeconds(5.2);
  ASSERT_TRUE(falling.isFallingFloat);
  falling.SetIsInPrankAction(true);
  falling.BeforePrank();
  EXPECT_FALSE(falling.isFallingFloat);
  EXPECT_TRUE(falling.RigidBodyComponent()->isKinematic);
  StepSeconds(9);
  EXPECT_FLOAT_EQ(falling.hpPercent(), falling.maxHP);
}

// ---- Slow, scale, push, bubble, blast ----

TEST_F(ReactionsTest, TheSlowHoldsFiveSecondsAfterTheZoneAndReEnteringCancelsTheUndo) {
  // The first undo is due 5 s after the first stop. The character re-enters at 4 s and is checked
  // at 7 s, so a full slow at that point proves that the pending undo was cancelled and not just
  // delayed. After the second stop the same 5 s are bracketed by checks at 4.9 and 5.1 s.
  npc->SlowDown();
  StepSeconds(1.1);
  EXPECT_NEAR(npc->currentSpeedMultiple, 0.1f, 1e-4f);
  EXPECT_TRUE(npc->IsBlockHit());
  npc->StopSlowDown();
  StepSeconds(4);
  npc->SlowDown();  // back into the beam before the undo
  StepSeconds(3);
  EXPECT_NEAR(npc->currentSpeedMultiple, 0.1f, 1e-4f);
  npc->StopSlowDown();
  StepSeconds(4.9);
  EXPECT_TRUE(npc->isSlowingDown);
  StepSeconds(0.2);
  // The flag falls when the speed begins to return, not when it is back at 1. The character can
  // thus be hit again while it is still slow, and the speed itself needs about another second.
  EXPECT_FALSE(npc->isSlowingDown) << "not blocked from the moment the return starts";
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(npc->currentSpeedMultiple, 1.f);
}

TEST_F(ReactionsTest, TwoScaleShotsTenSecondsApartHoldOneAndAHalfUntilFifteenSecondsAfterTheSecond) {
  // The growth is relative to this stored scale, so it is fixed at 1 to make the expected size
  // 1.5. A second shot that multiplied the current size instead would give 2.25.
  npc->defaultScale = glm::vec3(1.f);
  npc->BeScale(true);
  StepSeconds(1.6);
  EXPECT_NEAR(npc->transform().localScale().x, 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(npc->currentSpeedMultiple, 1.f);
  StepSeconds(8.4);
  npc->BeScale(true);
  StepSeconds(1.6);
  EXPECT_NEAR(npc->transform().localScale().x, 1.5f, 1e-3f) << "the factors do not multiply";
  // This is 1.6 + 13.2 = 14.8 s after the second shot and 24.8 s after the first. If the first
  // shot's 15 s still counted, the character would have shrunk long ago, so the second shot must
  // have restarted the wait.
  StepSeconds(13.2);
  EXPECT_NEAR(npc->transform().localScale().x, 1.5f, 1e-3f);
  StepSeconds(1.3);
  EXPECT_NEAR(npc->transform().localScale().x, 1.f, 1e-3f);
  EXPECT_FALSE(npc->isScalingUp);
}

// Each effect owns its share of the speed: a scale shot on a frozen, slowed or shocked character
// gives back only what the scale took, and the first effect's end gives back the rest.
TEST_F(ReactionsTest, TheSpeedFactorsOfTheEffectsMultiplyAndEachGivesBackOnlyItsOwn) {
  npc->defaultScale = glm::vec3(1.f);
  // `on` and `off` switch one effect, `settle` is how long its change of speed takes, and `held`
  // is its factor. The last row has no effect and a factor of 1, which checks the scale by itself
  // with the same steps.
  struct Case {
    const char* effect;
    std::function<void()> on;
    std::function<void()> off;
    double settle;  // s for the effect to take hold, and to let go
    float held;     // its speed factor while it holds
  };
  const Case cases[] = {
      {"frozen", [&] { npc->ForceFreeze(true); }, [&] { npc->ForceFreeze(false); }, 0.0, 0.f},
      {"slowed", [&] { npc->SlowDown(true); }, [&] { npc->SlowDown(false); }, 1.1, 0.1f},
      {"shocked", [&] { npc->ElectricShock(true); }, [&] { npc->ElectricShock(false); }, 0.0, 0.f},
      {"nothing else", [] {}, [] {}, 0.0, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    c.on();
    StepSeconds(c.settle + 0.02);
    EXPECT_NEAR(npc->currentSpeedMultiple, c.held, 1e-4f);
    npc->BeScale(true);
    EXPECT_FLOAT_EQ(npc->currentSpeedMultiple, 0.f) << "still while it grows";
    StepSeconds(1.6);
    EXPECT_NEAR(npc->transform().localScale().x, 1.5f, 1e-3f);
    // The speed is a product: a slowed character has 0.1, growing makes it 0.1 x 0 = 0, and the
    // end of the growth gives 0.1 x 1. Writing a plain 1 here would free a frozen or shocked
    // character while its effect still holds.
    EXPECT_NEAR(npc->currentSpeedMultiple, c.held, 1e-4f) << "the scale gives back only its own share";
    c.off();
    StepSeconds(c.settle + 0.02);
    EXPECT_FLOAT_EQ(npc->currentSpeedMultiple, 1.f);
    // The rows share one character, so the scale has to run out its 15 s and shrink back before
    // the next row measures a size of 1.5 again.
    StepSeconds(16.5);  // the scale returns
  }
}

TEST_F(ReactionsTest, TheWindPushesAwayFromThePlayerUntilAFifthOfASecondAfterTheLastParticle) {
  // The first particle's window would close at 0.2 s. The second particle comes at 0.1 s, so the
  // character is still pushed at 0.25 s and free at 0.35 s, on either side of the new end at 0.3
  // s.
  npc->isBeingPushedBack = false;
  npc->BePushBack();
  EXPECT_TRUE(npc->isBeingPushedBack);
  StepSeconds(0.1);
  npc->BePushBack();
  StepSeconds(0.15);
  EXPECT_TRUE(npc->isBeingPushedBack) << "each particle restarts the window";
  StepSeconds(0.1);
  EXPECT_FALSE(npc->isBeingPushedBack);
}

TEST_F(ReactionsTest, AThrownObjectPopsTheBubbleEarlyAndTheCharacterDropsOnlyOnce) {
  MakePool(&game::Spawner::bubbleExplosionPool, "BubbleExplosion");
  engine::GameObject* bubble = world.CreateGameObject("Bong bóng", &npc->transform());
  npc->bubbleObject = bubble;
  npc->currentActivity = NPCActivity::Idle;
  npc->HitByBubble(5);
  EXPECT_EQ(npc->currentActivity, NPCActivity::FallingBubble);
  EXPECT_TRUE(bubble->activeSelf());
  StepSeconds(1.0);
  npc->ReleaseFromBubble();
  EXPECT_EQ(npc->currentActivity, NPCActivity::BeHitted);
  EXPECT_FALSE(bubble->activeSelf());
  // These are the stages after the bubble is gone, 4.8 s together with 0.1 s to spare. An
  // undisturbed bubble adds 4.5 s afloat in front of them, which gives the 9.3 s of the timeline
  // table. The next 5 s run past that point, so a float routine left running would have dropped
  // the character a second time.
  StepSeconds(0.4 + 1.2 + 2.3 + 0.9 + 0.1);
  EXPECT_EQ(npc->chases, 1);
  StepSeconds(5);
  EXPECT_EQ(npc->chases, 1) << "the float's own end never comes";

  // A blast only pops the bubble; a blow pops it and lands too.
  Reactor& other = MakeReactor("Bố trong bóng");
  StepFrames(1);
  other.currentActivity = NPCActivity::Idle;
  other.HitByBubble(5);
  // The blast's 30 does not reach the character: the loss checked below is the 5 of the bubble
  // alone. The bubble takes the blast in its place and the character drops out of it without being
  // knocked out.
  other.HitByExplosion(other.transform().position(), 30);
  EXPECT_EQ(other.currentActivity, NPCActivity::BeHitted);
  EXPECT_FLOAT_EQ(other.hpPercent(), other.maxHP - 5.f);
  // This bubble comes while the character is in BeHitted and is refused. The final total shows it:
  // 5 for the first bubble, 0 for this one, 5 for the third and 10 for the blow make the 20
  // checked at the end.
  other.HitByBubble(5);
  StepSeconds(5);
  other.currentActivity = NPCActivity::Idle;
  other.HitByBubble(5);
  bool taken = false;
  other.Hit(10, taken, false);
  EXPECT_TRUE(taken);
  EXPECT_FLOAT_EQ(other.hpPercent(), other.maxHP - 20.f);
}

TEST_F(ReactionsTest, ABlastKnocksOutWhateverTheFlagsUnlessFrozenInABubbleOrDown) {
  // The prank, slow and attack flags each block by themselves in the block test, and invincibility
  // cuts other entries down to a bare loss. Setting them together shows that the blast asks none
  // of them before it knocks the character out.
  npc->IsInvincible = true;
  npc->_IsInPrankAction = true;
  npc->isSlowingDown = true;
  npc->IsAttacking = true;
  npc->HitByExplosion(npc->transform().position() + glm::vec3(1.f, 0.f, 0.f), 10);
  EXPECT_EQ(npc->currentActivity, NPCActivity::Dead);
  EXPECT_FLOAT_EQ(npc->hpPercent(), npc->maxHP - 10.f);
  const float after = npc->hpPercent();
  npc->HitByExplosion(npc->transform().position(), 10);
  EXPECT_FLOAT_EQ(npc->hpPercent(), after) << "down: ignored";
}

// ---- Freezing ----

TEST_F(ReactionsTest, FreezeTintsAndStopsOverHalfASecondAndTheThawUndoesIt) {
  engine::GameObject* frost = world.CreateGameObject("Băng giá", &npc->transform());
  frost->SetActive(false);
  npc->iceEffectObject = frost;
  // The freeze writes into the part's own material, and this pointer is used to read it back
  // during the whole test. It stays valid as long as the part keeps that material.
  engine::render::Material* m = Part(*npc).materials().front().get();
  // At every step the speed, the shine and the frost layer move together.
  auto consistent = [&] {
    // The shine runs from 0 to 1 and serves as the progress of the freeze. At 0.5 the speed has to
    // be 0.5 and the frost level 0.25; at 1 the character stands still under a level of 0.5.
    // Returning it lets the caller check how far the tween has come.
    const float x = m->GetFloat("_Shininess");
    EXPECT_NEAR(npc->currentSpeedMultiple, 1.f - x, 1e-4f);
    EXPECT_NEAR(m->GetFloat("_AddTexLevel"), 0.5f * x, 1e-4f);
    return x;
  };

  npc->isFreezing = true;
  npc->Freeze(true);
  EXPECT_EQ(m->GetColor("_MyColor"), npc->freezeColor);
  // Just short of the middle of the half-second tween, so the progress must lie strictly between
  // its ends. The full-freeze flag has to wait for the end, because a blow shatters the body once
  // it is set.
  StepSeconds(0.24);
  const float half = consistent();
  EXPECT_GT(half, 0.f);
  EXPECT_LT(half, 1.f);
  EXPECT_FALSE(npc->isFullyFreeze);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(consistent(), 1.f);
  EXPECT_TRUE(npc->isFullyFreeze);
  EXPECT_TRUE(frost->activeSelf());

  npc->Freeze(false);
  EXPECT_FALSE(npc->isFullyFreeze);
  StepSeconds(0.24);
  EXPECT_GT(m->GetFloat("_Shininess"), 0.f);
  EXPECT_TRUE(npc->isFreezing) << "still thawing";
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(m->GetFloat("_Shininess"), 0.f);
  EXPECT_FLOAT_EQ(m->GetFloat("_AddTexLevel"), 0.f);
  EXPECT_FLOAT_EQ(npc->currentSpeedMultiple, 1.f);
  EXPECT_FALSE(npc->isFreezing);
  EXPECT_FALSE(frost->activeSelf());

  // At once, without a tween.
  npc->isFreezing = true;
  // The forced form has to reach the same end values as the tween without a frame in between,
  // which is why no step follows it. Forcing it off also clears `isFreezing`, so the character is
  // open to hits at once.
  npc->ForceFreeze(true);
  EXPECT_FLOAT_EQ(m->GetFloat("_Shininess"), 1.f);
  EXPECT_FLOAT_EQ(m->GetFloat("_AddTexLevel"), 0.5f);
  EXPECT_FLOAT_EQ(npc->currentSpeedMultiple, 0.f);
  EXPECT_TRUE(npc->isFullyFreeze);
  npc->ForceFreeze(false);
  EXPECT_FLOAT_EQ(m->GetFloat("_Shininess"), 0.f);
  EXPECT_FLOAT_EQ(npc->currentSpeedMultiple, 1.f);
  EXPECT_FALSE(npc->isFreezing);
}

// ---- The ice body ----

struct IceBody {
  // The pointers lead into objects owned by the world, so an IceBody is a plain set of handles and
  // must not outlive the test that made it.
  game::IcedObject* ice = nullptr;
  std::vector<engine::Transform*> pieces;
  engine::GameObject* rig = nullptr;
};

// Two pieces at their own offsets and turns under the character, hidden, kinematic.
IceBody MakeIce(ReactionWorld& w, NPC& npc) {
  IceBody b;
  engine::GameObject* iceGo = w.world.CreateGameObject("Băng", &npc.transform());
  b.ice = iceGo->AddComponent<game::IcedObject>();
  // The two offsets differ from each other and from zero, so swapped pieces, or pieces reset to
  // the origin, show up in the position checks.
  const glm::vec3 offsets[] = {{0.2f, 1.2f, 0.f}, {-0.3f, 0.5f, 0.1f}};
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* piece = w.world.CreateGameObject("Mảnh " + std::to_string(i), &iceGo->transform());
    piece->transform().SetLocalPosition(offsets[i]);
    piece->transform().SetLocalRotation(glm::angleAxis(0.4f * (i + 1), glm::vec3(0.f, 1.f, 0.f)));
    piece->AddComponent<engine::physics::BoxCollider>()->size = glm::vec3(0.2f);
    auto* body = piece->AddComponent<engine::physics::Rigidbody>();
    // Kinematic and switched off, a piece hangs in its place under the character until the
    // shatter. The shatter is then expected to switch it on and hand it to physics.
    body->isKinematic = true;
    piece->AddComponent<engine::render::MeshFilter>()->mesh = "Box";
    piece->AddComponent<engine::render::SkinnedMeshRenderer>();
    piece->SetActive(false);
    b.pieces.push_back(&piece->transform());
  }
  b.rig = w.world.CreateGameObject("Rig", &npc.transform());
  npc.rigObject = b.rig;
  npc.icedObject = b.ice;
  return b;
}

// Where a piece's baked pose puts it: the first vertex of its mesh, in the world.
glm::vec3 PosedPoint(engine::Transform& piece) {
  // BakeMesh gives the vertices in the piece's own space, and TransformPoint carries the first one
  // into the world. The mesh must have at least one vertex, as `front()` of an empty list is
  // undefined; the Box mesh set in MakeIce provides them.
  engine::render::Mesh baked;
  piece.gameObject().GetComponent<engine::render::SkinnedMeshRenderer>()->BakeMesh(baked);
  return piece.TransformPoint(baked.positions.front());
}

TEST_F(ReactionsTest, AHitOnAFullyFrozenBodyShattersItWithoutDamageAndSevenSecondsLaterItIsWhole) {
  MakePool(&game::Spawner::appearPool, "Appear");
  for (const char* who : {"Bố", "Bà"}) {
    SCOPED_TRACE(who);
    Reactor& n = MakeReactor(who);
    // Away from the world origin, so that a piece restored to a local position taken as a world
    // one would land visibly in the wrong place.
    n.transform().SetPosition({4.f, 0.f, -2.f});
    IceBody b = MakeIce(*this, n);
    StepFrames(1);
    std::vector<glm::vec3> homes;
    for (engine::Transform* piece : b.pieces) homes.push_back(PosedPoint(*piece));
    ASSERT_FALSE(NearReaction(homes[1], glm::vec3(0.f))) << "the fixture's second piece lies away from the origin";

    n.isFreezing = true;
    // The freeze routine is started directly and not through HitBySnowball, whose own damage would
    // lower the health. The full health checked after the shatter therefore speaks for the blow
    // alone.
    n.corHitBySnowball = n.StartRoutine(n.IEHitBySnowball());
    StepSeconds(0.2);
    bool taken = true;
    n.Hit(10, taken, false);
    EXPECT_FALSE(taken) << "during the freeze tween a blow is blocked";
    EXPECT_FALSE(n.isFreezeBreaked);
    // 0.2 + 0.6 = 0.8 s, past the half-second freeze. The same blow that was merely blocked before
    // now breaks the ice, but still reports itself as not taken and costs nothing.
    StepSeconds(0.6);
    n.Hit(10, taken, false);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(n.isFreezeBreaked);
    EXPECT_FLOAT_EQ(n.hpPercent(), n.maxHP);
    EXPECT_FALSE(b.rig->activeSelf());
    EXPECT_FALSE(n.rendererObject.front()->activeSelf());
    for (size_t i = 0; i < b.pieces.size(); ++i) {
      EXPECT_TRUE(b.pieces[i]->gameObject().activeSelf());
      EXPECT_TRUE(NearReaction(b.pieces[i]->position(), homes[i])) << "piece " << i << " starts where its pose is";
      EXPECT_FALSE(b.pieces[i]->gameObject().GetComponent<engine::physics::Rigidbody>()->isKinematic);
    }
    StepSeconds(2.0);
    EXPECT_FALSE(NearReaction(b.pieces[0]->position(), homes[0])) << "the pieces fall";
    EXPECT_TRUE(n.isFreezing) << "a shattered body stays blocked";

    // 2.0 + 5.1 = 7.1 s after the shatter, just past the 7 s it lasts. The character is whole but
    // still frozen here, so no chase may have come yet; the thaw of 0.5 s and the angry pose of
    // 0.9 s follow.
    StepSeconds(5.1);
    EXPECT_FALSE(n.isFreezeBreaked);
    EXPECT_TRUE(b.rig->activeSelf());
    EXPECT_TRUE(n.rendererObject.front()->activeSelf());
    for (size_t i = 0; i < b.pieces.size(); ++i) {
      EXPECT_FALSE(b.pieces[i]->gameObject().activeSelf());
      EXPECT_TRUE(NearReaction(b.pieces[i]->position(), homes[i])) << "piece " << i << " is back home";
    }
    EXPECT_EQ(n.chases, 0);
    StepSeconds(0.5 + 0.9 + 0.1);
    EXPECT_FALSE(n.isFreezing);
    EXPECT_EQ(n.chases, 1) << "the thaw, the angry pose, then the chase";
  }
}

TEST_F(ReactionsTest, APrankStartRestoresAShatteredBodyAtOnce) {
  IceBody b = MakeIce(*this, *npc);
  StepFrames(1);
  npc->isFreezing = true;
  npc->corHitBySnowball = npc->StartRoutine(npc->IEHitBySnowball());
  StepSeconds(0.6);
  // Breaks the ice without a blow. It needs the finished freeze, which is why 0.6 s pass first,
  // more than the half second the tween takes.
  npc->CheckHitIfInSpecialState();
  ASSERT_TRUE(npc->isFreezeBreaked);
  // A prank sets its flag, then its entry takes the character over.
  npc->SetIsInPrankAction(true);
  npc->BeforePrank();
  EXPECT_FALSE(npc->isFreezeBreaked);
  EXPECT_FALSE(npc->isFreezing);
  EXPECT_TRUE(b.rig->activeSelf());
  EXPECT_FALSE(b.pieces[0]->gameObject().activeSelf());
  StepSeconds(8);
  EXPECT_EQ(npc->chases, 0) << "no anger after the prank took the body out of the ice";
}

// ---- The shock look ----

TEST_F(ReactionsTest, TheShockLookCutShortAndStartedAgainGivesTheBodyItsOwnMaterialsBack) {
  // The look is referred to by name, so a material with that name has to be in the library before
  // the shock asks for it.
  engine::render::MaterialLibrary::Colored("shock_look", {0.2f, 0.9f, 1.f, 1.f});
  npc->electricShockMat = "shock_look";
  engine::GameObject* bones = world.CreateGameObject("Xương", &npc->transform());
  bones->AddComponent<engine::render::MeshFilter>()->mesh = "Cylinder";
  bones->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(
      engine::render::MaterialLibrary::Colored("bones", {1.f, 1.f, 1.f, 1.f}));
  bones->SetActive(false);
  npc->skeletonObject.emplace_back(bones);
  engine::render::MeshRenderer& part = Part(*npc);
  // Holding the material by shared pointer keeps it alive while the part wears the shock look. The
  // later comparisons are by identity, so a fresh copy with the same colour would not pass.
  const std::shared_ptr<engine::render::Material> own = part.materials().front();
  auto wearsShock = [&] { return part.sharedMaterials().front()->name() == "shock_look"; };

  // The plier: 0.2 s later the look; a prank start cuts it short.
  npc->Campuchia(nullptr);
  StepSeconds(0.3);
  ASSERT_TRUE(wearsShock());
  EXPECT_TRUE(bones->activeSelf());
  npc->SetIsInPrankAction(true);
  npc->SetIsInPrankAction(false);
  EXPECT_EQ(part.sharedMaterials().front(), own);
  EXPECT_FALSE(bones->activeSelf());

  // A reset in the middle of a plier shock (what every blow, volley and blast runs) ends it too.
  npc->StopAllRoutines();
  npc->ResetState();
  npc->currentActivity = NPCActivity::Idle;
  npc->Campuchia(nullptr);
  StepSeconds(0.3);
  ASSERT_TRUE(wearsShock());
  npc->ResetState();
  EXPECT_EQ(part.sharedMaterials().front(), own);

  // Turned on twice, the look still keeps the body's own materials.
  npc->ElectricShock(true);
  // Without a guard, the second call would store the shock material as the part's own, and
  // switching off would then leave the look on for good. The empty `dictMat` below shows that the
  // stored materials were handed back and dropped.
  npc->ElectricShock(true);
  EXPECT_TRUE(wearsShock());
  npc->ElectricShock(false);
  EXPECT_EQ(part.sharedMaterials().front(), own);
  EXPECT_TRUE(npc->dictMat.empty());
  EXPECT_TRUE(bones->GetComponent<engine::render::MeshRenderer>()->materials().front()->name().starts_with("bones"));
}

TEST_F(ReactionsTest, APrankStartEndsTheCharactersShockLoopButNoOtherLoopingSound) {
  game::SoundManager* sounds = game::SoundManager::Instance();
  ASSERT_NE(sounds, nullptr);
  StepFrames(1);
  // A loop that belongs to nobody in this test, started through the shared sound manager. The
  // character's shock loop runs on its own voice, so stopping it must not go through a call that
  // ends the manager's loops.
  sounds->PlaySoundFx(game::StringConst::SOUND_ELECTRIC_GUN_LOOP, true);
  auto playingLoops = [&] {
    int n = 0;
    // The references may point to sources that are gone or silent, so the count takes those that
    // exist and are playing.
    for (const auto& ref : sounds->listLoopAudioSource)
      if (engine::audio::AudioSource* s = ref.Get(); s && s->isPlaying()) ++n;
    return n;
  };
  ASSERT_EQ(playingLoops(), 1);
  npc->StartLaserHit();
  ASSERT_EQ(npc->currentActivity, NPCActivity::ElectricShock);
  EXPECT_EQ(Looping(*npc), "electricShock");
  npc->SetIsInPrankAction(true);
  EXPECT_EQ(Looping(*npc), "");
  EXPECT_EQ(playingLoops(), 1) << "the electric gun's own loop plays on";
}

// ---- Skins ----

struct SkinnedCharacter {
  game::NPCSkin* skin = nullptr;
  std::vector<engine::GameObject*> parts;  // one part per skin
};

// Builds a skin holder named after its category, with one child part per skin. The meshes
// alternate, Capsule for even numbers and Sphere for odd ones, so a swap from skin 0 to skin 1 can
// be seen on the body mesh as well.
SkinnedCharacter MakeSkins(ReactionWorld& w, const char* category, int count) {
  SkinnedCharacter c;
  engine::GameObject* go = w.world.CreateGameObject(category);
  c.skin = go->AddComponent<game::NPCSkin>();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* part = w.world.CreateGameObject("Skin " + std::to_string(i), &go->transform());
    c.parts.push_back(part);
    game::SkinModel model;
    model.listSkinPart.emplace_back(part);
    model.mesh = i % 2 ? "Sphere" : "Capsule";
    c.skin->listSkinObject.push_back(model);
  }
  return c;
}

int Shown(const SkinnedCharacter& c) {
  // Stays -1 when no part is shown, which cannot be mistaken for a skin number. If two parts are
  // active the expectation inside fails, and the higher number is returned.
  int shown = -1;
  for (size_t i = 0; i < c.parts.size(); ++i)
    if (c.parts[i]->activeSelf()) {
      EXPECT_EQ(shown, -1) << "one skin at a time";
      shown = static_cast<int>(i);
    }
  return shown;
}

TEST_F(ReactionsTest, RetiredSkinIdsAreConvertedOnceAndTheirKeysRewritten) {
  using game::Prefs;
  struct Case {
    const char* category;
    int skins;
    int saved;
    int shows;
    bool converted;
  };
  // What counts as retired depends on the list's length too: 5 on a father with five skins (0 to
  // 4) turns into 2, while with six skins 5 is a real entry and stays. For the mother 5 is merely
  // out of range, so skin 0 is shown but the saved number is left as it was.
  const Case cases[] = {
      {"Bố", 5, 5, 2, true},        {"Anh trai", 3, 1000, 1, true}, {"Bố", 6, 5, 5, false},
      {"Anh trai", 3, 2, 2, false}, {"Mẹ", 3, 5, 0, false},  // out of the list, not retired: skin 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.saved));
    SkinnedCharacter s = MakeSkins(*this, c.category, c.skins);
    Prefs::SAVE_SKIN_(c.category, c.saved);
    Prefs::SET_UNLOCK_SKIN(c.category, c.saved, true);
    s.skin->SetSkin(Prefs::SAVE_SKIN_(c.category));
    EXPECT_EQ(Shown(s), c.shows);
    if (c.converted) {
      // A conversion has three parts: the saved number is rewritten, the unlock moves to the new
      // number, and the old unlock key disappears. If the old key stayed, the conversion would
      // find it again on a later run.
      EXPECT_EQ(Prefs::SAVE_SKIN_(c.category), c.shows);
      EXPECT_TRUE(Prefs::GET_UNLOCK_SKIN(c.category, c.shows));
      EXPECT_FALSE(engine::store::Current().HasKey(Prefs::UnlockSkinKey(c.category, c.saved)));
    } else {
      EXPECT_EQ(Prefs::SAVE_SKIN_(c.category), c.saved);
      EXPECT_TRUE(Prefs::GET_UNLOCK_SKIN(c.category, c.saved));
    }
    // The store outlives a row, and the father appears twice with the same saved number. Without
    // this clean-up the unlock keys of the first row would decide the checks of the second.
    engine::store::Current().DeleteKey(std::string("Skin.") + c.category);
    Prefs::DELETE_UNLOCK_SKIN_KEY(c.category, c.saved);
    Prefs::DELETE_UNLOCK_SKIN_KEY(c.category, c.shows);
  }
}

TEST_F(ReactionsTest, ChangeSkinReachesOnlyTheCharacterItNamesAndGrannySwapsHerBodyToo) {
  SkinnedCharacter mother = MakeSkins(*this, "Mẹ", 3);
  SkinnedCharacter granny = MakeSkins(*this, "Bà", 3);
  Reactor& mom = MakeReactor("Mẹ");
  Reactor& gran = MakeReactor("Bà");
  mom.npcSkin = mother.skin;
  gran.npcSkin = granny.skin;
  engine::GameObject* body = world.CreateGameObject("Thân bà", &granny.skin->transform());
  body->AddComponent<engine::render::MeshFilter>()->mesh = "Box";
  granny.skin->meshRenderer = body->AddComponent<engine::render::SkinnedMeshRenderer>();
  granny.skin->listSkinObject[1].materials = {"granny_skin_1"};
  engine::render::MaterialLibrary::Colored("granny_skin_1", {0.5f, 0.2f, 0.8f, 1.f});
  // The material named by the granny's skin 1 is registered before this frame, in which the
  // characters put on their saved skins.
  StepFrames(1);
  EXPECT_EQ(Shown(mother), 0) << "the saved skin at the first frame";

  game::Prefs::SAVE_SKIN_("Mẹ", 2);
  game::Prefs::SAVE_SKIN_("Bà", 1);
  game::Observer* bus = game::Observer::Instance();
  ASSERT_NE(bus, nullptr);
  // Saving a number changes nothing on screen; the notice does. It carries the character's name
  // and not the skin, so the number has to be saved before the notice goes out.
  bus->Notify(game::ObserverKey::ChangeSkin.name, std::any(std::string("Mẹ")));
  EXPECT_EQ(Shown(mother), 2);
  EXPECT_EQ(Shown(granny), 0);
  // A payload that is not a name has to be passed over by both characters without an exception.
  // The granny's change right after it shows that the bus still delivers.
  bus->Notify(game::ObserverKey::ChangeSkin.name, std::any(7));
  bus->Notify(game::ObserverKey::ChangeSkin.name, std::any(std::string("Bà")));
  EXPECT_EQ(Shown(granny), 1);
  // Skin 1 carries the Sphere mesh by the alternation in MakeSkins, and the body started as a Box.
  // The mother has the same kind of list but no body renderer set, so her change stops at the
  // parts.
  EXPECT_EQ(body->GetComponent<engine::render::MeshFilter>()->mesh, "Sphere");
  EXPECT_TRUE(granny.skin->meshRenderer->materials().front()->name().starts_with("granny_skin_1"));
  EXPECT_EQ(mother.skin->meshRenderer.Get(), nullptr) << "the others change parts only";
}

TEST_F(ReactionsTest, ACharacterThatStartsSwimmingFrozenPutsOnItsSwimSkinOnlyAfterTheThaw) {
  SkinnedCharacter s = MakeSkins(*this, "Bố", 4);
  Reactor& n = MakeReactor("Bố");
  n.npcSkin = s.skin;
  // The last of the four skins; the number must lie inside the list to be shown.
  n.swimSkinID = 3;
  StepFrames(1);
  n.isFreezing = true;
  n.SetIsSwimming(true);
  StepSeconds(1);
  EXPECT_EQ(Shown(s), 0);
  n.isFreezing = false;
  // The wait for the thaw is looked at frame by frame, so the swim skin follows within two frames
  // of the flag being cleared. Leaving the water needs no frame at all.
  StepFrames(2);
  EXPECT_EQ(Shown(s), 3);
  n.SetIsSwimming(false);
  EXPECT_EQ(Shown(s), 0) << "the saved skin back at once";

  n.isFreezing = true;
  // Here the order is turned round: the character leaves the water while the swim skin is still
  // waiting for the thaw. The waiting change has to be dropped, or it would dress a character on
  // dry land.
  n.SetIsSwimming(true);
  StepFrames(2);
  n.SetIsSwimming(false);
  n.isFreezing = false;
  StepFrames(2);
  EXPECT_EQ(Shown(s), 0) << "out of the water before the thaw: no swim skin";
}

// ---- Equipment ----

TEST_F(ReactionsTest, AHandedItemIsEquippedUnlessItIsTheOneHeld) {
  engine::GameObject* go = world.CreateGameObject("Đồ cầm", &npc->transform());
  auto* slots = go->AddComponent<game::NPCEquipment>();
  std::vector<engine::GameObject*> items;
  for (int i = 0; i < 3; ++i) {
    items.push_back(world.CreateGameObject("Món " + std::to_string(i), &go->transform()));
    items.back()->SetActive(false);
    slots->listEquipment.emplace_back(items.back());
  }
  npc->npcEquipment = slots;
  auto& handed = MakeProp<game::PrankEquipment>("Kính");
  handed.id = 1;
  int released = 0;
  // The last argument is the callback by which the player's hand gives the item up. It runs when
  // the item is taken and stays silent when the slot with that id is already equipped, so the
  // counter tells the two cases apart.
  npc->InteractWith(&handed, {}, {}, [&] { ++released; });
  EXPECT_EQ(slots->equippedID, 1);
  EXPECT_TRUE(items[1]->activeSelf());
  EXPECT_EQ(released, 1);
  npc->InteractWith(&handed, {}, {}, [&] { ++released; });
  EXPECT_EQ(released, 1) << "the same id stays in the player's hand";
  slots->Equip(2);
  EXPECT_FALSE(items[1]->activeSelf());
  EXPECT_TRUE(items[2]->activeSelf());
  // Disabling the slots takes the held item off as well: -1 stands for nothing equipped, and the
  // item shown last is hidden.
  slots->SetEnabled(false);
  EXPECT_EQ(slots->equippedID, -1);
  EXPECT_FALSE(items[2]->activeSelf());
}

// ---- The hip trigger ----

TEST_F(ReactionsTest, TheHipTriggerReportsOnlyAGroundContactDuringAFall) {
  engine::GameObject* hips = world.CreateGameObject("Hông", &npc->transform());
  auto* trigger = hips->AddComponent<game::HipTrigger>();
  trigger->owner = npc;
  trigger->groundLayer = {"Ground"};
  engine::GameObject& floor = MakeWall("Sàn", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
  floor.SetLayer(engine::Layers::NameToLayer("Ground"));
  engine::GameObject& table = MakeWall("Bàn", {2.f, 0.5f, 0.f}, {1.f, 1.f, 1.f});

  // The handler is called directly with a made-up contact, so no physics step is involved. The
  // first touch is on real ground but outside a fall and must leave the character alone; the
  // second is during a fall but on a table that was not put on the Ground layer.
  trigger->OnCollisionEnter(Touch(floor));
  EXPECT_FALSE(npc->isFallingFloat);
  npc->isFallingFloat = true;
  npc->corFallingTimeOut = npc->StartRoutine(npc->IEFallingTimeOut());
  trigger->OnCollisionEnter(Touch(table));
  EXPECT_TRUE(npc->isFallingFloat) << "not the ground";
}

// ---- The raged form ----

class RagedReactionTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  // Each test loads the shipped Game scene itself, so the world starts without one. The characters
  // are then the real ones, with their own ragdolls, animators and links to each other.
  RagedReactionTest() : TestWorld(test_support::NoSceneOptions()) {}
};

// The raged form has no burning or bee run of its own: it runs the voiceless one, then hunts
// again instead of standing still in BeHitted.
TEST_F(RagedReactionTest, TheRagedFormOnFireOrStungRunsThenHuntsAgain) {
  ASSERT_TRUE(engine::data::LoadScene("Game").ok);
  StepFrames(1);
  game::Father* father = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* f = go.GetComponent<game::Father>(); f && !father) father = f;
  });
  ASSERT_NE(father, nullptr);
  // The link is typed as a general character, so the cast doubles as a check: it gives null if the
  // linked form is of another kind, and the assertion stops the test there.
  auto* raged = dynamic_cast<game::NPCTransform*>(father->transformedNPC.Get());
  ASSERT_NE(raged, nullptr);
  game::Player* player = father->player.Get();
  player->ToggleCharacterController(false);
  player->SetCanMove(false);
  father->StopAllRoutines();
  father->SetActiveAgent(false);
  father->isMoving = false;
  // The agent and the transform are moved together, so the agent's idea of the position agrees
  // with where Father stands. The player is put 13 m away, out of reach of a slap that would
  // change the activity under test.
  father->agent()->Warp({-9.f, 0.f, 11.f});
  father->transform().SetPosition({-9.f, 0.f, 11.f});
  player->transform().SetPosition({-9.f, 0.f, 24.f});
  // Takes exactly the health he has, which starts the 3 s of rage. The step of 3.02 s goes just
  // beyond them, so the raged form is out but has barely moved.
  father->AddHP(-father->hpPercent());
  StepSeconds(3.02);
  ASSERT_TRUE(raged->gameObject().activeSelf());
  for (auto entry : {&NPC::BeFired, &NPC::BeeHitted}) {
    StepSeconds(0.5);
    ASSERT_FALSE(raged->IsBlockHit());
    (raged->*entry)();
    EXPECT_EQ(raged->currentActivity, NPCActivity::BeHitted);
    StepSeconds(1.0);
    EXPECT_TRUE(raged->isBeFiring);
    // The run of 4.5 s and the angry pose of 0.9 s, less the 1.0 s already stepped, plus 0.2 s to
    // spare. The 5.4 s from entry to hunt are the same as for the plain character in the timeline
    // table.
    StepSeconds(4.5 + 0.9 - 1.0 + 0.2);
    EXPECT_EQ(raged->currentActivity, NPCActivity::ChasePlayer) << "hunting again";
    EXPECT_FALSE(raged->agent()->isStopped);
    EXPECT_FALSE(raged->isBeFiring);
  }
}

// A balloon on Father in the shipped Game scene: his ragdoll's hips carry it at 10 m/s, the hips'
// ground trigger ends the fall, the landing takes 18 and he gets up.
TEST_F(RagedReactionTest, ABalloonLiftsFathersRagdollAndItsHipsLandOnTheLawn) {
  ASSERT_TRUE(engine::data::LoadScene("Game").ok);
  StepFrames(1);
  game::Father* father = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* f = go.GetComponent<game::Father>(); f && !father) father = f;
  });
  ASSERT_NE(father, nullptr);
  game::Player* player = father->player.Get();
  player->ToggleCharacterController(false);
  player->SetCanMove(false);
  player->transform().SetPosition({-9.f, 0.f, 24.f});
  father->StopAllRoutines();
  father->SetActiveAgent(false);
  father->isMoving = false;
  father->agent()->Warp({-9.f, 0.f, 11.f});
  father->transform().SetPosition({-9.f, 0.f, 11.f});
  father->SetActivity(NPCActivity::Idle);
  StepFrames(2);
  // These hips carry the float in place of the character's own body, so the height is read from
  // them and not from Father's transform.
  engine::physics::Rigidbody* hips = father->RagdollHips();
  ASSERT_NE(hips, nullptr);
  father->AddBalloon();
  StepSeconds(2.0);
  EXPECT_FLOAT_EQ(father->floatSpeed, 10.f);
  EXPECT_GT(hips->transform().position().y, 15.f) << "the hips rise at about 10 m/s";
  StepSeconds(3.1);
  ASSERT_TRUE(father->isFallingFloat) << "popped after 5 s";
  // Together with the 0.1 s since the pop this is 6.1 s of falling, short of the 8 s time-out. A
  // fall that is over by now was ended by a contact, not by the clock.
  StepSeconds(6.0);  // some 50 m of fall
  EXPECT_FALSE(father->isFallingFloat) << "the hips met the lawn before the 8 s time-out";
  EXPECT_FLOAT_EQ(father->hpPercent(), father->maxHP - 18.f);
  EXPECT_NE(hips->GetComponent<game::HipTrigger>(), nullptr);
}

// The bubble's get-up asks for "Revive" where the animator has no use for it: the next knock-out
// still lies down for its time.
TEST_F(RagedReactionTest, AKnockOutAfterABubbleLiesDownAndDoesNotGetUpAtOnce) {
  ASSERT_TRUE(engine::data::LoadScene("Game").ok);
  StepFrames(1);
  // Brother has no ragdoll: his animator plays the knock-out.
  auto* brother = test_support::Find<game::Brother>(world);
  ASSERT_NE(brother, nullptr);
  // A precondition of the scene and not a result: with a ragdoll the animator would not play the
  // knock-out, and the states checked below would say nothing.
  ASSERT_EQ(brother->npcRagdoll.Get(), nullptr);
  engine::animation::Animator* animator = brother->gameObject().GetComponent<engine::animation::Animator>();
  ASSERT_NE(animator, nullptr);
  brother->StopAllRoutines();
  brother->SetActiveAgent(false);
  brother->isMoving = false;
  brother->SetActivity(NPCActivity::Idle);
  brother->HitByBubble(1);
  ASSERT_EQ(brother->currentActivity, NPCActivity::FallingBubble);
  StepSeconds(4.5 + 0.4 + 1.2 + 0.3);  // afloat, down, up again
  ASSERT_EQ(brother->currentActivity, NPCActivity::BeHitted) << "his angry pose after the bubble";
  brother->KnockOutByExplosion(brother->transform().position() + glm::vec3(1.f, 0.f, 0.f));
  ASSERT_EQ(brother->currentActivity, NPCActivity::Dead);
  // With frames of 0.02 s this watches the first second of the knock-out. Both the current and the
  // next state are read, since a blend into getting up shows first as the next state. A "Revive"
  // request left over from the bubble would set it off right after the fall.
  for (int i = 0; i < 50; ++i) {
    StepFrames(1);
    ASSERT_NE(animator->currentStateName(), "GetUpFaceUp") << "frame " << i;
    ASSERT_NE(animator->nextStateName(), "GetUpFaceUp") << "frame " << i;
  }
  EXPECT_EQ(animator->currentStateName(), "Die");
}

// The pets' own runs and shocks take the shared damage ticks.
TEST_F(RagedReactionTest, ThePetsBurnAndAreShockedOnTheSharedDamageTicks) {
  ASSERT_TRUE(engine::data::LoadScene("Game").ok);
  StepFrames(1);
  game::Animal* dog = nullptr;
  game::Animal* cat = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    // Picks the variable to assign by name: the dog by its own, any other animal as the cat. This
    // relies on the scene having one further animal, as a third would replace the cat found before
    // it.
    if (auto* a = go.GetComponent<game::Animal>()) (go.name() == "Chó" ? dog : cat) = a;
  });
  ASSERT_TRUE(dog && cat);
  // The pets live their own routines once the scene runs. Stopping these, resetting the flags and
  // setting Idle gives both entries a character that does not block.
  for (game::Animal* pet : {dog, cat}) {
    pet->StopAllRoutines();
    pet->ResetState();
    pet->SetActivity(NPCActivity::Idle);
  }
  dog->BeFired();
  StepSeconds(1.1);
  EXPECT_TRUE(dog->isBeFiring);
  StepSeconds(2.4);
  EXPECT_FALSE(dog->isBeFiring) << "three rounds of 1 s, 0.25 s, then the ticks stop";
  EXPECT_FLOAT_EQ(dog->maxHP - dog->hpPercent(), 9.f);

  cat->StartLaserHit();
  // The cat has lost 6 after 2.1 s in the beam. Switching the beam off does not end the damage at
  // once: another 15 - 6 = 9 goes in the time that follows, and the flag is clear by 3.1 s after
  // the stop.
  StepSeconds(2.1);
  EXPECT_FLOAT_EQ(cat->maxHP - cat->hpPercent(), 6.f);
  cat->StopLaserHit();
  StepSeconds(3.1);
  EXPECT_FALSE(cat->isLaserHit);
  EXPECT_FLOAT_EQ(cat->maxHP - cat->hpPercent(), 15.f);
  // The lightning is optional on a pet, so it is checked where the scene provides it.
  if (engine::GameObject* lightning = cat->lightningObject.Get()) {
    EXPECT_FALSE(lightning->activeSelf());
  }
}

}  // namespace

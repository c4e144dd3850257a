/*
 * Steps a player body through hits, death, the gorilla form, revival and seats, and reads the
 * result from the player, its movement and its stat. Anger in the stat leads to the gorilla form,
 * a hit changes both health and anger, and a revival resets the form and the cameras. Much of this
 * runs on timers, so the tests wait to just before or just after a change. Cases in a loop share
 * one player, so each has to put back or wait out what the last one left.
 */
#include <gtest/gtest.h>

#include "engine/data/scene_builder.hpp"
#include "game/core/observer.hpp"
#include "game/player/player_interaction.hpp"
#include "tests/game/player/player_body.hpp"

namespace {

using player_test::PlayerBodyTest;

// Starts each test with the player standing at rest at x = 10. A failed template load is reported
// with EXPECT because gtest's fatal ASSERT macros return from the function and cannot be used in a
// constructor.
class PlayerTest : public PlayerBodyTest {
 protected:
  PlayerTest() {
    EXPECT_TRUE(engine::data::InstantiateTemplate("templates/world/Spawner.json").status.ok);  // the change's puff
    Place({10.f, 0.f, 0.f});
    StepSeconds(0.3);
  }
  void FillAnger() { stat->angry(100); }
  // Input counts as on only when walking and looking around are both allowed, so a test that
  // expects it back fails if either one stays locked.
  bool inputOn() const { return movement->CanMove() && player->cameraRotate->enabled(); }
};

TEST_F(PlayerTest, HitsTakeAFifthAsTheGorillaPushAndAngerByThree) {
  struct Case {
    bool gorilla;
    glm::vec3 direction;
    float loss;
    glm::vec3 push;
  };
  // The same hit of 10 costs the monkey 10 and the gorilla 10 / 5 = 2.
  const Case cases[] = {
      {false, {1.f, 0.f, 0.f}, 10.f, {1.f, 0.f, 0.f}},
      {true, {0.f, 0.f, 1.f}, 2.f, {0.f, 0.f, 1.f}},
      {false, {0.f, 0.f, 0.f}, 10.f, {0.f, 0.f, -1.f}},  // no direction: backwards from the facing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.gorilla << " " << c.direction.x << c.direction.z);
    // Sets the form directly, without the button, the wind-up or the timer.
    player->isGorilla(c.gorilla);
    // Anger and health carry over between cases; without this reset the later checks for exactly 3
    // anger would see 6 and 9.
    stat->angry(0);
    stat->hp(stat->maxHP());
    const float before = stat->hp();
    int calls = 0;
    player->Hit(
        10, [&] { ++calls; }, c.direction);
    EXPECT_FLOAT_EQ(stat->hp(), before - c.loss);
    EXPECT_TRUE(movement->beingPushed);
    EXPECT_NEAR(glm::length(movement->forceDirection - c.push), 0.f, 1e-4f);
    EXPECT_FALSE(inputOn()) << "input off for the push frame";
    StepFrames(2);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stat->angry(), 3);
    // Lets the push die out before the next case measures its own.
    StepSeconds(1);
  }
}

TEST_F(PlayerTest, AFatalHitDiesAddsAngerAndAHitOnTheDeadOnlyRunsItsCallback) {
  int calls = 0;
  player->Hit(1000, [&] { ++calls; }, {});
  EXPECT_TRUE(player->isDead());
  EXPECT_EQ(stat->angry(), 3);
  EXPECT_EQ(calls, 1);
  // The callback still runs, so a character waiting for its hit to finish is not left hanging, but
  // the dead player gains no more anger: it stays at the 3 of the fatal hit.
  player->Hit(10, [&] { ++calls; }, {});
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(stat->angry(), 3);
  EXPECT_TRUE(player->camDeadMonkey->activeSelf());
  EXPECT_FALSE(player->camMonkey->activeSelf());
}

// Both death cameras are switched on at a death; the one inside the form's model is the one seen.
TEST_F(PlayerTest, EachFormDiesUnderItsOwnDeathCamera) {
  for (const bool gorilla : {false, true}) {
    SCOPED_TRACE(gorilla ? "gorilla" : "monkey");
    player->isGorilla(gorilla);
    stat->hp(stat->maxHP());
    StepFrames(1);
    player->Hit(1000, nullptr, {});
    StepFrames(1);
    // activeInHierarchy also takes the parents into account. Both cameras are on by themselves, so
    // activeSelf could not tell which of them is seen.
    EXPECT_EQ(player->camDeadMonkey->activeInHierarchy(), !gorilla);
    EXPECT_EQ(player->camDeadGorilla->activeInHierarchy(), gorilla);
    EXPECT_FALSE(player->currentCamera()->activeInHierarchy()) << "the first-person camera is off";
    StepSeconds(3);
    player->Revive(true);
    EXPECT_FALSE(player->camDeadMonkey->activeInHierarchy());
    EXPECT_FALSE(player->camDeadGorilla->activeInHierarchy());
    EXPECT_TRUE(player->camMonkey->activeInHierarchy()) << "revived as the monkey";
  }
}

TEST_F(PlayerTest, TheGorillaFormWindsUpForOnePointSixSecondsAndLastsThirty) {
  FillAnger();
  stat->OnTransformButton();
  EXPECT_FALSE(inputOn());
  // The change comes 1.6 s after the button: not yet at 1.5 s, done at 1.7 s.
  StepSeconds(1.5);
  EXPECT_FALSE(player->isGorilla());
  StepSeconds(0.2);
  EXPECT_TRUE(player->isGorilla());
  EXPECT_TRUE(inputOn());
  EXPECT_TRUE(player->gorillaPlayerInteraction->gameObject().activeSelf());
  EXPECT_FALSE(player->normalPlayerInteraction->gameObject().activeSelf());
  EXPECT_TRUE(player->camGorilla->activeSelf());
  // The 30 s count from the change, so the form ends 31.6 s after the button. The waits add up to
  // 31.3 s here, still the gorilla, and to 31.7 s after the next one.
  StepSeconds(29.6);
  EXPECT_TRUE(player->isGorilla());
  StepSeconds(0.4);
  EXPECT_FALSE(player->isGorilla());
  EXPECT_EQ(stat->angry(), 0);
  EXPECT_FALSE(stat->angryAtMax());
}

TEST_F(PlayerTest, DyingDuringTheWindUpStopsIt) {
  FillAnger();
  stat->OnTransformButton();
  StepSeconds(1.0);
  // One second into the 1.6 s wind-up, so the change is still pending when the player dies.
  player->Hit(1000, nullptr, {});
  StepSeconds(35);  // past the wind-up, the wait and the 30 s
  EXPECT_FALSE(player->isGorilla());
  EXPECT_FALSE(inputOn()) << "the dead player's input stays off";
  EXPECT_TRUE(stat->transformButton->gameObject().activeSelf()) << "the full anger is offered again";
  player->Revive(false);
  EXPECT_FALSE(player->isGorilla());
  EXPECT_TRUE(inputOn());
}

TEST_F(PlayerTest, AGorillaTimerEndingDuringTheDeathWaitLeavesTheDeadGorilla) {
  FillAnger();
  stat->OnTransformButton();
  // At 30.7 s the form has 0.9 s left. The 3 s after the hit carry the clock past its end while
  // the player lies dead, and the form must not change under the death camera.
  StepSeconds(1.7 + 29.0);
  ASSERT_TRUE(player->isGorilla());
  player->Hit(1000, nullptr, {});
  StepSeconds(3);
  EXPECT_TRUE(player->isGorilla()) << "a player who dies as the gorilla stays the gorilla until revived";
  player->Revive(true);
  EXPECT_FALSE(player->isGorilla());
  EXPECT_EQ(stat->angry(), 0);
}

TEST_F(PlayerTest, ReviveWithAndWithoutTheAd) {
  struct Case {
    bool withAd;
    float health;
    bool atRespawn, heart;
  };
  // With the ad the player gets the full 50 back where it died. Without it there are 15, which is
  // 30% of 50, at the respawn point, and the heart button is offered.
  for (const Case c : {Case{true, 50.f, false, false}, Case{false, 15.f, true, true}}) {
    SCOPED_TRACE(c.withAd);
    Place({10.f, 0.f, 3.f});
    StepSeconds(0.3);
    const glm::vec3 diedAt = pos();
    player->Hit(1000, nullptr, {});
    StepSeconds(3);
    // The payload starts as the opposite of what is expected, so the check below passes only if
    // the event really delivered the value.
    bool raised = false, payload = !c.withAd;
    auto* probe = world.CreateGameObject("Probe")->AddComponent<player_test::ReviveProbe>();
    probe->raised = &raised;
    probe->payload = &payload;
    game::Observer::Instance()->AddObserver(game::ObserverKey::PlayerRevive, probe, &player_test::ReviveProbe::On);
    player->Revive(c.withAd);
    EXPECT_FLOAT_EQ(stat->hp(), c.health);
    EXPECT_EQ(glm::length(pos() - respawn->position()) < 0.01f, c.atRespawn);
    if (!c.atRespawn) {
      EXPECT_LT(glm::length(pos() - diedAt), 0.01f);
    } else {
      EXPECT_NEAR(player->cameraPitch->yaw, 90.f, 0.5f) << "facing the respawn point's forward";
    }
    EXPECT_EQ(stat->AddHeartButton->gameObject().activeSelf(), c.heart);
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(player->camDeadMonkey->activeSelf());
    EXPECT_TRUE(player->camMonkey->activeSelf());
    EXPECT_TRUE(raised);
    EXPECT_EQ(payload, c.withAd);
    EXPECT_FALSE(player->isDead());
    // The probe holds pointers to this pass's local variables, so it must not stay subscribed into
    // the next pass.
    world.Destroy(&probe->gameObject());
  }
}

TEST_F(PlayerTest, StandingUpFromASeat) {
  engine::Transform* seat1 = &world.CreateGameObject("Ghế 1")->transform();
  engine::Transform* seat2 = &world.CreateGameObject("Ghế 2")->transform();
  struct Case {
    const char* name;
    bool slapWhileStanding;
    bool forced;
  };
  const Case cases[] = {
      {"close button", false, false}, {"slap during the stand-up", true, false}, {"forced", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place({10.f, 0.f, 0.f});
    StepSeconds(0.3);
    const glm::vec3 before = pos();
    seat1->SetPosition({11.f, 1.f, 0.f});
    seat2->SetPosition({11.f, 2.f, 0.5f});  // a seat upstairs
    int sat = 0, stood = 0;
    // The player ends up as a child of the second seat, and the sat callback runs once by the time
    // the move is over. Both ways of standing up must undo that parenting.
    player->SitDown(
        seat1, seat2, [&] { ++sat; }, [&] { ++stood; }, false, false);
    EXPECT_TRUE(player->IsSitting);
    EXPECT_FALSE(inputOn());
    StepSeconds(0.8);
    ASSERT_EQ(sat, 1);
    EXPECT_EQ(player->transform().parent(), seat2);
    // Taken while seated, so the same hands object can be checked for leftover callbacks after the
    // player has stood up.
    game::PlayerInteraction* hands = player->playerInteraction();
    if (c.forced) {
      // A forced stand-up takes effect at once and leaves the player at the seat, so this branch
      // checks without waiting. The other branch moves back to the starting place and needs time.
      ASSERT_TRUE(player->OnForceStandUp.get());
      (*player->OnForceStandUp)();
      EXPECT_FALSE(player->IsSitting);
      EXPECT_NEAR(pos().y, 2.f, 0.01f) << "at its own height, not dropped to 0";
      EXPECT_NEAR(pos().x, 11.f, 0.01f);
    } else {
      ASSERT_TRUE(hands->OnHandManualAction.get());
      hands->OnCloseButton();
      EXPECT_FALSE(player->OnForceStandUp.get()) << "no forced stand-up left over once standing up";
      if (c.slapWhileStanding) {
        // 0.3 s is still within the stand-up, so this second call arrives while the first is
        // running.
        StepSeconds(0.3);
        player->StandUp(
            seat1, nullptr, [&] { ++stood; }, true);  // what a character's slap calls
      }
      StepSeconds(0.8);
      EXPECT_FALSE(player->IsSitting);
      EXPECT_LT(glm::length(pos() - before), 0.1f) << "back where it sat down from";
    }
    // One for all three cases: when two stand-ups overlap, only one of their callbacks may run.
    EXPECT_EQ(stood, 1);
    EXPECT_FALSE(hands->OnHandManualAction.get());
    EXPECT_FALSE(player->OnForceStandUp.get());
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(inputOn());
    StepSeconds(2);
  }
}

}  // namespace

// The thief of the shipped Game scene: the stealing cycle from the scene's event to the object's
// return, letting go of what he holds when he is knocked out, and the punch on a seated player.
#include "game/family/thief.hpp"

#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/player/player.hpp"
#include "tests/support/test_world.hpp"

namespace {

using test_support::Find;

class ThiefTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  ThiefTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(log);
    engine::Log().sinks().push_back(sink);
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    thief = Find<game::Thief>(world);
    ASSERT_TRUE(thief);
    ASSERT_EQ(thief->listGrabObject.size(), 3u);
  }
  void TearDown() override {
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
  }
  // Steps until `done` holds or `seconds` of game time have gone; true when it held.
  template <class F>
  bool StepUntil(F done, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      if (done()) return true;
      StepSeconds(0.1);
    }
    return done();
  }
  std::ostringstream log;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink;
  game::Thief* thief = nullptr;
};

TEST_F(ThiefTest, TheHallEventStartsACycleOfStealingThrowingAndTheObjectsComingHome) {
  ASSERT_EQ(thief->currentActivity, game::NPCActivity::Ready);
  // The player walks into the hall through the front door.
  game::Player* player = Find<game::Player>(world);
  ASSERT_TRUE(player);
  player->transform().SetPosition({8.5f, 0.05f, -1.f});
  StepFrames(3);
  EXPECT_EQ(thief->currentActivity, game::NPCActivity::MoveToGrab);
  game::InteractableObject* first = thief->targetGrabObject.Get();
  ASSERT_TRUE(first);
  const glm::vec3 home = first->transform().position();
  ASSERT_TRUE(StepUntil([&] { return thief->IsCarrying(); }, 240.0)) << "he reaches his first object";
  EXPECT_EQ(thief->currentActivity, game::NPCActivity::MoveToThrow);
  ASSERT_TRUE(StepUntil([&] { return first->IsStolen; }, 240.0)) << "he carries it to his throw spot";
  EXPECT_NE(thief->targetGrabObject.Get(), first) << "a thrown object is never drawn again while stolen";
  EXPECT_NE(log.str().find("throws " + first->gameObject().name() + " out"), std::string::npos);
  // It lands, and 120 s after that it is home again.
  ASSERT_TRUE(StepUntil([&] { return !first->dropChecking; }, 10.0));
  StepSeconds(119.0);
  EXPECT_TRUE(first->IsStolen);
  ASSERT_TRUE(StepUntil([&] { return !first->IsStolen; }, 3.0));
  EXPECT_LT(glm::distance(first->transform().position(), home), 0.05f);
}

// With every listed object out of the house he waits; the first one home starts him again.
TEST_F(ThiefTest, WithEverythingStolenHeWaitsForTheFirstObjectHome) {
  for (const auto& ref : thief->listGrabObject) ref.Get()->IsStolen = true;
  thief->StartAction();
  EXPECT_EQ(thief->currentActivity, game::NPCActivity::WaitingForObject);
  thief->StartAction();  // outside Ready it is ignored
  EXPECT_EQ(thief->currentActivity, game::NPCActivity::WaitingForObject);
  game::InteractableObject* back = thief->listGrabObject[1].Get();
  back->IsStolen = false;
  ASSERT_TRUE(back->OnRespawnFromStolenAction.get());
  back->OnRespawnFromStolenAction.get()();  // the return home calls it
  EXPECT_EQ(thief->currentActivity, game::NPCActivity::MoveToGrab);
  EXPECT_EQ(thief->targetGrabObject.Get(), back);
}

// Knocked out by an entry that does not make him drop, he still lets go of what he holds, so he
// never carries two objects.
TEST_F(ThiefTest, KnockedOutHeLetsGoOfWhatHeCarries) {
  thief->StartAction();
  ASSERT_TRUE(StepUntil([&] { return thief->IsCarrying(); }, 240.0));
  game::InteractableObject* held = thief->targetGrabObject.Get();
  thief->SetHpPercent(0.f);
  EXPECT_FALSE(thief->IsCarrying());
  EXPECT_EQ(held->transform().parent(), nullptr);
  EXPECT_FALSE(held->OnHand);
  EXPECT_NE(log.str().find("quest: Đánh thắng:Trộm"), std::string::npos);
  // Back on his feet he goes stealing again with one object at a time.
  ASSERT_TRUE(StepUntil([&] { return thief->IsCarrying(); }, 400.0));
  int inHand = 0;
  for (const auto& ref : thief->listGrabObject)
    if (ref.Get() && ref.Get()->transform().parent() == thief->grabPos.Get()) ++inHand;
  EXPECT_EQ(inHand, 1);
}

// Each kind of entry: the ones that begin with the common start make him drop what he carries, the
// others leave it in his hand; knocked out in either case, he lets go of it.
TEST_F(ThiefTest, EveryKindOfEntryThenAKnockOutLeavesNothingInHisHand) {
  struct Case {
    const char* entry;
    std::function<void(game::Thief&)> apply;
    bool drops;
  };
  const Case cases[] = {
      {"blow",
       [](game::Thief& t) {
         bool hit = false;
         t.Hit(5, hit, false);
       },
       true},
      {"bees", [](game::Thief& t) { t.BeeHitted(); }, true},
      {"beam", [](game::Thief& t) { t.StartLaserHit(); }, false},
      {"snowball", [](game::Thief& t) { t.HitBySnowball(1); }, false},
      {"disco", [](game::Thief& t) { t.HitByDiscoBall(1); }, false},
      {"bubble", [](game::Thief& t) { t.HitByBubble(1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    thief->ForceRespawn(true);
    thief->SetActivity(game::NPCActivity::MoveToGrab);  // up again and going for an object
    StepSeconds(0.5);
    thief->targetGrabObject = thief->listGrabObject[0];
    game::InteractableObject* held = thief->targetGrabObject.Get();
    thief->GrabCurrentTargetObject();
    ASSERT_TRUE(thief->IsCarrying());
    c.apply(*thief);
    StepFrames(2);
    EXPECT_EQ(thief->IsCarrying(), !c.drops);
    thief->SetHpPercent(0.f);
    EXPECT_FALSE(thief->IsCarrying());
    EXPECT_FALSE(held->OnHand) << "the object is free, its colliders back";
    StepSeconds(3.0);
    held->transform().SetParent(nullptr, true);
  }
}

// A seat that never lets the player go does not hold the punch for ever.
TEST_F(ThiefTest, APunchOnASeatedPlayerLandsEvenIfThePlayerCannotStand) {
  game::Player* player = Find<game::Player>(world);
  ASSERT_TRUE(player);
  player->IsSitting = true;  // no stand-up callback: the seat never lets go
  thief->transform().SetPosition(player->transform().position() + glm::vec3(0.8f, 0.f, 0.f));
  thief->StartRoutine(thief->IEAttack());
  StepSeconds(4.0);
  EXPECT_NE(log.str().find("punch Trộm: hits the player"), std::string::npos);
}

}  // namespace

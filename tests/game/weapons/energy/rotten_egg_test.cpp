// The shipped rotten egg basket: the egg it hands out breaks on the first contact of a throw and
// soils the character it hits; resting or held it touches nobody; the basket shows it again at
// the end of its countdown and hands it out once more.
#include "game/weapons/energy/rotten_egg.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/scene_builder.hpp"
#include "game/core/interaction/cooldown_object.hpp"
#include "game/core/pools/item_pool.hpp"
#include "game/services/firebase_log.hpp"
#include "tests/game/characters/reactions_scene.hpp"

namespace rotten_egg_test {
namespace {

using reactions_test::Reactor;

class RottenEggTest : public reactions_test::ReactionWorld, public ::testing::Test {
 protected:
  RottenEggTest() : ReactionWorld(test_support::NoSceneOptions()) {
    const auto spawner = engine::data::InstantiateTemplate("templates/world/Spawner.json");
    EXPECT_TRUE(spawner.status.ok) << spawner.status.message;
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    const auto made = engine::data::InstantiateTemplate("templates/props/weapons/RottenEggBasket.json");
    EXPECT_TRUE(made.status.ok) << made.status.message;
    made.root->transform().SetPosition({1.5f, 0.f, 0.f});
    basket = made.root->GetComponent<game::CooldownObject>();
    shown = dynamic_cast<game::RottenEgg*>(basket->objectToCooldown.Get());
    Journal({"Ném Trứng thối trúng", "Ném trượt"});
    MakeWall("Sàn", {0.f, -0.1f, 0.f}, {40.f, 0.2f, 40.f});
    // The thrower stands still: the egg leaves from its hand.
    player->SetCanMove(false);
    StepFrames(1);
  }

  // The hand button on the basket: the egg it hands out, in the hands.
  game::RottenEgg& TakeFromBasket() {
    basket->Use();
    auto* egg = dynamic_cast<game::RottenEgg*>(hands->held());
    EXPECT_NE(egg, nullptr);
    return *egg;
  }
  // Mother standing `ahead` m along the throw, her chest at the hand's height.
  Reactor& MotherAhead(float ahead = 3.f) {
    Reactor& npc = MakeReactor("Mẹ");
    npc.transform().SetPosition({0.3f, 1.2f, ahead});
    StepFrames(1);
    return npc;
  }
  int ActiveSplats() {
    int n = 0;
    for (game::ItemPool* p : world.FindObjectsOfType<game::ItemPool>())
      n += p->name() == "Trứng vỡ" && p->gameObject().activeInHierarchy();
    return n;
  }

  game::CooldownObject* basket = nullptr;
  game::RottenEgg* shown = nullptr;
};

// Thrown at Mother, the egg soils her with its damage, reports the hit, breaks where it touched
// her and is gone from sight, back at its start; thrown at nobody, it breaks on the ground.
TEST_F(RottenEggTest, AThrownEggSoilsTheCharacterItHitsAndBreaks) {
  Reactor& mother = MotherAhead();
  game::RottenEgg& egg = TakeFromBasket();
  hands->DropItem(true);
  ASSERT_TRUE(egg.dropChecking);
  StepSeconds(0.6);
  EXPECT_EQ(mother.currentActivity, game::NPCActivity::BeHitted);
  EXPECT_FLOAT_EQ(mother.hpPercent(), 100.f - static_cast<float>(egg.dame));
  EXPECT_EQ(messages, std::vector<std::string>{"Ném Trứng thối trúng|Mẹ"});
  EXPECT_EQ(ActiveSplats(), 1);
  EXPECT_FALSE(egg.gameObject().activeSelf());
  EXPECT_EQ(egg.transform().localPosition(), egg.defaultPosition);
  StepSeconds(5.0);
  EXPECT_FLOAT_EQ(mother.hpPercent(), 100.f - static_cast<float>(egg.dame) - 10.f) << "then it vomits";
  EXPECT_EQ(mother.chases, 1);

  world.Destroy(&mother.gameObject());
  StepSeconds(6.0);  // the basket's countdown
  messages.clear();
  game::RottenEgg& again = TakeFromBasket();
  hands->DropItem(true);
  StepSeconds(1.5);
  EXPECT_EQ(messages, std::vector<std::string>{"Ném trượt|Trứng thối"});
  EXPECT_FALSE(again.gameObject().activeSelf());
}

// A resting egg, a held one and one let go without a throw touch a character without soiling it.
TEST_F(RottenEggTest, AnEggNotInFlightSoilsNobody) {
  Reactor& mother = MotherAhead(0.f);
  // Touched as it rests in the basket, then held up against her.
  shown->OnCollisionEnter(Touch(mother.gameObject(), shown->transform().position()));
  game::RottenEgg& egg = TakeFromBasket();
  egg.OnCollisionEnter(Touch(mother.gameObject(), egg.transform().position()));
  // Let go without a throw (another item taken), falling onto her head.
  hands->DropItem(false);
  ASSERT_FALSE(egg.dropChecking);
  mother.transform().SetPosition(egg.transform().position() - glm::vec3(0.f, 1.3f, 0.f));
  StepSeconds(1.0);
  EXPECT_LT(egg.transform().position().y, mother.transform().position().y + 1.2f) << "it has reached her";
  EXPECT_EQ(mother.currentActivity, game::NPCActivity::Ready);
  EXPECT_FLOAT_EQ(mother.hpPercent(), 100.f);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(egg.gameObject().activeSelf());
  EXPECT_EQ(ActiveSplats(), 0);
}

// The basket hides the egg it shows while its copy is out; at the end of the 10 s countdown it
// shows it again, and the next use hands out an egg again, every catch logging the pick-up.
TEST_F(RottenEggTest, TheBasketShowsTheEggAgainAfterItsCountdownAndEveryCatchIsLogged) {
  game::RottenEgg& egg = TakeFromBasket();
  EXPECT_FALSE(shown->gameObject().activeSelf());
  hands->DropItem(true);
  StepSeconds(1.5);
  ASSERT_FALSE(egg.gameObject().activeSelf()) << "broken on the ground";
  EXPECT_TRUE(basket->InUse) << "nothing to take during the countdown";
  StepSeconds(basket->countdownTime - 2.0);
  EXPECT_FALSE(shown->gameObject().activeSelf());
  StepSeconds(1.0);
  EXPECT_TRUE(shown->gameObject().activeSelf());
  EXPECT_FALSE(basket->InUse);
  game::RottenEgg& again = TakeFromBasket();
  EXPECT_TRUE(again.gameObject().activeSelf());
  EXPECT_TRUE(again.OnHand);
  again.Catch();
  EXPECT_EQ(AnalyticsCount("ITEM_PICK_RottenEgg"), 3u);
}

}  // namespace
}  // namespace rotten_egg_test

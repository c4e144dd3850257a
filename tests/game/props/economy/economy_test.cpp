// The economy's props as shipped: the lucky wheel's face and draw, its skin prizes, the monkey
// house's rebuild when its mission is skipped, the repair popup's prices and the gacha shelf.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/world.hpp"
#include "game/characters/npc_skin.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/core/string_const.hpp"
#include "game/props/economy/gacha_screen.hpp"
#include "game/props/economy/lucky_spin.hpp"
#include "game/props/economy/monkey_house.hpp"
#include "game/props/economy/monkey_house_item.hpp"
#include "game/props/economy/monkey_house_shelf.hpp"
#include "game/ui/popups/popup_repair.hpp"
#include "tests/support/prop_world.hpp"

namespace {

using game::LuckySpin;
using Prize = LuckySpin::Prize;

// Tests the static tables alone, without a scene: which prize lies under an angle, which prize a
// number from 0 to 99 draws, and whether the two agree wherever the disc may stop.
TEST(LuckySpinTest, TheFaceAndTheDrawFollowTheirTables) {
  struct FaceCase {
    float angle;
    Prize prize;
  };
  // Eight sectors of 45 degrees, centred on multiples of 45. A sector includes its lower edge and
  // not its upper one, so 22.4 is still Money10 and 22.5 is Exp3. The first sector wraps round
  // zero, from 337.5 up to 22.5. Money10 appears twice, around 0 and around 180.
  for (const FaceCase c :
       {FaceCase{0.f, Prize::Money10}, FaceCase{22.4f, Prize::Money10}, FaceCase{22.5f, Prize::Exp3},
        FaceCase{67.5f, Prize::Money30}, FaceCase{112.5f, Prize::Exp10}, FaceCase{157.5f, Prize::Money10},
        FaceCase{202.5f, Prize::FatherSkin}, FaceCase{247.5f, Prize::Infinity}, FaceCase{292.5f, Prize::BrotherSkin},
        FaceCase{337.4f, Prize::BrotherSkin}, FaceCase{337.5f, Prize::Money10}, FaceCase{359.9f, Prize::Money10}})
    EXPECT_EQ(LuckySpin::PrizeAt(c.angle), c.prize) << c.angle;
  struct DrawCase {
    int r;
    Prize prize;
  };
  // Both ends of each range are listed. Out of 100 numbers, 40 draw Money10, 15 Money30, 30 Exp3,
  // 5 Exp10, 5 Infinity, 3 FatherSkin and 2 BrotherSkin. Moving one limit changes two chances, so
  // the sum stays 100 only if both neighbours are adjusted.
  for (const DrawCase c :
       {DrawCase{0, Prize::Money10}, DrawCase{39, Prize::Money10}, DrawCase{40, Prize::Money30},
        DrawCase{54, Prize::Money30}, DrawCase{55, Prize::Exp3}, DrawCase{84, Prize::Exp3}, DrawCase{85, Prize::Exp10},
        DrawCase{89, Prize::Exp10}, DrawCase{90, Prize::Infinity}, DrawCase{94, Prize::Infinity},
        DrawCase{95, Prize::FatherSkin}, DrawCase{97, Prize::FatherSkin}, DrawCase{98, Prize::BrotherSkin},
        DrawCase{99, Prize::BrotherSkin}})
    EXPECT_EQ(LuckySpin::DrawFor(c.r, 0).prize, c.prize) << c.r;
  // Wherever the disc stops inside the window round any drawn target, the face pays the drawn prize.
  for (int r = 0; r < 100; ++r)
    for (int d = 0; d < 3; ++d) {
      const LuckySpin::Draw draw = LuckySpin::DrawFor(r, d);
      // The targets lie kOffSetToTarget inside the sector's two edges, and the disc may stop up to
      // that far from its target. The lowest stop tried is therefore low + 0.01 and the highest
      // high - 0.01: still inside, but only just.
      for (float target : {draw.low + LuckySpin::kOffSetToTarget, draw.high - LuckySpin::kOffSetToTarget})
        for (float off : {-LuckySpin::kOffSetToTarget + 0.01f, 0.f, LuckySpin::kOffSetToTarget - 0.01f}) {
          // Brings the stop back into 0 to 360, the range the face table covers, for a sector that
          // reaches below zero or past a full turn.
          const float stop = std::fmod(target + off + 360.f, 360.f);
          EXPECT_EQ(LuckySpin::PrizeAt(stop), draw.prize) << "r " << r << " d " << d << " stop " << stop;
        }
    }
}

class EconomyPropTest : public ::testing::Test, protected test_support::PropWorld {
 protected:
  void SetUp() override { MakePlayer(); }

  // A character of `name` with three skins of one part each, listed by the entity manager.
  game::NPCSkin& Member(const std::string& name) {
    auto& npc = StandIn<interact_test::FakeNPC>(name);
    auto* skin = npc.gameObject().AddComponent<game::NPCSkin>();
    // The skin id is the index in this list, so three entries give the ids 0, 1 and 2.
    skin->listSkinObject.resize(3);
    for (int id = 0; id < 3; ++id) {
      engine::GameObject* part = world.CreateGameObject(name + " skin " + std::to_string(id), &npc.transform());
      skin->listSkinObject[static_cast<size_t>(id)].listSkinPart.emplace_back(part);
    }
    // The order of the Member calls is the order in the manager's list. A test can use that to
    // show whether a character is looked up by name or by place.
    game::GameManager::Instance()->entityManager->npcs.emplace_back(&npc);
    return *skin;
  }
  // The lowest id whose part is switched on, or -1 when nothing is worn. One part per skin is
  // enough to tell, which holds for what Member builds; front() needs that one part to exist.
  static int Worn(const game::NPCSkin& skin) {
    for (size_t id = 0; id < skin.listSkinObject.size(); ++id)
      if (skin.listSkinObject[id].listSkinPart.front()->activeSelf()) return static_cast<int>(id);
    return -1;
  }
};

TEST_F(EconomyPropTest, TheShippedWheelFaceMatchesItsTable) {
  auto* wheel = LoadProp<LuckySpin>("props/garden/LuckyWheel.json");
  ASSERT_TRUE(wheel && wheel->rotationTransform);
  int sectors = 0;
  for (engine::Transform* sector : wheel->rotationTransform->children()) {
    // A sector turned by -c about the disc's axis comes under the pointer when the disc stands at c.
    const float c = std::fmod(360.f - std::round(sector->localEulerAngles().z) + 360.f, 360.f);
    EXPECT_EQ(sector->gameObject().name(), LuckySpin::PrizeName(LuckySpin::PrizeAt(c))) << "sector at " << c;
    ++sectors;
  }
  // Without this count a wheel with missing sectors, or with none, would pass the loop above.
  EXPECT_EQ(sectors, 8);
}

TEST_F(EconomyPropTest, TheWheelChargesOnceAndItsSkinsGoToTheCharactersByName) {
  // The list holds other characters where Father and Brother once stood.
  game::NPCSkin& other0 = Member("Chó");
  // Brother sits at index 1 and Father at index 3, with others around them, so a prize handed out
  // by a fixed index would dress the wrong character.
  game::NPCSkin& brother = Member(game::StringConst::BROTHER);
  game::NPCSkin& other2 = Member("Mèo");
  game::NPCSkin& father = Member(game::StringConst::FATHER);
  game::NPCSkin& other4 = Member("Trộm");
  auto* wheel = LoadProp<LuckySpin>("props/garden/LuckyWheel.json");
  ASSERT_TRUE(wheel);
  StepFrames(1);
  // One short of the fee of 20: the wheel must neither turn nor take anything.
  game::Prefs::SAVE_MONEY(19);
  wheel->Use();
  EXPECT_FALSE(wheel->isRotating);
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 19);
  game::Prefs::SAVE_MONEY(20);
  wheel->Use();
  EXPECT_TRUE(wheel->isRotating);
  wheel->Use();
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 0) << "one fee, the second tap ignored";
  while (wheel->isRotating) StepFrames(1);
  StepSeconds(2.0);  // the spin's own prize lands

  // Sets the angle by hand and pays out directly, which makes the prize certain where a spin would
  // be random. 220 lies in Father's sector, from 202.5 to 247.5, and 300 in Brother's, from 292.5
  // to 337.5.
  for (float angle : {220.f, 300.f}) {
    wheel->currentRotation = angle;
    wheel->CheckResult();
  }
  EXPECT_EQ(Worn(father), LuckySpin::kFatherSkinId);
  EXPECT_EQ(Worn(brother), LuckySpin::kBrotherSkinId);
  for (const game::NPCSkin* other : {&other0, &other2, &other4}) EXPECT_EQ(Worn(*other), 0) << "left as they were";
  // The prize is both unlocked and saved as the skin in use, so it is checked in Prefs as well as
  // on the character.
  EXPECT_TRUE(game::Prefs::GET_UNLOCK_SKIN(game::StringConst::FATHER, LuckySpin::kFatherSkinId));
  EXPECT_EQ(game::Prefs::SAVE_SKIN_(game::StringConst::BROTHER), LuckySpin::kBrotherSkinId);
  // Won again, an owned skin pays 500 money when the coins land.
  const int before = game::Prefs::SAVE_MONEY();
  wheel->currentRotation = 220.f;
  wheel->CheckResult();
  // The money is added when the coins arrive and not inside CheckResult, so reading it straight
  // away would still give the old sum.
  StepSeconds(2.0);
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), before + LuckySpin::kOwnedSkinMoney);
}

// Counts the refusals the bus carries.
class RebuildRefusals final : public engine::Component {
  LW_COMPONENT(RebuildRefusals, engine::Component)

 public:
  int count = 0;  // "NotEnoughMoney" heard
  // The observer calls this on the component it was registered with, so the count shows whether a
  // refusal was announced and not just that nothing was bought.
  void OnNotEnoughMoney() { ++count; }
};

LW_REGISTER_COMPONENT(RebuildRefusals);

TEST_F(EconomyPropTest, SkippingTheRebuildMissionUsesTheHouseAsThePlayerWould) {
  auto* house = LoadProp<game::MonkeyHouse>("props/garden/MonkeyHouse.json");
  ASSERT_TRUE(house);
  StepFrames(1);
  EXPECT_TRUE(house->brokenHouse->activeSelf());
  auto& refused = *world.CreateGameObject("Listener")->AddComponent<RebuildRefusals>();
  game::Observer::Instance()->AddObserver(game::ObserverKey::NotEnoughMoney, &refused,
                                          &RebuildRefusals::OnNotEnoughMoney);
  game::Prefs::SAVE_MONEY(9);
  // The skip event carries the number of the mission. The house hears every skip and may react
  // only to its own, so neither a rebuild nor a refusal may follow here.
  game::Observer::Instance()->Notify(game::ObserverKey::SkipMission, 3);
  EXPECT_EQ(game::Prefs::SAVE_ROOF_LEVEL(), 0) << "another mission's skip leaves the ruin";
  EXPECT_EQ(refused.count, 0);
  // Skipping the mission does not make the rebuild free: the house still asks for the price, and
  // with 9 money it refuses once and saves nothing.
  game::Observer::Instance()->Notify(game::ObserverKey::SkipMission, game::MonkeyHouse::kRebuildMission);
  EXPECT_EQ(game::Prefs::SAVE_ROOF_LEVEL(), 0) << "9 money does not pay for the rebuild";
  EXPECT_EQ(refused.count, 1);
  game::Prefs::SAVE_MONEY(25);
  game::Observer::Instance()->Notify(game::ObserverKey::SkipMission, game::MonkeyHouse::kRebuildMission);
  // The ranks and the payment are saved at once, before the rebuild has been shown.
  EXPECT_EQ(game::Prefs::SAVE_ROOF_LEVEL(), 1);
  EXPECT_EQ(game::Prefs::SAVE_WALL_LEVEL(), 1);
  EXPECT_EQ(game::Prefs::SAVE_FLOOR_LEVEL(), 1);
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 25 - game::MonkeyHouse::kRebuildCost);
  // The ruin is swapped for the house only after the rebuild has played out. A saved roof rank of
  // 1 shows the first entry of listRoof, so the index is the rank minus one.
  StepSeconds(6.0);
  EXPECT_FALSE(house->brokenHouse->activeSelf());
  EXPECT_TRUE(house->house->activeSelf());
  EXPECT_TRUE(house->listRoof[0]->activeSelf());
  EXPECT_TRUE(house->interiorObject->activeSelf());
}

TEST(PopupRepairTest, PricesByRankAndNoneBelowTheFirstRank) {
  const game::PopupRepair popup;
  struct Case {
    const std::vector<int>* prices;
    int rank, price;
  };
  // Rank 1 reads the first entry of a list and rank 2 the second. A rank outside the list, whether
  // 3, 0 or -2, gives -1. That cannot be 0, because the first roof really costs 0.
  for (const Case c : {Case{&popup.roofCost, 1, 0}, Case{&popup.roofCost, 2, 300}, Case{&popup.roofCost, 3, -1},
                       Case{&popup.wallCost, 1, 150}, Case{&popup.wallCost, 2, 300}, Case{&popup.wallCost, 3, -1},
                       Case{&popup.floorCost, 1, 100}, Case{&popup.floorCost, 2, 300}, Case{&popup.floorCost, 3, -1},
                       Case{&popup.roofCost, 0, -1}, Case{&popup.wallCost, -2, -1}})
    EXPECT_EQ(game::PopupRepair::PriceFor(*c.prices, c.rank), c.price) << "rank " << c.rank;
}

TEST_F(EconomyPropTest, ARuinedHouseSellsNoUpgrade) {
  auto* popup = world.CreateGameObject("PopupRepair")->AddComponent<game::PopupRepair>();
  StepFrames(1);
  // More than any wall price, so a lack of money cannot be the reason that nothing is bought.
  game::Prefs::SAVE_MONEY(500);
  popup->OnUpgradeWallButton();  // a saved rank of 0: the price list has no entry for it
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 500);
  EXPECT_EQ(game::Prefs::SAVE_WALL_LEVEL(), 0);
}

TEST(MonkeyHouseShelfTest, TheWeightedPickFollowsTheWeightsOverAFixedRandomSource) {
  game::MonkeyHouseItemPickupData a, b, never;
  a.weight = 1.f;
  b.weight = 3.f;
  never.weight = 0.f;
  const std::vector<const game::MonkeyHouseItemPickupData*> locked{&a, &b, &never};
  // Two sources with the same seed, each drawn from once per round, stay in step. If one pick used
  // more numbers than the other, the comparison in the loop would fail from then on.
  engine::Random random(7), again(7);
  std::map<const game::MonkeyHouseItemPickupData*, int> picks;
  for (int i = 0; i < 4000; ++i) {
    const auto* pick = game::MonkeyHouseShelf::PickByWeight(locked, random);
    EXPECT_EQ(pick, game::MonkeyHouseShelf::PickByWeight(locked, again)) << "the same source draws the same";
    ++picks[pick];
  }
  // A weight of 0 must never be picked, even where the running sum touches its place in the list.
  EXPECT_EQ(picks[&never], 0);
  // The weights add up to 1 + 3 + 0 = 4, so `b` should get 3 / 4 of the picks: about 3000 of 4000,
  // give or take 120.
  EXPECT_NEAR(picks[&b] / 4000.0, 0.75, 0.03);
  // With only a zero weight left there is nothing to choose, and the caller has to expect a null.
  EXPECT_EQ(game::MonkeyHouseShelf::PickByWeight({&never}, random), nullptr);
}

TEST_F(EconomyPropTest, TheDrawScreenCannotBeAimedAtWhileItsDrawRuns) {
  auto* shelf = LoadProp<game::MonkeyHouseShelf>("props/garden/WeaponShelf.json");
  auto* screen = LoadProp<game::GachaScreen>("props/garden/GachaScreen.json", {2.f, 0.f, 0.f});
  ASSERT_TRUE(shelf && screen);
  // The two props are loaded separately, so the link the screen needs to start a draw is set by
  // hand.
  screen->monkeyHouseShelf = shelf;
  screen->InteractByAds = true;
  StepFrames(1);
  ASSERT_FALSE(screen->InUse);
  screen->Use();  // the player's hands have shown the rewarded ad
  // InUse keeps the player from aiming at the screen, so it has to stay set for as long as the
  // shelf is drawing.
  StepSeconds(1.0);
  EXPECT_TRUE(shelf->isGachaing);
  EXPECT_TRUE(screen->InUse) << "an ad watched now would start nothing";
  StepSeconds(9.0);
  EXPECT_FALSE(shelf->isGachaing);
  EXPECT_FALSE(screen->InUse);
  // One draw unlocks exactly one item. The last item on the shelf stays out of the draw while
  // others are still locked.
  EXPECT_EQ(shelf->NotUnlockItemCount(), static_cast<int>(shelf->itemPickups.size()) - 1);
  EXPECT_FALSE(game::Prefs::SAVE_UNLOCK_REWARD_ITEM_(shelf->itemPickups.back().item->name()))
      << "the bazooka is left for the last draw";
}

}  // namespace

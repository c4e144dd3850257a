// The break offer as shipped: the heads-up display's relax popup and the two gifts of the garden,
// over the simulated ad services, with stand-in hands for the player.
#include "game/ui/popups/popup_relax.hpp"

#include <gtest/gtest.h>

#include "engine/data/scene_builder.hpp"
#include "game/core/prefs.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/core/interaction/interact_scene.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::platform::ShowOutcome;
using game::UIType;

test_support::TestWorldOptions RelaxOptions() {
  test_support::TestWorldOptions options;
  options.scene = "Game";
  options.marketingBuild = false;
  return options;
}

class PopupRelaxTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  PopupRelaxTest() : TestWorld(RelaxOptions()) {
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    ads = world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>();
    // 30 s is longer than any test here steps the world, so an offer does not open by itself in
    // the middle of one; Open shortens the wait for its own countdown.
    ads->timeShowAds = 30;
    ads->indexShowNative = 100;  // the mediated interstitial alone
    MakePlayer();
    const auto hud = engine::data::InstantiateTemplate("templates/ui/HUD.json");
    EXPECT_TRUE(hud.status.ok) << hud.status.message;
    const auto gifts = engine::data::InstantiateTemplate("templates/garden/RelaxGifts.json");
    EXPECT_TRUE(gifts.status.ok) << gifts.status.message;
    ui = game::UIManager::Instance();
    popup = ui->popupRelax.Get();
    // The gifts come from a separate template, so the popup's items are wired by hand. The one
    // with this name becomes item1 and any other becomes item2.
    for (auto* io : gifts.root->GetComponentsInChildren<game::InteractableObject>(true))
      (io->name() == "Gậy bóng chày" ? popup->item1 : popup->item2) = io;
    StepSeconds(1);  // the ads load
  }

  void MakePlayer() {
    engine::GameObject* go = world.CreateGameObject("Khỉ");
    player = go->AddComponent<game::Player>();
    hands = go->AddComponent<interact_test::FakeHands>();
    hands->log = &log;
    hands->carrySmallPos = &world.CreateGameObject("Tay phải", &go->transform())->transform();
    player->normalPlayerInteraction = hands;
    engine::GameObject* managers = world.CreateGameObject("GameManager");
    auto* entities = managers->AddComponent<game::EntityManager>();
    entities->player = player;
    managers->AddComponent<game::GameManager>()->entityManager = entities;
  }

  // Through the break-offer countdown, as the game opens it.
  void Open() {
    // The wait is 1 s only while the countdown starts, and that countdown keeps it. Restoring the
    // old value at once gives the countdown that follows the popup its full length; otherwise a
    // new offer would open during the seconds a test steps after closing.
    const int wait = ads->timeShowAds;
    ads->timeShowAds = 1;
    ui->StartAutoShowInter();
    ads->timeShowAds = wait;
    StepSeconds(1.1);
    ASSERT_TRUE(popup->gameObject().activeSelf());
    ASSERT_FALSE(ui->isCountingDownToRelax());
  }
  // Asks for the button's own flag, not the hierarchy, so it still tells whether the button is
  // offered after the popup around it has closed.
  bool Shown(const engine::Ref<engine::ui::Button>& b) const { return b && b->gameObject().activeSelf(); }

  game::ManagerAds* ads = nullptr;
  game::UIManager* ui = nullptr;
  game::PopupRelax* popup = nullptr;
  game::Player* player = nullptr;
  interact_test::FakeHands* hands = nullptr;
  std::vector<std::string> log;
};

TEST_F(PopupRelaxTest, ShippedPopupHasItsTwoItemsWithPicturesAndItsButtons) {
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->type, UIType::Relax);
  ASSERT_TRUE(popup->item1 && popup->item2);
  EXPECT_TRUE(popup->item1->InteractByAds);
  EXPECT_TRUE(popup->item2->InteractByAds);
  EXPECT_TRUE(popup->item1Image && popup->item2Image);
  EXPECT_GT(popup->item1Image->transform().childCount(), 0);  // the picture is drawn in shapes
  EXPECT_TRUE(popup->item1Button && popup->item2Button && popup->noThanksButton && popup->unlockedAllObject);
  // Only its own three ways out: a plain close would start no next offer.
  EXPECT_FALSE(popup->closeButton);
}

TEST_F(PopupRelaxTest, ShowingOffersTheItemsNotYetUnlocked) {
  struct Case {
    bool unlocked1, unlocked2;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.unlocked1) + std::to_string(c.unlocked2));
    // Saved before Open, because the popup decides which buttons to offer when it is shown.
    game::Prefs::SAVE_UNLOCK_REWARD_ITEM_(popup->item1->name(), c.unlocked1);
    game::Prefs::SAVE_UNLOCK_REWARD_ITEM_(popup->item2->name(), c.unlocked2);
    Open();
    EXPECT_EQ(Shown(popup->item1Button), !c.unlocked1);
    EXPECT_EQ(Shown(popup->item2Button), !c.unlocked2);
    EXPECT_EQ(popup->unlockedAllObject->activeSelf(), c.unlocked1 && c.unlocked2);
    // Closed through the manager rather than by a button, so no reward or coins come into play
    // between the cases.
    ui->ToggleUI(UIType::Relax, false);
    StepSeconds(0.6);
  }
}

TEST_F(PopupRelaxTest, NoThanksWithoutAnInterstitialClosesAndCountsAgainAtOnce) {
  // The constructor has let the ads load, so the interstitial is marked as not ready again before
  // the popup opens.
  ads->currentLoadedInterAdFloor = game::AdFloor::NOT_READY;
  ads->indexTypeShow = 0;
  Open();
  EXPECT_EQ(world.time().timeScale, 0.0);
  const int money = game::Prefs::SAVE_MONEY();
  popup->noThanksButton->Press();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(world.time().timeScale, 1.0);
  EXPECT_TRUE(ui->isCountingDownToRelax());
  EXPECT_TRUE(BottomBannerVisible());
  // The same 3 s in which the coins arrive after an interstitial, so unchanged money here means
  // that none were on their way.
  StepSeconds(3);
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), money);
  EXPECT_EQ(CallCount("mediation", "show"), 0u);
}

TEST_F(PopupRelaxTest, NoThanksWithAnInterstitialPaysTenCoinsAndCountsFromTheirArrival) {
  // Rests on the second the constructor steps for loading; without a ready ad the button would
  // take the path that pays nothing.
  ASSERT_TRUE(ads->IsInterstitialReady());
  Open();
  const int money = game::Prefs::SAVE_MONEY();
  popup->noThanksButton->Press();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(CallCount("mediation", "show"), 1u);
  EXPECT_FALSE(ui->isCountingDownToRelax()) << "the next offer waits for the coins";
  // The coins arrive some time after the press, and only their arrival starts the next countdown,
  // so both are checked after the wait.
  StepSeconds(3);
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), money + 10);
  EXPECT_TRUE(ui->isCountingDownToRelax());
}

TEST_F(PopupRelaxTest, RewardedItemIsUnlockedAndPutInTheHandsInPlaceOfWhatWasCarried) {
  auto& held = *world.CreateGameObject("Cốc")->AddComponent<game::InteractableObject>();
  hands->PlayCarryAnim(&held);
  // Putting the cup in the hands is logged too; clearing leaves only what the reward causes.
  log.clear();
  Open();
  popup->item1Button->Press();
  StepSeconds(2);  // the rewarded ad plays to its end
  EXPECT_TRUE(game::Prefs::SAVE_UNLOCK_REWARD_ITEM_("Gậy bóng chày"));
  // The order matters: the hands must be emptied before the gift is put into them.
  EXPECT_EQ(log, (std::vector<std::string>{"drop Cốc", "take Gậy bóng chày"}));
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_FALSE(Shown(popup->item1Button));
  EXPECT_TRUE(ui->isCountingDownToRelax());
  EXPECT_EQ(world.time().timeScale, 1.0);
}

TEST_F(PopupRelaxTest, RewardNotEarnedKeepsThePopupOpenAndASeatedPlayerGetsNothingInHand) {
  // One outcome is scripted, so it covers only the first show. The second press gets an ad that
  // plays to its end and pays.
  sim().ScriptShows("reward-normal", {ShowOutcome::CloseEarly});
  Open();
  popup->item2Button->Press();
  StepSeconds(2);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_FALSE(game::Prefs::SAVE_UNLOCK_REWARD_ITEM_("Kiếm Katana"));
  EXPECT_TRUE(log.empty());

  // Sitting changes only the handing over: the item is still unlocked and the popup still closes,
  // but the hands log nothing.
  player->IsSitting = true;
  popup->item2Button->Press();
  StepSeconds(2);
  EXPECT_TRUE(game::Prefs::SAVE_UNLOCK_REWARD_ITEM_("Kiếm Katana"));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

// The real hands take the gift: a model without a pick-up clip closes the hand on it at once.
TEST_F(PopupRelaxTest, RewardReachesThePlayersHands) {
  auto* realHands = player->gameObject().AddComponent<game::PlayerInteraction>();
  realHands->carrySmallPos = hands->carrySmallPos;
  player->normalPlayerInteraction = realHands;
  Open();
  popup->item1Button->Press();
  ASSERT_TRUE(ads->OnCompleteRewardMethod);  // the ad is on screen; its reward comes now
  // Moved into a local first, so the callback does not run from a member that the ads manager may
  // change meanwhile. No step follows the call, so the checks below see what the reward does at
  // once.
  auto reward = std::move(ads->OnCompleteRewardMethod);
  reward(true);
  EXPECT_TRUE(realHands->IsCarrying);
  EXPECT_EQ(realHands->targetInteractingObject.Get(), popup->item1.Get());
  EXPECT_EQ(popup->item1->transform().parent(), realHands->carrySmallPos.Get());
}

}  // namespace

// The out-of-energy popup as the heads-up display ships it, over the simulated ad services: two
// empty items ask in turn, the recharge button's rewarded ad refills the one that asked last,
// an unpaid ad leaves the popup open, and the close button runs the close step once.
#include "game/ui/popups/popup_out_of_energy.hpp"

#include <gtest/gtest.h>

#include "engine/data/scene_builder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/counted_item.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::platform::ShowOutcome;
using game::CountedItem;

test_support::TestWorldOptions PopupOptions() {
  test_support::TestWorldOptions options;
  options.scene = "Game";
  options.marketingBuild = false;
  return options;
}

class PopupOutOfEnergyTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  PopupOutOfEnergyTest() : TestWorld(PopupOptions()) {
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    ads = world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>();
    ads->timeShowAds = 100000;  // no break offer in the queue
    const auto hud = engine::data::InstantiateTemplate("templates/ui/HUD.json");
    EXPECT_TRUE(hud.status.ok) << hud.status.message;
    popup = game::UIManager::Instance()->popupOutOfEnergy.Get();
    StepSeconds(1);  // the ads load
  }
  double now() const { return world.time().unscaledTime; }
  // An empty item of its own object that opens the popup.
  struct Item {
    engine::Component* owner;
    CountedItem count;
    int closed = 0;
  };
  void Ask(Item& item) {
    item.count.Set(0, now());
    game::OpenOutOfEnergyPopup(
        *item.owner, [&item] { item.count.Refill(); }, [&item] { ++item.closed; });
  }
  engine::Component* Owner(const char* name) {
    return world.CreateGameObject(name)->AddComponent<engine::ui::RectTransform>();
  }
  bool Open() const { return popup->gameObject().activeInHierarchy(); }

  game::ManagerAds* ads = nullptr;
  game::PopupOutOfEnergy* popup = nullptr;
};

TEST_F(PopupOutOfEnergyTest, TheRewardedRechargeRefillsTheItemThatAskedLastAndClosesThePopup) {
  ASSERT_TRUE(popup && popup->rechargeNowButton && popup->closeButton);
  Item gun{Owner("Glock"), CountedItem(15, 90, "{0}/{1}")};
  Item bow{Owner("Cung"), CountedItem(5, 60, "{0}/5")};
  Ask(gun);
  StepFrames(2);
  Ask(bow);  // while the popup is on screen for the gun: it serves the bow, no second showing
  StepFrames(2);
  ASSERT_TRUE(Open());
  EXPECT_EQ(world.time().timeScale, 0.0);

  // An ad closed early pays nothing: the popup stays, nothing is refilled.
  sim().ScriptShows("reward-normal", {ShowOutcome::CloseEarly});
  popup->rechargeNowButton->Press();
  StepSeconds(2);
  EXPECT_TRUE(Open());
  EXPECT_EQ(bow.count.Label(), "0/5");

  const size_t rewards = AnalyticsCount("REWARD_ENERGY");
  popup->rechargeNowButton->Press();
  StepSeconds(2);
  EXPECT_EQ(bow.count.Label(), "5/5");
  EXPECT_EQ(gun.count.Label(), "0/15");
  EXPECT_FALSE(Open());
  EXPECT_EQ(AnalyticsCount("REWARD_ENERGY"), rewards + 1);
  StepSeconds(1);
  EXPECT_FALSE(Open()) << "one showing for both asks";
  EXPECT_EQ(gun.closed + bow.closed, 0);
  EXPECT_EQ(world.time().timeScale, 1.0);
}

TEST_F(PopupOutOfEnergyTest, ClosingRunsTheCloseStepOnceAndLeavesTheCountdownRunning) {
  Item gun{Owner("Glock"), CountedItem(15, 90, "{0}/{1}")};
  Ask(gun);
  StepFrames(2);
  ASSERT_TRUE(Open());
  popup->closeButton->Press();
  StepFrames(2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(gun.closed, 1);
  EXPECT_TRUE(gun.count.countingDown());
  popup->OnCloseButtonClick();
  EXPECT_EQ(gun.closed, 1) << "a second close runs nothing";
}

}  // namespace

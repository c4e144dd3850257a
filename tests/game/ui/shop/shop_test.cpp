// The shipped skin shop of the game scene: its pages of cards over the preview cameras, buying
// with money or by a rewarded ad, equipping, and the top bar's red dot. The family members wear
// what is bought at once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/scene_loader.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"
#include "game/characters/npc_skin.hpp"
#include "game/core/observer.hpp"
#include "game/core/observer_key.hpp"
#include "game/core/prefs.hpp"
#include "game/core/string_const.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/hud/top_ui.hpp"
#include "game/ui/shop/popup_shop.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::platform::ShowOutcome;
using game::Prefs;
using game::ShopItem;
using game::StringConst;

// What the bus carries while a test runs.
class ShopListener final : public engine::Component {
  LW_COMPONENT(ShopListener, engine::Component)

 public:
  std::vector<std::string> changes;  // "ChangeSkin" payloads
  int notEnough = 0;                 // "NotEnoughMoney"
  // The payload is the character's name, such as "Bố", not the skin's id.
  void OnChangeSkin(const std::string& category) { changes.push_back(category); }
  void OnNotEnoughMoney() { ++notEnough; }
};

LW_REGISTER_COMPONENT(ShopListener);

test_support::TestWorldOptions ShopOptions() {
  test_support::TestWorldOptions o = test_support::NoSceneOptions();
  o.marketingBuild = false;
  // The card tests compare Vietnamese names and the Vietnamese word for free, so the locale is
  // fixed.
  o.locale = "vi";
  return o;
}

class ShopTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  ShopTest() : TestWorld(ShopOptions()) {}
  // The scene is loaded here and not in the constructor because the ASSERT macros need a function
  // returning void, and a failure here keeps the test body from running.
  void SetUp() override {
    const auto status = engine::data::LoadScene("Game");
    ASSERT_TRUE(status.ok) << status.message;
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>()->timeShowAds = 100000;
    StepSeconds(2);
    ui = game::UIManager::Instance();
    ASSERT_TRUE(ui && ui->popupShop);
    shop = ui->popupShop.Get();
    // Added after the scene has settled, so notices sent during its start are not recorded.
    listener = world.CreateGameObject("Listener")->AddComponent<ShopListener>();
    game::Observer::Instance()->AddObserver(game::ObserverKey::ChangeSkin, listener, &ShopListener::OnChangeSkin);
    game::Observer::Instance()->AddObserver(game::ObserverKey::NotEnoughMoney, listener,
                                            &ShopListener::OnNotEnoughMoney);
  }

  // A failed ASSERT in here ends only this helper; the calling test goes on to its next line.
  void Open() {
    ui->ToggleUI(game::UIType::Shop, true);
    // The open shop sets the time scale to 0, so the pop-in has to run on time that the pause does
    // not stop.
    StepSeconds(1.5);  // every card pops in
    ASSERT_TRUE(shop->gameObject().activeSelf());
  }
  // The card showing skin `id` of `category` on the page shown.
  ShopItem* Card(const std::string& category, int id) {
    // The four cards are reused from page to page, so a card found here shows another skin after a
    // page turn and must be looked up again.
    for (auto& ref : shop->listShopItem)
      if (ShopItem* item = ref.Get();
          item && item->gameObject().activeSelf() && item->category == category && item->id == id)
        return item;
    // Null also when the skin is on the other page, so tests turn to its page first.
    return nullptr;
  }
  static bool Shown(const engine::Ref<engine::ui::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
  // The skin parts the character named `category` shows, by skin id.
  std::vector<int> Worn(const std::string& category) {
    // A skin's place in listSkinObject is its id. An id is added once for each part that is
    // active, and skin 0 adds nothing, so a character in its default look gives an empty list.
    std::vector<int> worn;
    world.ForEachObject([&](engine::GameObject& go) {
      game::NPCSkin* skin = go.GetComponent<game::NPCSkin>();
      // Skips other characters and anything hidden, whose parts may be switched on without being
      // seen.
      if (!skin || go.name() != category || !go.activeInHierarchy()) return;
      for (size_t i = 0; i < skin->listSkinObject.size(); ++i)
        for (const auto& part : skin->listSkinObject[i].listSkinPart)
          if (part && part->activeSelf()) worn.push_back(static_cast<int>(i));
    });
    return worn;
  }
  bool TopDot() { return ui->topUI && ui->topUI->shopButtonReddotObject->activeSelf(); }

  game::UIManager* ui = nullptr;
  game::PopupShop* shop = nullptr;
  ShopListener* listener = nullptr;
};

TEST_F(ShopTest, PagesOfFourCardsShowTheirSkinsPreviewsAndPopIn) {
  Open();
  ASSERT_EQ(shop->shopSkinDatas.size(), 7u);
  // Seven skins at four a page make two pages, the second with three cards and the fourth card
  // hidden.
  EXPECT_EQ(shop->totalPageToShow, 2);
  ASSERT_EQ(shop->listShopItem.size(), 4u);
  EXPECT_EQ(world.time().timeScale, 0.0) << "the shop pauses the game";
  struct Page {
    int page;
    std::vector<std::pair<std::string, int>> cards;  // the active cards, in order
    bool back, next;
  };
  // The third row goes back to the first page, which tests the back button and that the card
  // hidden on the short page returns.
  const Page pages[] = {
      {0, {{"Bố", 0}, {"Bố", 1}, {"Bố", 2}, {"Anh trai", 0}}, false, true},
      {1, {{"Anh trai", 1}, {"Anh trai", 2}, {"Anh trai", 3}}, true, false},
      {0, {{"Bố", 0}, {"Bố", 1}, {"Bố", 2}, {"Anh trai", 0}}, false, true},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.page);
    // The first row is the page the shop opened on, so no button is pressed for it.
    if (p.page != shop->currentPage()) {
      (p.page > shop->currentPage() ? shop->nextButton : shop->backButton)->onClick.Invoke();
      // Checked before time is stepped: the scale must drop to 0 in the click itself, then reach 1
      // within the 1.5 s.
      EXPECT_EQ(shop->listShopItem[0]->transform().localScale().x, 0.f) << "the pop-in starts again";
      StepSeconds(1.5);
    }
    EXPECT_EQ(shop->currentPage(), p.page);
    EXPECT_EQ(Shown(shop->backButton), p.back);
    EXPECT_EQ(Shown(shop->nextButton), p.next);
    std::vector<std::pair<std::string, int>> cards;
    for (auto& ref : shop->listShopItem)
      if (ref->gameObject().activeSelf()) {
        cards.emplace_back(ref->category, ref->id);
        EXPECT_FLOAT_EQ(ref->transform().localScale().x, 1.f) << "popped in";
        EXPECT_TRUE(Shown(ref->buyMoneyButton) || Shown(ref->buyAdsButton) || Shown(ref->equipButton) ||
                    ref->isSpecialUnlock)
            << ref->id;
      }
    EXPECT_EQ(cards, p.cards);
    // Only the previews of the page shown draw, each into the texture its card shows.
    for (size_t i = 0; i < shop->shopSkinDatas.size(); ++i) {
      const game::ShopSkinData& skin = shop->shopSkinDatas[i];
      // Whole division gives the page: skins 0 to 3 are on page 0, skins 4 to 6 on page 1.
      const bool onPage = static_cast<int>(i) / 4 == p.page;
      ASSERT_TRUE(skin.model && skin.camera);
      EXPECT_EQ(skin.model->activeSelf(), onPage) << i;
      EXPECT_EQ(skin.camera->activeSelf(), onPage) << i;
      // Holds for each skin, on the page or not: a camera keeps its own texture, and only its
      // active state changes with the page.
      EXPECT_EQ(skin.camera->GetComponent<engine::render::Camera>()->targetTextureName, skin.rt);
      if (onPage) {
        // The remainder gives the card: skin 5 is on page 1 and is shown by card 1.
        ShopItem* card = shop->listShopItem[i % 4].Get();
        ASSERT_TRUE(card->itemImageRaw);
        EXPECT_EQ(card->itemImageRaw->texture, skin.rt);
      }
    }
  }
}

TEST_F(ShopTest, CardsShowTheTranslatedNamePriceOrFreeAndTheBadgeOfSpecialSkins) {
  Open();
  struct Case {
    std::string category;
    int id;
    std::string name, cost;
    bool money, ads, equip, badge;
  };
  // The lucky hat has a price on its card but neither buy button, only the badge, because it
  // cannot be bought in the shop.
  const Case cases[] = {
      {"Bố", 0, "Bố thường ngày", "Miễn phí", false, false, true, false},  // id 0 is owned from the start
      {"Bố", 1, "Mũ chóp cao", "300", true, false, false, false},
      {"Bố", 2, "Mũ may mắn", "3000", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ShopItem* card = Card(c.category, c.id);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->skinNameText->text, c.name);
    EXPECT_EQ(card->costText->text, c.cost);
    EXPECT_EQ(Shown(card->buyMoneyButton), c.money);
    EXPECT_EQ(Shown(card->buyAdsButton), c.ads);
    EXPECT_EQ(Shown(card->equipButton), c.equip);
    EXPECT_EQ(Shown(card->spinObject), c.badge);
  }
  // The wheel's prize: once owned, the special skin gets its equip button on the next "ChangeSkin".
  Prefs::SET_UNLOCK_SKIN("Bố", 2, true);
  // Saving the ownership changes no card by itself; the open shop redraws its cards on this
  // notice.
  game::Observer::Instance()->Notify(game::ObserverKey::ChangeSkin, std::string("Bố"));
  EXPECT_TRUE(Shown(Card("Bố", 2)->equipButton));
  EXPECT_FALSE(Shown(Card("Bố", 2)->buyMoneyButton));
}

// The skin costs 500, so 499 is one short and 500 is exactly enough and leaves 0. The refusal goes
// first, while the skin is still unowned.
TEST_F(ShopTest, BuyingWithMoneyTakesThePriceAndPutsTheSkinOnOrRefusesWithTooLittle) {
  struct Case {
    int money;
    bool bought;
  };
  for (const Case c : {Case{499, false}, Case{500, true}}) {
    SCOPED_TRACE(c.money);
    // Set before the shop opens, since the cards' dots are drawn from the money held then.
    Prefs::SAVE_MONEY(c.money);
    Open();
    if (shop->currentPage() == 0) {  // the shop opens again on the page it was left on
      shop->nextButton->onClick.Invoke();
      StepSeconds(1.5);
    }
    ShopItem* card = Card("Anh trai", 2);
    ASSERT_TRUE(card);
    EXPECT_EQ(Shown(card->reddotObject), c.bought) << "the dot marks what the money buys now";
    listener->changes.clear();
    // The count runs on over both rounds, so each round compares against its own start.
    const size_t events = AnalyticsCount("SKIN_BUY_Red Cap");
    card->buyMoneyButton->onClick.Invoke();
    // Two frames are enough for the family member in the scene to change clothes; the shop does
    // not have to be closed first.
    StepFrames(2);
    EXPECT_EQ(Prefs::SAVE_MONEY(), c.bought ? 0 : c.money);
    EXPECT_EQ(Prefs::GET_UNLOCK_SKIN("Anh trai", 2), c.bought);
    // A refusal leaves the saved skin at 0, the default.
    EXPECT_EQ(Prefs::SAVE_SKIN_("Anh trai"), c.bought ? 2 : 0);
    EXPECT_EQ(listener->notEnough, c.bought ? 0 : 1);
    EXPECT_EQ(listener->changes, c.bought ? std::vector<std::string>{"Anh trai"} : std::vector<std::string>{});
    EXPECT_EQ(AnalyticsCount("SKIN_BUY_Red Cap"), events + (c.bought ? 1u : 0u));
    EXPECT_EQ(Worn("Anh trai"), c.bought ? std::vector<int>{2} : std::vector<int>{});
    // Off in both rounds for different reasons: 499 never reached the price, and after the
    // purchase the skin is owned.
    EXPECT_FALSE(Shown(card->reddotObject));
    EXPECT_EQ(Shown(card->buyMoneyButton), !c.bought);
    EXPECT_EQ(Shown(card->equipButton), c.bought);
    EXPECT_EQ(Shown(card->unequipText), c.bought);
    // Closed so that the next round's Open is a real opening, with the dots drawn for the new
    // amount of money.
    shop->closeButton->onClick.Invoke();
    StepSeconds(1);
    listener->notEnough = 0;
  }
}

TEST_F(ShopTest, BuyingByAdOwnsAndEquipsOnlyWhenTheRewardIsEarned) {
  // The outcomes are used in order and match the loop below: the first ad is closed early and
  // earns nothing, the second is watched to the end.
  sim().ScriptShows("reward-normal", {ShowOutcome::CloseEarly, ShowOutcome::WatchToEnd});
  // With no money at all, owning the skin can only come from the ad.
  Prefs::SAVE_MONEY(0);
  Open();
  shop->nextButton->onClick.Invoke();
  StepSeconds(1.5);
  ShopItem* card = Card("Anh trai", 3);
  ASSERT_TRUE(card);
  ASSERT_TRUE(Shown(card->buyAdsButton));
  EXPECT_FALSE(Shown(card->buyMoneyButton));
  for (const bool earned : {false, true}) {
    SCOPED_TRACE(earned);
    listener->changes.clear();
    card->buyAdsButton->onClick.Invoke();
    // Gives the ad time to play out, although the shop keeps the game paused.
    StepSeconds(2);
    EXPECT_EQ(Prefs::GET_UNLOCK_SKIN("Anh trai", 3), earned);
    EXPECT_EQ(Prefs::SAVE_SKIN_("Anh trai"), earned ? 3 : 0);
    // An unearned ad must not send the notice either, or listeners would redraw for a change that
    // did not happen.
    EXPECT_EQ(listener->changes.empty(), !earned);
    EXPECT_EQ(Worn("Anh trai"), earned ? std::vector<int>{3} : std::vector<int>{});
    // After the failed try the ad button is still there, which is what allows the second round to
    // press the same card.
    EXPECT_EQ(Shown(card->buyAdsButton), !earned);
    EXPECT_EQ(Shown(card->equipButton), earned);
  }
}

TEST_F(ShopTest, EquippingSwitchesTheOtherCardsOfItsCharacterAndUnequippingGoesBackToSkinZero) {
  // Owned before the shop opens, so its card starts with the equip button instead of a price.
  Prefs::SET_UNLOCK_SKIN("Bố", 1, true);
  Open();
  // Both skins are on the first page and no page is turned, so these pointers keep showing the
  // same skins throughout.
  ShopItem* dad0 = Card("Bố", 0);
  ShopItem* dad1 = Card("Bố", 1);
  ASSERT_TRUE(dad0 && dad1);
  EXPECT_TRUE(Shown(dad0->unequipText)) << "the default skin is on";
  EXPECT_TRUE(Shown(dad1->equipText));
  struct Step {
    ShopItem* card;
    int saved;
    bool dad0Equipped, dad1Equipped;
  };
  // Shows the two ways back to skin 0: pressing the worn skin's own button again (1, then 0), and
  // pressing the button of skin 0 itself.
  const Step steps[] = {{dad1, 1, false, true}, {dad1, 0, true, false}, {dad1, 1, false, true}, {dad0, 0, true, false}};
  for (const Step& s : steps) {
    listener->changes.clear();
    s.card->equipButton->onClick.Invoke();
    StepFrames(1);
    EXPECT_EQ(Prefs::SAVE_SKIN_("Bố"), s.saved);
    // Exactly one notice for each press, also when a skin is taken off.
    EXPECT_EQ(listener->changes, std::vector<std::string>{"Bố"});
    EXPECT_EQ(Shown(dad0->unequipText), s.dad0Equipped);
    EXPECT_EQ(Shown(dad0->equipText), !s.dad0Equipped);
    EXPECT_EQ(Shown(dad1->unequipText), s.dad1Equipped);
    // Skin 0 has no parts of its own to show, so a saved 0 means an empty list.
    EXPECT_EQ(Worn("Bố"), s.saved == 1 ? std::vector<int>{1} : std::vector<int>{});
  }
}

TEST_F(ShopTest, TheTopBarsDotFollowsTheMoneyAndWhatIsOwnedAtStartAndOnChangeSkin) {
  Prefs::SAVE_MONEY(0);
  // The dot is drawn only on a notice, so one is sent by hand after the money is set.
  game::Observer::Instance()->Notify(game::ObserverKey::ChangeSkin, std::string("Bố"));
  EXPECT_FALSE(TopDot()) << "nothing affordable";
  Prefs::SAVE_MONEY(300);
  EXPECT_FALSE(TopDot()) << "money alone does not redraw it";
  // 300 is exactly the top hat's price, so having just enough must light the dot.
  game::Observer::Instance()->Notify(game::ObserverKey::ChangeSkin, std::string("Bố"));
  EXPECT_TRUE(TopDot()) << "the top hat is affordable";
  // Spending it on the one affordable skin puts the dot out.
  Open();
  Card("Bố", 1)->buyMoneyButton->onClick.Invoke();
  // Read with no frame stepped in between: the purchase has to update the top bar within the
  // click.
  EXPECT_FALSE(TopDot());
  // Skins by ad or from the wheel never light it, however much money there is.
  Prefs::SET_UNLOCK_SKIN("Anh trai", 2, true);
  // With the top hat bought and Anh trai's skin 2 owned, no skin sold for money is left, so even
  // 100000 must not light the dot.
  Prefs::SAVE_MONEY(100000);
  game::Observer::Instance()->Notify(game::ObserverKey::ChangeSkin, std::string("Anh trai"));
  EXPECT_FALSE(TopDot());
}

}  // namespace

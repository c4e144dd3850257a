// The skin shop played from the real Game scene through its named buttons: the top bar opens it,
// the page is turned to Brother's skins, one is bought, taken off and put on again, the shop is
// closed, and Brother wears it in the house.
#include <string>

#include <gtest/gtest.h>

#include "game/characters/npc_skin.hpp"
#include "game/core/prefs.hpp"
#include "game/ui/shop/popup_shop.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/e2e/input_run.hpp"

namespace {

TEST(ShopRunTest, BrotherWearsTheSkinBoughtAndEquippedFromTheTopBar) {
  e2e::InputRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  game::Prefs::SAVE_MONEY(600);
  run.Wait(1);
  game::PopupShop* shop = game::UIManager::Instance()->popupShop.Get();
  ASSERT_TRUE(shop);
  // The shop pauses the game: its steps are counted in frames.
  const auto tapThenSettle = [&](const char* button) {
    run.Tap(button);
    run.Step(90);
  };
  tapThenSettle("shop");
  ASSERT_TRUE(shop->gameObject().activeSelf());
  tapThenSettle("shopNext");
  EXPECT_EQ(shop->currentPage(), 1);
  tapThenSettle("shopBuy");
  tapThenSettle("shopEquip");
  tapThenSettle("shopEquip");
  tapThenSettle("shopClose");
  EXPECT_FALSE(shop->gameObject().activeSelf());
  run.Wait(1);

  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 100);
  EXPECT_TRUE(game::Prefs::GET_UNLOCK_SKIN("Anh trai", 2));
  EXPECT_EQ(game::Prefs::SAVE_SKIN_("Anh trai"), 2);
  // Bought (and worn), taken off, put on again: each shows in the journal in that order.
  const double bought = run.First("shop: skin 2 of Anh trai bought and equipped");
  const double off = run.First("shop: skin 0 of Anh trai equipped", bought);
  const double on = run.First("shop: skin 2 of Anh trai equipped", off);
  ASSERT_GE(bought, 0);
  ASSERT_GE(off, 0);
  ASSERT_GE(on, 0);
  EXPECT_GE(run.First("Anh trai puts on skin 0", off), 0);
  EXPECT_GE(run.First("Anh trai puts on skin 2", on), 0);
  // Brother in the house shows the red cap and no other skin part.
  int brothers = 0;
  run.w.world.ForEachObject([&](engine::GameObject& go) {
    game::NPCSkin* skin = go.GetComponent<game::NPCSkin>();
    if (!skin || go.name() != "Anh trai") return;
    ++brothers;
    for (size_t id = 0; id < skin->listSkinObject.size(); ++id)
      for (const auto& part : skin->listSkinObject[id].listSkinPart)
        EXPECT_EQ(part->activeSelf(), id == 2) << "skin " << id;
  });
  EXPECT_EQ(brothers, 1);
}

}  // namespace

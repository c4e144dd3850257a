#pragma once
// The gacha shelf's draw screen: paid with money (or, ad-locked, with a rewarded ad the player's
// hands show first), it starts a draw of the shelf. It cannot be aimed at while a draw runs or
// nothing is left to draw.
#include "engine/ui/text.hpp"
#include "game/core/interaction/cooldown_object.hpp"

namespace game {

class MonkeyHouseShelf;

class GachaScreen : public CooldownObject {
  LW_COMPONENT(GachaScreen, CooldownObject)

 public:
  engine::Ref<engine::ui::Text> costText;
  engine::Ref<MonkeyHouseShelf> monkeyHouseShelf;
  int cost = 100;  // money per paid draw

  static void Describe(engine::Fields<GachaScreen>& f);

  void Start() override;
  void Use() override;
  void DoGacha();

 private:
  engine::Routine IEWaitDraw();
};

}  // namespace game
